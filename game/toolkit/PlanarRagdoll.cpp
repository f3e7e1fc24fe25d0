/*
 * Fits bodies, capsules and hinges to a model's bones, then switches the figure between animation
 * and simulation. Fit builds the limb list and its parent links, and must come before Enable for
 * there to be limbs to loosen. While off, LateUpdate records bone poses, from which Enable derives
 * starting speeds. Enable also saves the local poses, the root's parent and the animator's state,
 * which Disable uses to undo the change.
 */
#include "PlanarRagdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Velmora::Game {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// World z: the hinge axis and the direction in which limbs get no starting speed.
constexpr Vector3 Normal{0, 0, 1};
// Motion read from the last frames is capped: a pose snapped into place (a spawn, a skin swap)
// is no reason to fling the limbs.
constexpr float MaxSpeed = 12.0f;
constexpr float MaxSpin = 15.0f; // radians per second

// Degrees of the part of `q` that turns about `axis` (unit, in q's frame), in [-180, 180].
float TwistDegrees(const Quaternion& q, const Vector3& axis) {
    // The doubled atan2 spans -360 to 360, so it is wrapped: a 350 degree turn comes out as -10.
    // The wrap also makes q and -q, which are the same rotation, give the same angle.
    const float along = glm::dot(Vector3(q.x, q.y, q.z), axis);
    float degrees = glm::degrees(2.0f * std::atan2(along, q.w));
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    } else if (degrees < -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

Vector3 Capped(const Vector3& v, float most) {
    // Shortens the vector but keeps its direction. With a positive cap a zero vector is returned
    // as it is, so there is no division by zero.
    const float length = glm::length(v);
    return length > most ? v * (most / length) : v;
}

} // namespace

int PlanarRagdoll::Fit(Engine::Transform& model, Engine::Animator* animator) {
    // Must come first: putting the old pose, root parent and animator back needs fitted_, root_
    // and animator_, which are replaced below.
    Disable();
    for (Fitted& f : fitted_) { // a second fit (a new model) starts over
        for (Engine::Component* c : {static_cast<Engine::Component*>(f.joint.Get()),
                                     static_cast<Engine::Component*>(f.capsule.Get()),
                                     static_cast<Engine::Component*>(f.body.Get())}) {
            if (c != nullptr) {
                Engine::World::Destroy(*c);
            }
        }
    }
    fitted_.clear();
    root_ = -1;
    animator_ = animator;
    tracked_ = false;
    for (const RagdollLimb& limb : limbs) {
        Engine::Transform* bone = model.FindDeep(limb.bone);
        if (bone == nullptr) {
            continue;
        }
        Engine::GameObject& go = bone->gameObject();
        if (layer >= 0) {
            go.SetLayer(layer);
        }
        Fitted f;
        f.limb = limb;
        f.bone = bone;
        auto& body = go.AddComponent<Engine::Rigidbody>();
        // The floor keeps a limb listed with zero mass from getting a massless body.
        body.mass = std::max(limb.mass, 0.05f);
        body.drag = drag;
        body.angularDrag = angularDrag;
        body.SetEnabled(false);
        auto& capsule = go.AddComponent<Engine::CapsuleCollider>();
        capsule.center = limb.center;
        capsule.radius = limb.radius;
        // A capsule cannot be shorter than its two caps: radius 0.15 with length 0.2 becomes
        // height 0.3, a sphere.
        capsule.height = std::max(limb.length, limb.radius * 2.0f);
        capsule.direction = 1;
        capsule.SetEnabled(false);
        f.body = body;
        f.capsule = capsule;
        fitted_.push_back(std::move(f));
    }
    // A second pass, because a limb may be listed before the one it hangs from. The walk up skips
    // bones that are not fitted: with Hips > Spine > Chest and only Hips and Chest listed, Chest
    // hangs from Hips.
    for (Fitted& f : fitted_) {
        for (Engine::Transform* up = f.bone->Parent(); up != nullptr && f.parent < 0; up = up->Parent()) {
            for (std::size_t i = 0; i < fitted_.size(); ++i) {
                if (fitted_[i].bone.Get() == up) {
                    f.parent = static_cast<int>(i);
                    break;
                }
            }
        }
        // The topmost fitted bone has no fitted bone above it, so a non-empty list ends up with a
        // valid root_. Enable relies on that when it indexes with root_ unchecked.
        if (f.parent < 0) {
            if (root_ < 0) {
                root_ = static_cast<int>(&f - fitted_.data());
            }
            // The root limb keeps the figure in its plane; the others follow it through their hinges.
            f.body->constraints = Engine::RigidbodyConstraints::FreezePositionZ |
                                  Engine::RigidbodyConstraints::FreezeRotationX |
                                  Engine::RigidbodyConstraints::FreezeRotationY;
            continue;
        }
        const Engine::Transform& above = *fitted_[static_cast<std::size_t>(f.parent)].bone;
        // The zero point for minAngle and maxAngle: SetLimits measures later bending against this
        // rotation, so the pose at Fit time matters.
        f.restRelative = glm::inverse(above.Rotation()) * f.bone->Rotation();
        auto& joint = f.bone->gameObject().AddComponent<Engine::HingeJoint>();
        joint.connectedBody = fitted_[static_cast<std::size_t>(f.parent)].body;
        joint.SetEnabled(false);
        f.joint = joint;
    }
    return static_cast<int>(fitted_.size());
}

