/*
 * Checks the easing curves as pure functions from progress to eased value, with no engine or clock
 * involved. Three views complement each other: exact end points for the listed curves, known
 * values in between, and the side of the straight line on which the in and out curves lie.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// The end-point test covers a curve only once it is listed here.
constexpr Ease AllEases[] = {
    Ease::Linear,       Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,  Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : AllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Eases::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(ease, 1.0f), 1.0f);
        // Progress outside [0, 1] is clamped, so a late frame never overshoots the end.
        EXPECT_EQ(Eases::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(ease, 1.5f), 1.0f);
    }
}

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownPointsInBetween) {
    const float c1 = 1.70158f;
    // Many rows follow from one another. An in curve is its out curve turned round: InBounce at
    // 0.5 is 1 - 0.765625 = 0.234375. The first half of an in-out curve is the in curve at half
    // size and double speed: InOutBounce at 0.25 is 0.234375 / 2 = 0.1171875.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, (c1 + 1.0f) * 0.125f - c1 * 0.25f},         // dips below 0
        {Ease::OutBack, 0.5f, 1.0f - (c1 + 1.0f) * 0.125f + c1 * 0.25f}, // overshoots 1
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, // first touch down
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(p.ease) << " at " << p.t);
        EXPECT_NEAR(Eases::Evaluate(p.ease, p.t), p.expected, 1e-5f);
    }
}

TEST(Ease, OutCurvesLeadAndInCurvesLag) {
    const Ease outs[] = {Ease::OutSine, Ease::OutQuad, Ease::OutCubic, Ease::OutExpo, Ease::OutBounce};
    const Ease ins[] = {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InExpo, Ease::InBounce};
    // The sample points matter for the bounce. OutBounce begins as 7.5625 * t * t, which at 0.1 is
    // 0.076 and still below the line, but at 0.2 is 0.3025 and above it. In-out curves would not
    // fit either list, as they lag in the first half and lead in the second.
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) {
        for (Ease e : outs) {
            EXPECT_GT(Eases::Evaluate(e, t), t) << static_cast<int>(e);
        }
        for (Ease e : ins) {
            EXPECT_LT(Eases::Evaluate(e, t), t) << static_cast<int>(e);
        }
    }
}

} // namespace
} // namespace Engine
