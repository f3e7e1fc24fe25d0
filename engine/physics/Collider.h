#pragma once
// Colliders: the shapes the physics world collides, triggers and answers queries with.
//
//   auto& box = go.AddComponent<BoxCollider>();
//   box.size = {2, 0.5f, 2};          // local space, scaled by the transform's lossy scale
//   box.isTrigger = true;             // reports OnTriggerEnter/Stay/Exit, never pushes
//
// A collider belongs to the nearest Rigidbody on its object or a parent (AttachedRigidbody());
// all colliders of one body form a compound shape that moves with it. A collider without a
// body is static: it follows its transform (a tween, a parent) before every physics step.
// The shape fields are public and read at every sync (before each fixed step, and for queries
// as Physics.h describes), so they may be changed at any time. A disabled collider (or one on an inactive
// object) stops touching at once: its partners get their exit callbacks immediately (see ContactHandlers.h).

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

namespace Engine {

class Rigidbody;
namespace PhysicsDetail {
struct ColliderRecord;
class PhysicsWorld;
} // namespace PhysicsDetail

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger detects overlaps (OnTrigger*) and never collides.
    bool isTrigger = false;

    [[nodiscard]] virtual ColliderShape Shape() const = 0;

    // The point of the collider (surface or inside) closest to worldPoint; worldPoint itself
    // when it lies inside. Exact for every shape, including rotation and scale.
    [[nodiscard]] Vector3 ClosestPoint(const Vector3& worldPoint) const;
    // World-space box around the shape as the transform places it now.
    [[nodiscard]] Engine::Bounds Bounds() const;
    // The body that moves this collider (on this object or a parent), or nullptr when static.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;

private:
    friend class PhysicsDetail::PhysicsWorld;
    PhysicsDetail::ColliderRecord* record_ = nullptr; // owned by the physics world while enabled
};

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    [[nodiscard]] ColliderShape Shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f; // scaled by the largest axis of the lossy scale

    [[nodiscard]] ColliderShape Shape() const override { return ColliderShape::Sphere; }
};

// A cylinder with hemispherical caps along one local axis. height is the full length including
// the caps (never less than twice the radius).
class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1; // 0 = X, 1 = Y, 2 = Z

    [[nodiscard]] ColliderShape Shape() const override { return ColliderShape::Capsule; }
};

} // namespace Engine
