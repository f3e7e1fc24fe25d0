/*
 * Places box, sphere and capsule colliders in the world and answers closest-point, bounds, normal,
 * cast and overlap questions about them. MakeWorldShape folds the transform's scale into a
 * WorldShape, and the other functions work from that shape without going back to the collider.
 * ClosestPoint carries much of the rest: distances, sphere overlaps and the start-inside test in
 * Cast are built on it. Casts turn a moving sphere into a ray against the shape grown by the
 * sphere's radius. Box casts, normals and closest points are worked out in the box's own frame,
 * where its faces line up with the axes.
 */
#include "ShapeGeometry.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine::PhysicsDetail {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();

Vector3 AxisVector(int axis) {
    Vector3 v{0, 0, 0};
    v[axis] = 1.0f;
    return v;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule no taller than its diameter has both ends at one point; dividing by this zero
    // length would give NaN.
    if (len2 <= 0.0f) {
        return a;
    }
    // The fraction along the segment, held to its ends. From (0,0,0) to (4,0,0) with p at (6,1,0)
    // it is 24 / 16 = 1.5, clamped to 1, which gives the far end.
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Ray against an axis-aligned box centred at the origin (local space). Returns the entry
// distance and the entering axis; empty on a miss or when the exit lies behind the origin.
std::optional<float> RayBoxLocal(const Vector3& o, const Vector3& d, const Vector3& h, float maxDistance,
                                 int* enteringAxis = nullptr) {
    // Each axis limits the ray to the stretch between two opposite faces, and the box is hit where
    // all three stretches overlap. From (-5,0,0) along +X with half extents of 1, X gives 4 to 6
    // and the other axes set no limit, so the entry is 4.
    float tNear = -Inf;
    float tFar = Inf;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them: it is either outside for its whole
        // length or unrestricted by this axis. Dividing by the tiny component would give
        // infinities or NaN.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        // A ray running towards negative coordinates meets the positive face first; the swap keeps
        // t1 as the entry.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) {
            return std::nullopt;
        }
    }
    if (tFar < 0.0f || tNear > maxDistance) {
        return std::nullopt;
    }
    if (enteringAxis != nullptr) {
        *enteringAxis = axis;
    }
    // Negative when the origin is inside the box; Cast discards such values.
    return tNear;
}

// Entry distance into a sphere for an origin outside it.
std::optional<float> RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
    const Vector3 oc = o - c;
    // With d of unit length the hit distance solves t*t + 2*b*t + cc = 0, so the usual divisions
    // by two and by the leading term drop out. From (-5,0,0) along +X to a unit sphere at the
    // origin, b = -5, cc = 24 and h = 1, giving t = 5 - 1 = 4.
    const float b = glm::dot(oc, d);
    const float cc = glm::dot(oc, oc) - r * r;
    const float h = b * b - cc;
    if (h < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(h);
    // The smaller root is negative both for a sphere behind the ray and for an origin inside it;
    // neither counts as an entry.
    if (t < 0.0f) {
        return std::nullopt;
    }
    return t;
}

// Entry distance into a capsule (segment a-b, radius r) for an origin outside it: the nearest of
// the side of the cylinder and the two cap spheres.
std::optional<float> RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b,
                                float r) {
    std::optional<float> best;
    auto consider = [&best](std::optional<float> t) {
        if (t && (!best || *t < *best)) {
            best = t;
        }
    };
    const Vector3 ba = b - a;
    const Vector3 oa = o - a;
    const float baba = glm::dot(ba, ba);
    // With no axis length there is no side, and the capsule is the single sphere at a.
    if (baba > 1e-12f) {
        const float bard = glm::dot(ba, d);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(d, oa);
        const float oaoa = glm::dot(oa, oa);
        // Quadratic for the endless cylinder around the axis, multiplied through by baba so that
        // the axis need not be normalised. qa nears zero when the ray runs along the axis; such a
        // ray can enter only through a cap.
        const float qa = baba - bard * bard;
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        if (qa > 1e-12f && h >= 0.0f) {
            const float t = (-qb - std::sqrt(h)) / qa;
            // How far along the axis the hit lies, scaled so that 0 is at a and baba is at b. Hits
            // beyond either end are on the endless cylinder but not on the capsule, and are left
            // to the caps.
            const float y = baoa + t * bard;
            if (t >= 0.0f && y >= 0.0f && y <= baba) {
                consider(t);
            }
        }
        consider(RaySphere(o, d, b, r));
    }
    consider(RaySphere(o, d, a, r));
    return best;
}

