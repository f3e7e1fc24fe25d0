/*
 * Turns a tween's linear progress into eased progress with a closed formula per curve and no
 * stored state. Evaluate settles both ends first, so the formulas in the switch only see t
 * strictly between 0 and 1. The in-out curves are made of two halves that meet at 0.5.
 */
#include "Ease.h"

#include <cmath>

namespace Engine {
namespace {
constexpr float Pi = 3.14159265358979323846f;
// Overshoot of the Back curves: about 10 % past the end.
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// The difference BackC3 - BackC1 is 1, which is what brings the two terms of InBack to 1 at t = 1.
constexpr float BackC3 = BackC1 + 1.0f;
// One period of the elastic wobble is 0.3 of the tween (0.45 for the in-out curve).
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

// Four arcs of the same parabola. Because n is d squared, the first arc reaches 1 at t = 1 / d.
// The later arcs are centred at 1.5, 2.25 and 2.625 over d and dip to 0.75, 0.9375 and 0.984375;
// these offsets make neighbouring arcs meet at 1, so changing one constant breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Eases::Evaluate(Ease ease, float t) {
    // The formulas alone do not hit the ends exactly: InExpo would give 2 to the power -10, about
    // 0.001, at t = 0.
    if (!(t > 0.0f)) {
        return 0.0f; // also NaN
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InBack:
        return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        // At t = 0.5, u is -0.5 and the result is about 1.088, already past the end value.
        return 1.0f + BackC3 * u * u * u + BackC1 * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((BackC2 + 1.0f) * u - BackC2) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((BackC2 + 1.0f) * u + BackC2) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        // The phase of 10.75 puts the sine at -1 for t = 1, so the curve arrives at 1 there.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticC4);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticC4) + 1.0f;
    case Ease::InOutElastic:
        // At t = 0.5 the sine is -1 in both branches, and each gives 0.5.
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f
                   : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5) / 2.0f +
                         1.0f;
    case Ease::InBounce:
        // OutBounce mirrored in both time and value.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // The cases cover each enumerator of Ease, so only a value cast from outside the enum gets
    // here; it eases linearly.
    return t;
}

} // namespace Engine
