#pragma once
// SmoothPath: a Catmull-Rom curve through way-points, evaluated by distance along it.
//
//   auto& route = World::CreateGameObject("Route").AddComponent<SmoothPath>();
//   route.SetWaypoints({{0, 0, 0}, {0, 0, 10}, {5, 0, 15}});
//   float length = route.PathLength();
//   Vector3 p = route.EvaluatePositionAtDistance(4.0f);
//
// Way-points are local to the path's transform; evaluation returns world values. Distances are
// measured in the path's local units (world units when the path is not scaled), from a table of
// arc-length samples rebuilt after the way-points change. An open path clamps distances to
// [0, PathLength()]; a looped path closes from the last way-point back to the first and wraps.
// The curve passes through every way-point; its ends continue the first and last segments'
// directions.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace Engine {

class SmoothPath : public Component {
public:
    static constexpr int SamplesPerSegment = 32;

    void SetWaypoints(std::vector<Vector3> localPoints);
    [[nodiscard]] const std::vector<Vector3>& Waypoints() const { return waypoints_; }
    void SetLooped(bool looped);
    [[nodiscard]] bool Looped() const { return looped_; }

    [[nodiscard]] float PathLength() const;
    // Clamps (open) or wraps (looped) a distance onto the path.
    [[nodiscard]] float StandardizeDistance(float distance) const;

    [[nodiscard]] Vector3 EvaluatePositionAtDistance(float distance) const;
    // Unit direction of travel in world space (+Z of the path's transform for a degenerate path).
    [[nodiscard]] Vector3 EvaluateTangentAtDistance(float distance) const;
    // Facing along the tangent with the path's up as up.
    [[nodiscard]] Quaternion EvaluateOrientationAtDistance(float distance) const;

    // By path unit u in [0, segments]: segment floor(u), fraction u - floor(u). Local space.
    [[nodiscard]] Vector3 EvaluateLocalPosition(float unit) const;
    [[nodiscard]] Vector3 EvaluateLocalTangent(float unit) const; // not normalised
    [[nodiscard]] int SegmentCount() const;

private:
    void Segment(float unit, Vector3 (&p)[4], float& t) const;
    void BuildTable() const;
    [[nodiscard]] float UnitAtDistance(float distance) const;

    std::vector<Vector3> waypoints_;
    bool looped_ = false;
    mutable bool dirty_ = true;
    mutable std::vector<float> distances_; // cumulative, at unit k / SamplesPerSegment
};

} // namespace Engine
