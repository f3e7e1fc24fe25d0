#pragma once
// A half-line in world space, as cameras produce it and physics queries take it.
//
//   Ray ray{origin, Math::Normalized(target - origin)};
//   Vector3 p = ray.GetPoint(2.5f);

#include "engine/math/Math.h"

namespace Engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    // Unit length when produced by the engine; GetPoint walks `distance` units along it.
    Vector3 direction{0, 0, 1};

    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
