/*
 * Cuts colliders with the fluid's plane into flat outlines and measures points against those
 * outlines. MakeFluidShape copies all it needs from the collider and its transform, and
 * SignedDistance then works on that copy alone. A shape therefore has to be made again after its
 * collider moves. Both share the convention that a box's local Y is its X axis turned a quarter
 * left.
 */
#include "FluidShape.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Engine::FluidDetail {
namespace {

Vector2 Xy(const Vector3& v) {
    return {v.x, v.y};
}

// For a unit a this is also b's component along a's left normal, which is how ToLocal gets the
// local y.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// World to the box's frame and back, in 2D.
Vector2 ToLocal(const FluidShape& s, Vector2 p) {
    const Vector2 d = p - s.center;
    return {glm::dot(d, s.axisX), Cross(s.axisX, d)};
}
Vector2 ToWorldDir(const FluidShape& s, Vector2 v) {
    const Vector2 axisY{-s.axisX.y, s.axisX.x};
    return s.axisX * v.x + axisY * v.y;
}

// When the local X axis points straight along z it has no direction in the plane, so world X
// stands in and the division by zero is avoided.
Vector2 InPlaneAxis(const Quaternion& rotation) {
    const Vector3 x = rotation * Math::Right;
    const Vector2 a{x.x, x.y};
    const float len = glm::length(a);
    return len > 1e-6f ? a / len : Vector2{1, 0};
}

} // namespace

// A false result leaves out untouched. On success the fields of other kinds keep their old values,
// and colliderIndex is left for the caller to set.
bool MakeFluidShape(const Collider& collider, float planeZ, FluidShape& out) {
    const Transform& t = collider.transform();
    // Mirrored objects have negative scale; the absolute value keeps extents and radii from
    // changing sign.
    const Vector3 scale = glm::abs(t.LossyScale());
    const Quaternion rotation = t.Rotation();
    switch (collider.Shape()) {
    case ColliderShape::Box: {
        const auto& box = static_cast<const BoxCollider&>(collider);
        const Vector3 c = t.TransformPoint(box.center);
        const Vector3 half = glm::abs(box.size) * scale * 0.5f;
        if (std::abs(planeZ - c.z) > half.z) {
            return false;
        }
        out.kind = ShapeKind::Box;
        out.center = Xy(c);
        out.axisX = InPlaneAxis(rotation);
        out.halfExtents = {half.x, half.y};
        const Vector2 axisY{-out.axisX.y, out.axisX.x};
        // Projects the turned half extents onto the world axes: a 2 by 1 half size turned by 90
        // degrees reaches 1 by 2.
        const Vector2 reach = glm::abs(out.axisX) * half.x + glm::abs(axisY) * half.y;
        out.boundsMin = out.center - reach;
        out.boundsMax = out.center + reach;
        return true;
    }
    case ColliderShape::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        const Vector3 c = t.TransformPoint(sphere.center);
        const float r = sphere.radius * std::max({scale.x, scale.y, scale.z});
        const float dz = planeZ - c.z;
        // A plane that just touches the sphere counts as a miss, so the circle's radius is above
        // zero.
        if (std::abs(dz) >= r) {
            return false;
        }
        out.kind = ShapeKind::Circle;
        out.center = Xy(c);
        // Pythagoras: a sphere of radius 5 cut 3 away from its centre gives a circle of radius 4.
        out.radius = std::sqrt(r * r - dz * dz);
        out.boundsMin = out.center - Vector2{out.radius};
        out.boundsMax = out.center + Vector2{out.radius};
        return true;
    }
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        const int axis = std::clamp(capsule.direction, 0, 2);
        const float axisScale = scale[axis];
        // The radius follows the larger scale of the two axes across the capsule; for direction 1
        // (y) these are z and x.
        const float radiusScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float r = capsule.radius * radiusScale;
        // The height includes both caps: height 2 and radius 0.5 leave 0.5 on either side of the
        // centre. A capsule shorter than its diameter becomes a sphere.
        const float half = std::max(0.0f, capsule.height * axisScale * 0.5f - r);
        Vector3 localAxis{0, 0, 0};
        localAxis[axis] = 1.0f;
        const Vector3 c = t.TransformPoint(capsule.center);
        const Vector3 dir = rotation * localAxis;
        const Vector3 a = c + dir * half;
        const Vector3 b = c - dir * half;
        // The plane cuts the capsule only within its z reach.
        if (planeZ < std::min(a.z, b.z) - r || planeZ > std::max(a.z, b.z) + r) {
            return false;
        }
        out.kind = ShapeKind::Capsule;
        out.segmentA = Xy(a);
        out.segmentB = Xy(b);
        out.center = (out.segmentA + out.segmentB) * 0.5f;
        out.radius = r;
        out.boundsMin = glm::min(out.segmentA, out.segmentB) - Vector2{r};
        out.boundsMax = glm::max(out.segmentA, out.segmentB) + Vector2{r};
        return true;
    }
    }
    return false;
}

