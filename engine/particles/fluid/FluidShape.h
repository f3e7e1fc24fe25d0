#pragma once
// A collider as the fluid sees it: its cross-section with the fluid's plane (z fixed), in 2D.
// Boxes and capsules are taken as turned about Z only; a tilt out of the plane is ignored, which
// is how content lays out a side-on scene (a glass, a table, a bottle seen from the front).

#include "engine/math/Math.h"

namespace Engine {

class Collider;

namespace FluidDetail {

enum class ShapeKind { Box, Circle, Capsule };

struct FluidShape {
    ShapeKind kind = ShapeKind::Box;
    Vector2 center{0, 0};
    Vector2 axisX{1, 0}; // the shape's local X in the plane (unit); local Y is its left normal
    Vector2 halfExtents{0.5f, 0.5f};
    float radius = 0.5f;    // circle and capsule
    Vector2 segmentA{0, 0}; // capsule: ends of the axis between the cap centres
    Vector2 segmentB{0, 0};
    Vector2 boundsMin{0, 0}; // around the cross-section
    Vector2 boundsMax{0, 0};
    int colliderIndex = -1;
};

// The cross-section of a collider with the plane z = planeZ; false when the plane misses it.
[[nodiscard]] bool MakeFluidShape(const Collider& collider, float planeZ, FluidShape& out);

// Signed distance from p to the shape's outline (negative inside) and the outward unit normal
// there. `previous` (the point's position before this move) picks the side a point that has
// crossed deep into a thin box came from, so fast particles are not pushed out of the far side.
[[nodiscard]] float SignedDistance(const FluidShape& shape, Vector2 p, Vector2 previous, Vector2& normal);

} // namespace FluidDetail
} // namespace Engine
