/*
 * Turns way-points into a smooth curve that can be sampled by distance. Segment picks the four
 * control points around a path unit, and the two local evaluators apply the cubic and its
 * derivative to them. A lazily built table of cumulative lengths converts distance to path unit,
 * and the distance-based methods go through it before moving the result into world space. Changing
 * the points or the looping marks the table stale.
 */
#include "SmoothPath.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SmoothPath::SetWaypoints(std::vector<Vector3> localPoints) {
    waypoints_ = std::move(localPoints);
    dirty_ = true;
}

void SmoothPath::SetLooped(bool looped) {
    looped_ = looped;
    dirty_ = true;
}

int SmoothPath::SegmentCount() const {
    const int n = static_cast<int>(waypoints_.size());
    if (n < 2) {
        return 0;
    }
    // Four points give three segments when open and four when looped, the extra one running from
    // the last point to the first.
    return looped_ ? n : n - 1;
}

// Needs at least one segment; both callers check that first.
void SmoothPath::Segment(float unit, Vector3 (&p)[4], float& t) const {
    const int n = static_cast<int>(waypoints_.size());
    const int segments = SegmentCount();
    unit = Math::Clamp(unit, 0.0f, static_cast<float>(segments));
    // The end of the path belongs to the last segment: with 3 segments, unit 3 gives i = 2 and t =
    // 1, not a fourth segment.
    int i = std::min(static_cast<int>(std::floor(unit)), segments - 1);
    t = unit - static_cast<float>(i);
    auto at = [&](int k) {
        if (looped_) {
            // The remainder of a negative number is negative in C++, so n is added and the
            // remainder taken again: with n = 4, k = -1 gives 3.
            return waypoints_[static_cast<std::size_t>(((k % n) + n) % n)];
        }
        // Open ends continue their segment: a phantom point mirrored through the end point.
        if (k < 0) {
            // For end points at 0 and 10 the phantom lies at -10.
            return waypoints_[0] * 2.0f - waypoints_[1];
        }
        if (k >= n) {
            return waypoints_[static_cast<std::size_t>(n - 1)] * 2.0f -
                   waypoints_[static_cast<std::size_t>(n - 2)];
        }
        return waypoints_[static_cast<std::size_t>(k)];
    };
    for (int j = 0; j < 4; ++j) {
        p[j] = at(i - 1 + j);
    }
}

Vector3 SmoothPath::EvaluateLocalPosition(float unit) const {
    if (waypoints_.empty()) {
        return {0, 0, 0};
    }
    if (SegmentCount() == 0) {
        return waypoints_[0];
    }
    Vector3 p[4];
    float t = 0.0f;
    Segment(unit, p, t);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 this reduces to p[1] and at t = 1 to p[2], which is why neighbouring segments meet
    // at the way-points.
    return 0.5f * (2.0f * p[1] + (p[2] - p[0]) * t + (2.0f * p[0] - 5.0f * p[1] + 4.0f * p[2] - p[3]) * t2 +
                   (-p[0] + 3.0f * p[1] - 3.0f * p[2] + p[3]) * t3);
}

Vector3 SmoothPath::EvaluateLocalTangent(float unit) const {
    if (SegmentCount() == 0) {
        return Math::Forward;
    }
    Vector3 p[4];
    float t = 0.0f;
    Segment(unit, p, t);
    // The derivative of the position cubic with respect to t.
    return 0.5f * ((p[2] - p[0]) + 2.0f * (2.0f * p[0] - 5.0f * p[1] + 4.0f * p[2] - p[3]) * t +
                   3.0f * (-p[0] + 3.0f * p[1] - 3.0f * p[2] + p[3]) * t * t);
}

void SmoothPath::BuildTable() const {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    distances_.clear();
    const int samples = SegmentCount() * SamplesPerSegment;
    distances_.reserve(static_cast<std::size_t>(samples) + 1);
    // The leading zero is stored even for a path without segments, so PathLength can always read
    // the last entry.
    distances_.push_back(0.0f);
    Vector3 previous = EvaluateLocalPosition(0.0f);
    for (int k = 1; k <= samples; ++k) {
        const Vector3 point = EvaluateLocalPosition(static_cast<float>(k) / SamplesPerSegment);
        // Sums straight chords between samples, so the total can fall slightly below the true
        // curve length.
        distances_.push_back(distances_.back() + glm::length(point - previous));
        previous = point;
    }
}

float SmoothPath::PathLength() const {
    BuildTable();
    return distances_.back();
}

float SmoothPath::StandardizeDistance(float distance) const {
    const float length = PathLength();
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (looped_) {
        return Math::Repeat(distance, length);
    }
    return Math::Clamp(distance, 0.0f, length);
}

float SmoothPath::UnitAtDistance(float distance) const {
    BuildTable();
    if (distances_.size() < 2) {
        return 0.0f;
    }
    const float d = StandardizeDistance(distance);
    // Finds the first sample beyond d, so the one before it is at or below d. There is no such
    // sample when d equals the full length, which maps to the last unit.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    if (it == distances_.end()) {
        return static_cast<float>(SegmentCount());
    }
    const auto k = static_cast<std::size_t>(it - distances_.begin()) - 1;
    const float span = distances_[k + 1] - distances_[k];
    const float f = span > 0.0f ? (d - distances_[k]) / span : 0.0f;
    // Halfway between samples 40 and 41 gives 40.5 / 32, about unit 1.27.
    return (static_cast<float>(k) + f) / SamplesPerSegment;
}

Vector3 SmoothPath::EvaluatePositionAtDistance(float distance) const {
    return transform().TransformPoint(EvaluateLocalPosition(UnitAtDistance(distance)));
}

Vector3 SmoothPath::EvaluateTangentAtDistance(float distance) const {
    Vector3 tangent = EvaluateLocalTangent(UnitAtDistance(distance));
    // Coinciding points can give a zero tangent, which has no direction to normalise.
    if (glm::dot(tangent, tangent) < Math::Epsilon * Math::Epsilon) {
        tangent = Math::Forward;
    }
    return Math::Normalized(transform().TransformDirection(tangent));
}

Quaternion SmoothPath::EvaluateOrientationAtDistance(float distance) const {
    return Math::LookRotation(EvaluateTangentAtDistance(distance), transform().Up());
}

} // namespace Engine
