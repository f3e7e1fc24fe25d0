#pragma once
// World-space geometry of the three collider shapes, shared by the queries and the colliders'
// ClosestPoint. Exact (no margins), so query numbers match the authored sizes.

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"

#include <optional>

namespace Engine::PhysicsDetail {

// One collider placed in the world: its transform's position, rotation and lossy scale applied.
struct WorldShape {
    ColliderShape type = ColliderShape::Box;
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f}; // box
    float radius = 0.5f;                   // sphere and capsule
    float halfSegment = 0.0f;              // capsule: half length of the axis between the cap centres
    int axis = 1;                          // capsule: local axis 0/1/2
    // Capsule: the end points of the axis between the cap centres (set by MakeWorldShape).
    Vector3 segmentA{0, 0, 0};
    Vector3 segmentB{0, 0, 0};

    [[nodiscard]] Vector3 SegmentA() const { return segmentA; }
    [[nodiscard]] Vector3 SegmentB() const { return segmentB; }
};

[[nodiscard]] WorldShape MakeWorldShape(const Collider& collider);

[[nodiscard]] Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p);
[[nodiscard]] Bounds ShapeBounds(const WorldShape& shape);
// Outward unit normal at a point on (or near) the surface.
[[nodiscard]] Vector3 SurfaceNormal(const WorldShape& shape, const Vector3& surfacePoint);

// First distance t along unit direction `dir` at which a sphere of `radius` (0 for a ray) moving
// from `origin` touches the shape, within maxDistance. Empty when it misses or when the sphere
// already overlaps the shape at the origin.
[[nodiscard]] std::optional<float> Cast(const WorldShape& shape, const Vector3& origin, const Vector3& dir,
                                        float radius, float maxDistance);

[[nodiscard]] bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius);
// An oriented box (centre, half extents, rotation) against the shape.
[[nodiscard]] bool OverlapsBox(const WorldShape& shape, const WorldShape& box);

} // namespace Engine::PhysicsDetail