float SignedDistance(const FluidShape& s, Vector2 p, Vector2 previous, Vector2& normal) {
    switch (s.kind) {
    case ShapeKind::Box: {
        const Vector2 q = ToLocal(s, p);
        const Vector2 d = glm::abs(q) - s.halfExtents;
        if (d.x > 0.0f || d.y > 0.0f) {
            const Vector2 outside = glm::max(d, Vector2{0, 0});
            // Negative components mean the point lies within that pair of faces, so they add
            // nothing. With d = (3, 4) the nearest point is a corner, 5 away.
            const float len = glm::length(outside);
            const Vector2 n{q.x < 0 ? -outside.x : outside.x, q.y < 0 ? -outside.y : outside.y};
            normal = ToWorldDir(s, n / len);
            return len;
        }
        // Inside: leave through the face the point came in by, when it came from outside.
        const Vector2 qp = ToLocal(s, previous);
        const Vector2 dp = glm::abs(qp) - s.halfExtents;
        int axis;
        float side;
        if (dp.x > 0.0f || dp.y > 0.0f) {
            // For half extents (2, 0.1), a move from (0, 0.5) to (0, -0.05) picks the top face and
            // returns -0.15, although the bottom face is nearer.
            axis = dp.x > dp.y ? 0 : 1;
            side = qp[axis] < 0 ? -1.0f : 1.0f;
        } else {
            // Both values are zero or negative here, so the larger one belongs to the nearest
            // face.
            axis = d.x > d.y ? 0 : 1;
            side = q[axis] < 0 ? -1.0f : 1.0f;
        }
        Vector2 n{0, 0};
        n[axis] = side;
        normal = ToWorldDir(s, n);
        // Distance to that face (negative): from the point to the face along the normal.
        return side * q[axis] - s.halfExtents[axis];
    }
    case ShapeKind::Circle: {
        const Vector2 d = p - s.center;
        const float len = glm::length(d);
        // At the exact centre no direction is defined, so up is chosen to keep the normal a unit
        // vector.
        normal = len > 1e-9f ? d / len : Vector2{0, 1};
        return len - s.radius;
    }
    case ShapeKind::Capsule: {
        const Vector2 ab = s.segmentB - s.segmentA;
        const float ab2 = glm::dot(ab, ab);
        // The clamp turns points past either end into distances from a cap centre. When both ends
        // coincide, t stays 0 and the capsule acts as a circle.
        const float t = ab2 > 0.0f ? Math::Clamp01(glm::dot(p - s.segmentA, ab) / ab2) : 0.0f;
        const Vector2 d = p - (s.segmentA + ab * t);
        const float len = glm::length(d);
        normal = len > 1e-9f ? d / len : Vector2{0, 1};
        return len - s.radius;
    }
    }
    normal = {0, 1};
    return 1e9f;
}

} // namespace Engine::FluidDetail