float DistanceToShape(const WorldShape& shape, const Vector3& p) {
    // Zero, up to rounding, for a point inside, because ClosestPoint then gives the point back.
    return glm::length(p - ClosestPoint(shape, p));
}

Vector3 ToLocal(const WorldShape& s, const Vector3& p) {
    return glm::inverse(s.rotation) * (p - s.center);
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const std::array<Vector3, 3> ua{a.rotation * Math::Right, a.rotation * Math::Up,
                                    a.rotation * Math::Forward};
    const std::array<Vector3, 3> ub{b.rotation * Math::Right, b.rotation * Math::Up,
                                    b.rotation * Math::Forward};
    const Vector3 t = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) {
            return false; // parallel edges: covered by the face axes
        }
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += a.halfExtents[i] * std::abs(glm::dot(ua[static_cast<std::size_t>(i)], axis));
            rb += b.halfExtents[i] * std::abs(glm::dot(ub[static_cast<std::size_t>(i)], axis));
        }
        // The projected centre distance against the two projected half widths. The axis need not
        // be unit length, since both sides scale alike. Touching counts as overlap: aligned boxes
        // with half extents of 1 are not separated at a distance of 2, but are at 2.5.
        return std::abs(glm::dot(t, axis)) > ra + rb;
    };
    for (std::size_t i = 0; i < 3; ++i) {
        if (separated(ua[i]) || separated(ub[i])) {
            return false;
        }
    }
    // Two boxes can be apart edge to edge while all six face directions overlap, so the nine pairs
    // of edge directions are tried too.
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            if (separated(glm::cross(ua[i], ub[j]))) {
                return false;
            }
        }
    }
    return true;
}

// Distance between a segment and a box by alternating projections, which converge for two
// convex sets (exactly zero when they intersect).
float SegmentBoxDistance(const Vector3& a, const Vector3& b, const WorldShape& box) {
    Vector3 p = ClosestOnSegment(a, b, box.center);
    Vector3 q = ClosestPoint(box, p);
    // Each pass moves p to the segment point nearest q, then q to the box point nearest p, so the
    // gap does not grow. Stopping at 32 passes leaves at worst a slightly large distance, because
    // p and q are real points of the two shapes.
    for (int i = 0; i < 32; ++i) {
        const Vector3 nextP = ClosestOnSegment(a, b, q);
        const Vector3 nextQ = ClosestPoint(box, nextP);
        const bool settled = glm::length(nextP - p) < 1e-6f;
        p = nextP;
        q = nextQ;
        if (settled) {
            break;
        }
    }
    return glm::length(p - q);
}

} // namespace

