#pragma once
// Rigidbody: puts an object under the physics world's control.
//
//   auto& body = go.AddComponent<Rigidbody>();
//   body.mass = 2;                                  // kilograms
//   body.AddForceAtPosition(push, hitPoint, ForceMode::Impulse);
//
// A dynamic body is moved by the simulation, which writes its pose back to the transform after
// every fixed step. A kinematic body follows its transform (or MovePosition/MoveRotation) and
// pushes dynamic bodies without being pushed. The colliders on the object and on children
// without a body of their own form the body's shape.
// The public fields are read before every fixed step; velocities and forces apply at once.
// A body switched from kinematic to dynamic starts at rest.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

namespace PhysicsDetail {
struct BodyRecord;
class PhysicsWorld;
} // namespace PhysicsDetail

// How AddForce interprets its vector: a force (N) or an acceleration (m/s^2) acts over the next
// fixed step; an impulse (N s) or a velocity change (m/s) acts at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags; combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
[[nodiscard]] constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;         // kilograms, > 0
    float drag = 0.0f;         // linear damping per second
    float angularDrag = 0.05f; // angular damping per second
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World-space linear velocity (m/s) and angular velocity (radians/s about each world axis).
    [[nodiscard]] Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    [[nodiscard]] Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Velocity of a world point attached to the body.
    [[nodiscard]] Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The body's pose as the simulation holds it.
    [[nodiscard]] Vector3 Position() const;
    [[nodiscard]] Quaternion Rotation() const;
    // Centre of mass in world space: the body's pivot (its object's position); forces at a
    // point and inertia are taken about it.
    [[nodiscard]] Vector3 WorldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force or impulse at a world point: linear part plus the torque about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // Kinematic bodies: reach this pose at the end of the next fixed step, pushing dynamic bodies
    // on the way. For a dynamic body these teleport.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsDetail::PhysicsWorld;
    PhysicsDetail::BodyRecord* record_ = nullptr; // owned by the physics world while enabled
    // Kept while there is no simulated body (disabled, or before the first step).
    Vector3 pendingVelocity_{0, 0, 0};
    Vector3 pendingAngularVelocity_{0, 0, 0};
};

} // namespace Engine
