/*
 * Runs every enabled brain from one end-of-frame hook. An update places all virtual cameras, picks
 * the live one, starts or advances a blend if needed, then writes the resulting pose to the
 * brain's own transform and camera. The last written pose is kept in output_, which is where the
 * next blend starts and what the obstacle check looks at. The list of brains and the hook are
 * shared; the blend state belongs to each brain.
 */
#include "CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/camera/CameraObstacle.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {
// Entries leave in OnDisable, which runs before any component is destroyed.
struct BrainState {
    std::vector<CameraBrain*> brains;
    // 0 means the hook is not installed.
    int hook = 0;
};

BrainState& B() {
    static BrainState state;
    return state;
}

void UpdateBrains() {
    const auto brains = B().brains; // a brain's update may enable or disable cameras or brains
    for (CameraBrain* brain : brains) {
        // The pointer is looked up in the current list before it is used, because an earlier
        // brain's update may have removed it. A brain added during the pass waits for the next
        // one.
        if (std::find(B().brains.begin(), B().brains.end(), brain) == B().brains.end()) {
            continue;
        }
        // Caught per brain, so one that throws does not stop the rest of the pass.
        try {
            brain->ManualUpdate(brain->ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in the camera brain: ") + e.what());
        }
    }
}

// The reset callback is registered once, but it sets hook back to 0, so the next brain enabled
// after a reset installs the hook again.
void EnsureInstalled() {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        FrameLoop::RegisterReset([] { B() = BrainState{}; });
    }
    if (B().hook == 0) {
        B().hook = FrameLoop::AddHook(FramePhase::EndOfFrame, UpdateBrains);
    }
}

CameraPose Mix(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose pose{Math::Lerp(a.position, b.position, t), Math::Slerp(a.rotation, b.rotation, t),
                    Math::Lerp(a.fieldOfView, b.fieldOfView, t)};
    // Obstacles are applied in turn, each to the position the previous ones have already moved.
    for (const CameraObstacle* obstacle : CameraObstacle::Live()) {
        pose.position = CameraPaths::KeepOutside(pose.position, b.position - a.position,
                                                 obstacle->WorldCenter(), obstacle->radius);
    }
    return pose;
}

bool InsideAnObstacle(const Vector3& p) {
    return std::any_of(CameraObstacle::Live().begin(), CameraObstacle::Live().end(),
                       [&](const CameraObstacle* o) {
                           const Vector3 w = p - o->WorldCenter();
                           // Compares squared lengths, so no root is needed; a point exactly on
                           // the surface counts as outside.
                           return glm::dot(w, w) < o->radius * o->radius;
                       });
}
} // namespace

float CameraBrain::BlendWeight() const {
    if (!blending_) {
        return 1.0f;
    }
    // blending_ is set only for blends that are not cuts, so the duration here is above zero.
    return Eases::Evaluate(blend_.ease, elapsed_ / blend_.duration);
}

CameraBlend CameraBrain::BlendBetween(const std::string& from, const std::string& to) const {
    const CameraBlendRule* best = nullptr;
    int bestScore = 0;
    for (const auto& rule : customBlends) {
        if ((!rule.from.empty() && rule.from != from) || (!rule.to.empty() && rule.to != to)) {
            continue;
        }
        // Scores are 4 for both names, 3 for the destination only, 2 for the source only and 1 for
        // neither. Since a later rule must score strictly higher, the earliest of equal rules
        // wins.
        const int score = 1 + (rule.to.empty() ? 0 : 2) + (rule.from.empty() ? 0 : 1);
        if (score > bestScore) {
            best = &rule;
            bestScore = score;
        }
    }
    return best ? best->blend : defaultBlend;
}

VirtualCamera* CameraBrain::PickLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::Live()) {
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->RaisedStamp() > best->RaisedStamp())) {
            best = camera;
        }
    }
    return best;
}

// All cameras are placed first, so the poses read further down belong to this frame. With no live
// camera it returns before touching the blend state or the output.
void CameraBrain::ManualUpdate(float deltaTime) {
    for (VirtualCamera* camera : std::vector<VirtualCamera*>(VirtualCamera::Live())) {
        camera->UpdatePlacement();
    }
    VirtualCamera* live = PickLive();
    if (live == nullptr) {
        return;
    }
    VirtualCamera* previous = active_.Get();
    if (live != previous) {
        // The id tells a brain that has never shown a camera, which cuts, from one whose camera is
        // gone. The latter blends with an empty source name.
        const bool hadView = !active_.Id().IsNull();
        CameraBlend blend = hadView ? BlendBetween(previous ? previous->gameObject().name : std::string(),
                                                   live->gameObject().name)
                                    : CameraBlend::Cut();
        // A view that starts or ends inside a head cannot blend around it: cut instead.
        if (!blend.IsCut() &&
            (InsideAnObstacle(output_.position) || InsideAnObstacle(live->Pose().position))) {
            blend = CameraBlend::Cut();
        }
        if (blend.IsCut()) {
            blending_ = false;
        } else {
            // Continue from what is on screen: the old camera if it was settled, else the blended view.
            fromFrozen_ = blending_ || previous == nullptr;
            from_ = fromFrozen_ ? Ref<VirtualCamera>() : Ref<VirtualCamera>(previous);
            fromPose_ = output_;
            blend_ = blend;
            // Time is not added in the frame that starts a blend, so that frame is evaluated at
            // elapsed 0.
            elapsed_ = 0.0f;
            blending_ = true;
        }
        active_ = live;
    } else if (blending_) {
        // A negative delta counts as zero, so a blend never runs backwards.
        elapsed_ += std::max(0.0f, deltaTime);
        // Frames of 1/60 s summed in float fall a hair short of whole seconds.
        if (elapsed_ >= blend_.duration - 1e-5f) {
            blending_ = false;
        }
    }

    CameraPose pose = live->Pose();
    if (blending_) {
        // An unfrozen source is read again each frame, so the blend follows it if it moves. If it
        // disappears midway, fromPose_ still holds its last pose.
        if (VirtualCamera* source = from_.Get(); source != nullptr && !fromFrozen_) {
            fromPose_ = source->Pose();
        }
        pose = Mix(fromPose_, pose, BlendWeight());
    }
    output_ = pose;
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (auto* camera = GetComponent<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
    }
}

void CameraBrain::OnEnable() {
    EnsureInstalled();
    B().brains.push_back(this);
}

void CameraBrain::OnDisable() {
    std::erase(B().brains, this);
}

} // namespace Engine
