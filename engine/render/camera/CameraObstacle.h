#pragma once
// CameraObstacle: a sphere the main camera's blends keep out of, such as a character's head.
//
//   auto& keepOut = head.AddComponent<CameraObstacle>();
//   keepOut.radius = 0.4f; // around the object's position, plus `center` in its local space
//
// While a brain blends between two views, the blended position is pushed sideways out of every
// enabled obstacle, so the move bends around a head instead of passing through it. When either
// end of the blend is itself inside an obstacle no bend can keep clear, and the brain cuts.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace Engine {

class CameraObstacle : public Component {
public:
    Vector3 center{0, 0, 0}; // local offset from the object's position
    float radius = 0.35f;    // world units

    [[nodiscard]] Vector3 WorldCenter() const;
    [[nodiscard]] static const std::vector<CameraObstacle*>& Live();

    void OnEnable() override;
    void OnDisable() override;
};

namespace CameraPaths {

// `p` (a point of the straight move along `direction`) moved perpendicular to the move until it
// is outside the sphere; unchanged when it already is. Continuous in p, so a bent blend stays
// smooth.
[[nodiscard]] Vector3 KeepOutside(const Vector3& p, const Vector3& direction, const Vector3& center,
                                  float radius);

} // namespace CameraPaths

} // namespace Engine