void PlanarRagdoll::Track() {
    const float dt = Engine::Time::DeltaTime();
    // A frame without length is skipped, as Enable divides by the stored delta.
    if (dt <= 0.0f) {
        return;
    }
    for (Fitted& f : fitted_) {
        if (!f.bone) {
            continue;
        }
        f.lastPosition = f.position;
        f.lastRotation = f.rotation;
        f.position = f.bone->Position();
        f.rotation = f.bone->Rotation();
    }
    tracked_ = trackedDelta_ > 0.0f; // the first frame only fills the poses
    trackedDelta_ = dt;
}

void PlanarRagdoll::LateUpdate() {
    // Stops while loose, so the recorded poses come from before the simulation took over.
    if (!enabled_ && !fitted_.empty()) {
        Track();
    }
}

void PlanarRagdoll::SetLimits(Fitted& f) const {
    Engine::HingeJoint* joint = f.joint.Get();
    if (joint == nullptr) {
        return;
    }
    const Engine::Transform& above = *fitted_[static_cast<std::size_t>(f.parent)].bone;
    const Quaternion rotation = f.bone->Rotation();
    joint->anchor = Vector3(0);
    // World z expressed in the bone's own space, so the hinge turns in the x-y plane whatever way
    // the bone points now.
    joint->axis = glm::inverse(rotation) * Normal;
    joint->useLimits = true;
    // Bend about the bone's x from the fitted pose: how far the animation has bent it already,
    // and which way round x lies along the plane's normal.
    const float side = glm::dot(above.TransformDirection({1, 0, 0}), Normal);
    float lo = -sideBend;
    float hi = sideBend;
    if (std::abs(side) >= 0.5f) {
        // The turn since Fit, in the bone's fitted frame; it is the identity when the limb has not
        // moved relative to its parent.
        const Quaternion bent = glm::inverse(f.restRelative) * (glm::inverse(above.Rotation()) * rotation);
        const float already = TwistDegrees(bent, {1, 0, 0});
        // The hinge counts from the current pose, so the bend already made is subtracted. Limits 0
        // to 120 with 30 already bent give -30 to 90. When x points against the normal the signs
        // flip, giving -90 to 30.
        if (side > 0.0f) {
            lo = f.limb.minAngle - already;
            hi = f.limb.maxAngle - already;
        } else {
            lo = already - f.limb.maxAngle;
            hi = already - f.limb.minAngle;
        }
    }
    // A pose already past a limit stays where it is rather than snapping back.
    joint->limits = {std::min(lo, 0.0f), std::max(hi, 0.0f)};
}

