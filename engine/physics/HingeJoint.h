#pragma once
// HingeJoint: ties the body on its object to another body (or to the world) at one point, free
// to turn about one axis only, optionally between two angles.
//
//   auto& knee = shin.AddComponent<HingeJoint>();   // shin carries a Rigidbody
//   knee.connectedBody = thighBody;                 // nullptr: hinged to the world
//   knee.anchor = {0, 0, 0};                        // local to the shin: where they meet
//   knee.axis = {1, 0, 0};                          // local to the shin
//   knee.useLimits = true;
//   knee.limits = {-120, 0};                        // degrees
//
// The joint is made at the first sync after it is enabled and both bodies are: the pose the two
// bodies have then is angle 0, and Angle() is how far this body has turned from it relative to
// the connected body, positive counter-clockwise looking down the axis. Anchor, axis and limits
// are read when the joint is made; switch the joint off and on to make it anew from the current
// pose (a body leaving the physics world does the same). The two bodies do not collide with each
// other unless enableCollision is set.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {

class Rigidbody;
namespace PhysicsDetail {
struct JointRecord;
class PhysicsWorld;
} // namespace PhysicsDetail

struct JointLimits {
    float min = 0.0f; // degrees
    float max = 0.0f;
};

class HingeJoint : public Component {
public:
    ~HingeJoint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0}; // this object's local space
    Vector3 axis{1, 0, 0};   // this object's local space
    bool useLimits = false;
    JointLimits limits;
    bool enableCollision = false;

    // Whether the joint acts in the physics world now (made and not dropped).
    [[nodiscard]] bool IsConnected() const;
    // Degrees from the pose the joint was made in; 0 while not connected.
    [[nodiscard]] float Angle() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsDetail::PhysicsWorld;
    PhysicsDetail::JointRecord* record_ = nullptr; // owned by the physics world while enabled
};

} // namespace Engine
