// Paths for Tweens::Path: a centripetal Catmull-Rom curve through the points, walked by arc
// length through a table of samples built once when the tween starts.

#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace Engine::TweenDetail {
namespace {

constexpr int PathSamplesPerSegment = 32;

// Centripetal Catmull-Rom (knots spaced by the square root of the chord lengths): passes through
// p1 and p2 like the uniform curve, but forms no cusp or loop within a segment where way-points
// are spaced unevenly. u in [0, 1] runs from p1 to p2.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    auto knot = [](const Vector3& a, const Vector3& b) {
        return std::max(std::sqrt(glm::length(b - a)), 1e-3f); // coincident points still divide safely
    };
    const float t0 = 0.0f;
    const float t1 = t0 + knot(p0, p1);
    const float t2 = t1 + knot(p1, p2);
    const float t3 = t2 + knot(p2, p3);
    const float t = t1 + (t2 - t1) * u;
    auto mix = [t](const Vector3& a, const Vector3& b, float ta, float tb) {
        return ((tb - t) * a + (t - ta) * b) / (tb - ta);
    };
    const Vector3 a1 = mix(p0, p1, t0, t1);
    const Vector3 a2 = mix(p1, p2, t1, t2);
    const Vector3 a3 = mix(p2, p3, t2, t3);
    const Vector3 b1 = mix(a1, a2, t0, t2);
    const Vector3 b2 = mix(a2, a3, t1, t3);
    return mix(b1, b2, t1, t2);
}

// The curve at parameter g in [0, segments]: segment floor(g), passing through points[i] at g = i.
Vector3 CurveAt(const std::vector<Vector3>& pts, float g) {
    const int segments = static_cast<int>(pts.size()) - 1;
    int i = std::clamp(static_cast<int>(std::floor(g)), 0, segments - 1);
    const float u = g - static_cast<float>(i);
    // Mirrored phantom points at the ends keep the end tangents pointing along the path.
    const Vector3 p1 = pts[i];
    const Vector3 p2 = pts[i + 1];
    const Vector3 p0 = i > 0 ? pts[i - 1] : 2.0f * p1 - p2;
    const Vector3 p3 = i + 2 <= segments ? pts[i + 2] : 2.0f * p2 - p1;
    return CatmullRom(p0, p1, p2, p3, u);
}

} // namespace

void BuildArcTable(Extra& x) {
    const int segments = static_cast<int>(x.path.size()) - 1;
    x.arc.assign(1, 0.0f);
    if (segments < 1) {
        return;
    }
    const int samples = segments * PathSamplesPerSegment;
    x.arc.reserve(static_cast<std::size_t>(samples) + 1);
    Vector3 prev = x.path.front();
    for (int k = 1; k <= samples; ++k) {
        const Vector3 p = CurveAt(x.path, static_cast<float>(k) / PathSamplesPerSegment);
        x.arc.push_back(x.arc.back() + glm::length(p - prev));
        prev = p;
    }
}

// Position at a fraction of the path's length; the samples are joined linearly in parameter.
Vector3 PathAt(const Extra& x, float e) {
    if (x.path.size() < 2 || x.arc.back() <= 0.0f || e <= 0.0f) {
        return x.path.front();
    }
    if (e >= 1.0f) {
        return x.path.back();
    }
    const float s = e * x.arc.back();
    const auto it = std::upper_bound(x.arc.begin(), x.arc.end(), s);
    const auto last = static_cast<std::ptrdiff_t>(x.arc.size()) - 1;
    const auto k = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(it - x.arc.begin(), 1, last));
    const float a = x.arc[k - 1];
    const float b = x.arc[k];
    const float frac = b > a ? (s - a) / (b - a) : 0.0f;
    return CurveAt(x.path, (static_cast<float>(k - 1) + frac) / PathSamplesPerSegment);
}

} // namespace Engine::TweenDetail