void PlanarRagdoll::Enable(const Vector3& push) {
    if (enabled_) {
        return;
    }
    enabled_ = true;
    if (fitted_.empty()) {
        return;
    }
    if (Engine::Animator* animator = animator_.Get()) {
        animatorWasOn_ = animator->Enabled();
        animator->SetEnabled(false);
    }
    // The root limb leaves the body carrying the character (kept one level up, beside it).
    Engine::Transform& root = *fitted_[static_cast<std::size_t>(root_)].bone;
    // Saved before the root changes parent, since local values are relative to the old parent.
    for (Fitted& f : fitted_) {
        f.localPosition = f.bone->LocalPosition();
        f.localRotation = f.bone->LocalRotation();
    }
    homeParent_ = root.Parent();
    // Finds the nearest ancestor with an active body. For Character (body) > Model > Hips, Hips
    // moves beside Character. Without such an ancestor the root stays in place and detached_ stays
    // false.
    for (Engine::Transform* up = root.Parent(); up != nullptr; up = up->Parent()) {
        auto* carrier = up->gameObject().GetComponent<Engine::Rigidbody>();
        if (carrier != nullptr && carrier->IsActiveAndEnabled()) {
            root.SetParent(up->Parent(), true);
            detached_ = true;
            break;
        }
    }
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const Fitted& f : fitted_) {
        lowest = std::min(lowest, f.bone->Position().y);
        highest = std::max(highest, f.bone->Position().y);
    }
    const float share = std::clamp(topple, 0.0f, 1.0f);
    for (Fitted& f : fitted_) {
        // 0 at the lowest bone and 1 at the highest. If all are level, 0.5 makes the factor below
        // exactly 1, the plain push.
        const float height = highest > lowest ? (f.bone->Position().y - lowest) / (highest - lowest) : 0.5f;
        // With topple 0.5 the lowest limb gets 0.5 of the push, the middle 1 and the highest 1.5.
        Vector3 velocity = push * (1.0f - share + share * 2.0f * height);
        Vector3 spin(0);
        if (tracked_) {
            // A jump of 0.5 units in a 0.02 s frame reads as 25 per second and is cut to 12.
            velocity += Capped((f.position - f.lastPosition) / trackedDelta_, MaxSpeed);
            const Quaternion turn = f.rotation * glm::inverse(f.lastRotation);
            // Only the turn about world z counts: 10 degrees in 0.02 s gives about 8.7 radians per
            // second, under the cap.
            spin.z = std::clamp(glm::radians(TwistDegrees(turn, Normal)) / trackedDelta_, -MaxSpin, MaxSpin);
        }
        velocity.z = 0.0f;
        if (f.parent >= 0) {
            SetLimits(f);
        }
        f.body->SetVelocity(velocity);
        f.body->SetAngularVelocity(spin);
        f.body->SetEnabled(true);
        f.capsule->SetEnabled(true);
    }
    // Hinges wait for a loop of their own: a parent may come later in the list, and its body would
    // still be off in the loop above.
    for (Fitted& f : fitted_) {
        if (f.joint) {
            f.joint->SetEnabled(true);
        }
    }
}

void PlanarRagdoll::Disable() {
    if (!enabled_) {
        return;
    }
    enabled_ = false;
    tracked_ = false;
    // The stored poses are stale once the limbs have been loose. With a zero delta the next Track
    // only records a pose, so a later Enable does not read the gap as speed.
    trackedDelta_ = 0.0f;
    for (Fitted& f : fitted_) {
        if (f.joint) {
            f.joint->SetEnabled(false);
        }
        if (f.capsule) {
            f.capsule->SetEnabled(false);
        }
        if (f.body) {
            f.body->SetEnabled(false);
        }
    }
    // The parent goes back before the local poses below, which were saved relative to it.
    if (detached_ && root_ >= 0 && fitted_[static_cast<std::size_t>(root_)].bone) {
        fitted_[static_cast<std::size_t>(root_)].bone->SetParent(homeParent_.Get(), false);
    }
    detached_ = false;
    for (Fitted& f : fitted_) {
        if (f.bone) {
            f.bone->SetLocalPosition(f.localPosition);
            f.bone->SetLocalRotation(f.localRotation);
        }
    }
    // An animator that was already off when Enable ran stays off.
    if (Engine::Animator* animator = animator_.Get(); animator != nullptr && animatorWasOn_) {
        animator->SetEnabled(true);
    }
}

bool PlanarRagdoll::IsResting() const {
    if (!enabled_) {
        return false;
    }
    // A limb whose body is gone counts as resting, and an enabled figure with no limbs rests at
    // once.
    return std::all_of(fitted_.begin(), fitted_.end(),
                       [](const Fitted& f) { return !f.body || f.body->IsSleeping(); });
}

std::vector<Engine::Ref<Engine::Rigidbody>> PlanarRagdoll::Bodies() const {
    std::vector<Engine::Ref<Engine::Rigidbody>> out;
    // Same order as Colliders, so equal indices belong to one limb. They can differ from indices
    // in limbs, as missing bones are skipped.
    for (const Fitted& f : fitted_) {
        out.emplace_back(f.body);
    }
    return out;
}

std::vector<Engine::Ref<Engine::Collider>> PlanarRagdoll::Colliders() const {
    std::vector<Engine::Ref<Engine::Collider>> out;
    for (const Fitted& f : fitted_) {
        out.emplace_back(f.capsule);
    }
    return out;
}

void PlanarRagdoll::OnDestroy() {
    // Loose limbs hang beside the character, no longer below it: they go with it.
    if (detached_ && root_ >= 0 && fitted_[static_cast<std::size_t>(root_)].bone) {
        Engine::World::Destroy(fitted_[static_cast<std::size_t>(root_)].bone->gameObject());
    }
}

} // namespace Velmora::Game
