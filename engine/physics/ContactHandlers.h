#pragma once
// Contact callbacks: a component receives them by also inheriting the interface.
//
//   class Coin : public Component, public ITriggerHandler {
//       void OnTriggerEnter(Collider& other) override { if (other.gameObject().CompareTag("Player")) ... }
//   };
//
// After every fixed step the physics world compares the touching pairs with the previous step
// (any contact point counts as touching) and calls Enter for new pairs, Stay for continuing
// ones and Exit for pairs that separated. Both objects hear about it: every active and enabled
// component implementing the interface on the collider's object, and on the object of the
// collider's rigidbody when that is a parent. A pair involving a trigger reports trigger
// callbacks (it needs a body, kinematic or not, on one side); two solid colliders report
// collision callbacks when one of them has a dynamic body. Static colliders never report to
// each other, nor do the colliders of one body, nor layers the collision matrix separates.
// A collider that turns into a trigger (or back) ends the old kind of pair and starts the new.
// When a collider is disabled, its object deactivated or destroyed (at the end of that frame),
// its pairs end at once: the Exit callbacks run from that collider's OnDisable, while both
// colliders are still alive; a listener on the leaving object hears only if still active.
// Within a step exits come first, then enters, then stays. A handler component added during a
// callback hears from the next step on. References passed in are valid for the call only.

#include "engine/math/Math.h"

#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vector3 point{0, 0, 0};  // world space, on the other collider's surface
    Vector3 normal{0, 0, 0}; // unit, pointing from the other collider towards this one
    float separation = 0.0f; // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a collision: "other" is always the partner.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, or nullptr if static
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0, 0, 0}; // this body's velocity minus the other's, before the step
    Vector3 impulse{0, 0, 0};          // total impulse the solver applied this step (N s)

    [[nodiscard]] GameObject& gameObject() const;
};

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

} // namespace Engine