WorldShape MakeWorldShape(const Collider& collider) {
    const Transform& t = collider.transform();
    const Vector3 lossy = t.LossyScale();
    // Sizes use the absolute scale and centre offsets the signed one, so a mirrored object moves
    // its collider to the other side without getting negative extents.
    const Vector3 scale = glm::abs(lossy);
    const Vector3 position = t.Position();
    WorldShape s;
    s.type = collider.Shape();
    s.rotation = t.Rotation();
    // Position, rotation and lossy scale, as the shape sizes use them (no skew).
    auto place = [&](const Vector3& local) {
        return position + s.rotation * (local * lossy);
    };
    switch (s.type) {
    case ColliderShape::Box: {
        const auto& box = static_cast<const BoxCollider&>(collider);
        s.center = place(box.center);
        // The authored size is a full edge length: size 2 at scale 3 gives a half extent of 3.
        s.halfExtents = glm::abs(box.size) * scale * 0.5f;
        break;
    }
    case ColliderShape::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        s.center = place(sphere.center);
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1, 2, 3) becomes 1.5.
        s.radius = std::abs(sphere.radius) * std::max({scale.x, scale.y, scale.z});
        break;
    }
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        // Clamping keeps the axis a valid index for the scale lookups below.
        s.axis = std::clamp(capsule.direction, 0, 2);
        s.center = place(capsule.center);
        // The two axes across the capsule; for axis 1 these are 2 and 0. The wider of them sets
        // the radius.
        const int u = (s.axis + 1) % 3;
        const int v = (s.axis + 2) % 3;
        s.radius = std::abs(capsule.radius) * std::max(scale[u], scale[v]);
        const float height = std::abs(capsule.height) * scale[s.axis];
        // The height includes both caps: height 2 with radius 0.5 leaves a half segment of 0.5.
        // When the height is below the diameter this stops at 0 and the capsule acts as a sphere.
        s.halfSegment = std::max(0.0f, height * 0.5f - s.radius);
        const Vector3 along = s.rotation * AxisVector(s.axis) * s.halfSegment;
        s.segmentA = s.center - along;
        s.segmentB = s.center + along;
        break;
    }
    }
    return s;
}

Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p) {
    switch (shape.type) {
    case ColliderShape::Box: {
        // Clamping in the box frame leaves a point inside the box where it is.
        const Vector3 local = glm::clamp(ToLocal(shape, p), -shape.halfExtents, shape.halfExtents);
        return shape.center + shape.rotation * local;
    }
    case ColliderShape::Sphere:
    case ColliderShape::Capsule: {
        const Vector3 onAxis = shape.type == ColliderShape::Sphere
                                   ? shape.center
                                   : ClosestOnSegment(shape.SegmentA(), shape.SegmentB(), p);
        const Vector3 offset = p - onAxis;
        const float distance = glm::length(offset);
        // Points inside are returned unchanged. This also covers a point exactly on the axis,
        // where the division below would be by zero.
        if (distance <= shape.radius) {
            return p;
        }
        return onAxis + offset * (shape.radius / distance);
    }
    }
    return p;
}

Bounds ShapeBounds(const WorldShape& shape) {
    Bounds b;
    b.center = shape.center;
    switch (shape.type) {
    case ColliderShape::Box: {
        const glm::mat3 m = glm::mat3_cast(shape.rotation);
        // glm matrices are indexed column first. A box with half extents of 1 turned 45 degrees
        // about Z reaches 0.707 + 0.707 = 1.414 along X.
        for (int i = 0; i < 3; ++i) {
            // Row i of the rotation: how far each local axis reaches along world axis i.
            b.extents[i] = std::abs(m[0][i]) * shape.halfExtents.x + std::abs(m[1][i]) * shape.halfExtents.y +
                           std::abs(m[2][i]) * shape.halfExtents.z;
        }
        break;
    }
    case ColliderShape::Sphere:
        b.extents = Vector3(shape.radius);
        break;
    case ColliderShape::Capsule: {
        // The segment is symmetric about the centre, so one end gives the reach on both sides.
        const Vector3 half = glm::abs(shape.SegmentB() - shape.center);
        b.extents = half + Vector3(shape.radius);
        break;
    }
    }
    return b;
}

Vector3 SurfaceNormal(const WorldShape& shape, const Vector3& surfacePoint) {
    switch (shape.type) {
    case ColliderShape::Box: {
        const Vector3 local = ToLocal(shape, surfacePoint);
        int best = 0;
        float bestGap = -Inf;
        for (int i = 0; i < 3; ++i) {
            // The face the point lies on is the one it is least inside of.
            const float gap = std::abs(local[i]) - shape.halfExtents[i];
            // The strict comparison gives a tie on an edge or corner to the lower axis. With half
            // extents of 1, the local point (1, 0.2, -0.5) has gaps 0, -0.8 and -0.5, so X wins
            // and the normal points along +X.
            if (gap > bestGap) {
                bestGap = gap;
                best = i;
            }
        }
        Vector3 n{0, 0, 0};
        n[best] = local[best] < 0.0f ? -1.0f : 1.0f;
        return shape.rotation * n;
    }
    case ColliderShape::Sphere:
        return Math::Normalized(surfacePoint - shape.center);
    case ColliderShape::Capsule:
        // The nearest axis point serves as the centre: a cap centre near the ends, the foot of the
        // perpendicular along the side.
        return Math::Normalized(surfacePoint -
                                ClosestOnSegment(shape.SegmentA(), shape.SegmentB(), surfacePoint));
    }
    return Math::Up;
}

