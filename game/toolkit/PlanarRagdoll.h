#pragma once
// A loose body for a character seen from the side: each named limb bone gets a small body with a
// capsule, hinged to the limb above it about world z, so the figure stays in the x-y plane. While off the
// pieces are switched off and cost nothing; Enable stops the animator and hands the limbs to the
// simulation from the pose and motion they had on the last frames, plus a push.
//
//   auto& loose = skin.AddComponent<PlanarRagdoll>();
//   loose.limbs = {{"Hips", {0, 0, 0}, 0.15f, 0.34f, 3}, {"Knee_L", {0, -0.13f, 0}, 0.08f, 0.36f, 1, 0,
//   120}}; loose.layer = deadLayer;                    // a layer that ignores itself: limbs never snag
//   loose.Fit(model.transform(), animator);     // once the model exists
//   loose.Enable({1.5f, 2, 0});                 // he topples; IsResting() once every limb sleeps
//
// Limbs name their bones (content knows the skeleton); each hangs from the nearest listed bone
// above it, and the first one without such a bone is the root (list one root: a second would
// stay with the carrying body). Angle limits are degrees about the
// bone's own x axis (sideways for a character looking along its z), from the pose the model was
// fitted in; a character facing the camera, whose x lies in the plane, bends a little each way
// instead. The root limb leaves the body that carried it while loose, so that body moving or
// settling never drags the limbs nor keeps them awake; Disable puts everything back.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace Velmora::Game {

struct RagdollLimb {
    std::string bone;
    Engine::Vector3 center{0, 0, 0}; // the capsule's centre in the bone's space
    float radius = 0.1f;
    float length = 0.4f; // along the bone's y, caps included
    float mass = 1.0f;
    float minAngle = -45.0f;
    float maxAngle = 45.0f;
};

class PlanarRagdoll : public Engine::Component {
public:
    // Content.
    std::vector<RagdollLimb> limbs;
    int layer = -1; // physics layer of the limbs; -1 keeps the bones'
    float drag = 0.1f;
    float angularDrag = 2.0f;
    // Bend each way, degrees, for a character facing the camera.
    float sideBend = 25.0f;
    // 0: every limb gets the whole push. Up to 1: the push grows from the lowest limb to the
    // highest (twice as much at the top, none at the feet), so a blow tips the figure over.
    float topple = 0.0f;

    // Fits the limbs found below `model` (missing bones are skipped); their number.
    int Fit(Engine::Transform& model, Engine::Animator* animator);
    // Once until disabled. `push` is added to every limb's own velocity.
    void Enable(const Engine::Vector3& push);
    void Disable();
    [[nodiscard]] bool IsEnabled() const { return enabled_; }
    // Loose, and every limb asleep.
    [[nodiscard]] bool IsResting() const;

    [[nodiscard]] std::vector<Engine::Ref<Engine::Rigidbody>> Bodies() const;
    [[nodiscard]] std::vector<Engine::Ref<Engine::Collider>> Colliders() const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Fitted {
        RagdollLimb limb;
        Engine::Ref<Engine::Transform> bone;
        int parent = -1; // index of the limb it hangs from
        Engine::Ref<Engine::Rigidbody> body;
        Engine::Ref<Engine::CapsuleCollider> capsule;
        Engine::Ref<Engine::HingeJoint> joint;
        // Rotation relative to the parent limb's bone as fitted.
        Engine::Quaternion restRelative{1, 0, 0, 0};
        // Pose on the last two frames, for the motion the limb starts with.
        Engine::Vector3 position{0, 0, 0}, lastPosition{0, 0, 0};
        Engine::Quaternion rotation{1, 0, 0, 0}, lastRotation{1, 0, 0, 0};
        // The local pose before Enable, put back by Disable.
        Engine::Vector3 localPosition{0, 0, 0};
        Engine::Quaternion localRotation{1, 0, 0, 0};
    };

    void Track();
    void SetLimits(Fitted& limb) const;

    std::vector<Fitted> fitted_;
    Engine::Ref<Engine::Animator> animator_;
    bool animatorWasOn_ = false;
    bool enabled_ = false;
    int root_ = -1;        // the first limb hanging from none
    bool tracked_ = false; // two frames of poses are known
    float trackedDelta_ = 0.0f;
    // The root limb's own parent while loose, and where it hangs while not.
    Engine::Ref<Engine::Transform> homeParent_;
    bool detached_ = false;
};

} // namespace Velmora::Game
