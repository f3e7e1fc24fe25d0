#pragma once
// An axis-aligned box in world space, as colliders report their extent.

#include "engine/math/Math.h"

namespace Engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0}; // half the size on each axis

    [[nodiscard]] Vector3 Min() const { return center - extents; }
    [[nodiscard]] Vector3 Max() const { return center + extents; }
    [[nodiscard]] Vector3 Size() const { return extents * 2.0f; }
    [[nodiscard]] bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    [[nodiscard]] bool Intersects(const Bounds& other) const {
        const Vector3 d = glm::abs(other.center - center);
        const Vector3 e = extents + other.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    [[nodiscard]] Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, Min(), Max()); }
};

} // namespace Engine