// Expects dir to be of unit length, since the helpers solve for distance on that basis. Each
// branch gathers the nearest entry in t, and the range and start-inside tests after the switch
// apply to all shapes.
std::optional<float> Cast(const WorldShape& shape, const Vector3& origin, const Vector3& dir, float radius,
                          float maxDistance) {
    std::optional<float> t;
    switch (shape.type) {
    case ColliderShape::Sphere:
        // The surfaces touch when the centres are a sum of radii apart: radius 0.5 moving at a
        // unit sphere 5 away stops at 3.5.
        t = RaySphere(origin, dir, shape.center, shape.radius + radius);
        break;
    case ColliderShape::Capsule:
        t = RayCapsule(origin, dir, shape.SegmentA(), shape.SegmentB(), shape.radius + radius);
        break;
    case ColliderShape::Box: {
        // The box grown by the sphere is the union of the box grown along each axis and the
        // capsules around its twelve edges; the entry into a union is the nearest entry.
        const Quaternion inv = glm::inverse(shape.rotation);
        // Rotation and translation keep lengths, so a distance found in the box frame holds in the
        // world.
        const Vector3 o = inv * (origin - shape.center);
        const Vector3 d = inv * dir;
        const Vector3 h = shape.halfExtents;
        auto consider = [&t](std::optional<float> candidate) {
            if (candidate && *candidate >= 0.0f && (!t || *candidate < *t)) {
                t = candidate;
            }
        };
        if (radius <= 0.0f) {
            consider(RayBoxLocal(o, d, h, maxDistance));
            break;
        }
        // Growing one axis at a time keeps the edges and corners round. Growing all three at once
        // by 0.5 would leave square corners about 0.87 out instead of 0.5, and so report hits that
        // never touch the box.
        for (int i = 0; i < 3; ++i) {
            Vector3 grown = h;
            grown[i] += radius;
            consider(RayBoxLocal(o, d, grown, maxDistance));
        }
        for (int axis = 0; axis < 3; ++axis) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            // The two bits of corner pick the signs on the cross axes, giving the four edges
            // parallel to this axis; corner 2 is -h[u], +h[v]. The capsule caps round off the box
            // corners.
            for (int corner = 0; corner < 4; ++corner) {
                Vector3 a{0, 0, 0};
                a[u] = (corner & 1) ? h[u] : -h[u];
                a[v] = (corner & 2) ? h[v] : -h[v];
                Vector3 b = a;
                a[axis] = -h[axis];
                b[axis] = h[axis];
                consider(RayCapsule(o, d, a, b, radius));
            }
        }
        break;
    }
    }
    // The sphere and capsule helpers know nothing of maxDistance, so the limit is applied here.
    if (!t || *t > maxDistance) {
        return std::nullopt;
    }
    // Starting inside (or touching within a hair) never reports the shape. Checked last: most
    // candidates miss, and a start inside never produces an entry anyway except by rounding.
    if (DistanceToShape(shape, origin) < radius + 1e-6f) {
        return std::nullopt;
    }
    return t;
}

bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius) {
    // Touching counts as overlap, and a centre inside the shape has distance zero.
    return DistanceToShape(shape, center) <= radius;
}

// The second argument must have type Box, because ClosestPoint chooses its method by type. A
// sphere or capsule overlaps when its centre or axis segment comes within its radius of the box;
// exact contact counts.
bool OverlapsBox(const WorldShape& shape, const WorldShape& box) {
    switch (shape.type) {
    case ColliderShape::Box:
        return BoxesOverlap(shape, box);
    case ColliderShape::Sphere:
        return glm::length(shape.center - ClosestPoint(box, shape.center)) <= shape.radius;
    case ColliderShape::Capsule:
        return SegmentBoxDistance(shape.SegmentA(), shape.SegmentB(), box) <= shape.radius;
    }
    return false;
}

} // namespace Engine::PhysicsDetail
