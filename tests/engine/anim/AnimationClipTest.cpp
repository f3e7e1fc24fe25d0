#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

TEST(AnimationClipTest, CurvesInterpolateLinearSmoothOrConstant) {
    // Keys (0, 0), (1, 1), (2, 3): the smooth tangent at the middle key is (3 - 0) / 2 = 1.5, flat at the
    // ends.
    struct Case {
        Interpolation mode;
        float time;
        float expected;
    };
    const Case cases[] = {
        {Interpolation::Linear, 0.5f, 0.5f},    {Interpolation::Linear, 1.5f, 2.0f},
        {Interpolation::Smooth, 0.5f, 0.3125f}, {Interpolation::Smooth, 1.0f, 1.0f},
        {Interpolation::Smooth, 1.5f, 2.1875f}, {Interpolation::Constant, 1.9f, 1.0f},
        {Interpolation::Smooth, -1.0f, 0.0f},   {Interpolation::Smooth, 5.0f, 3.0f},
    };
    for (const auto& c : cases) {
        KeyframeCurve<float> curve;
        curve.interpolation = c.mode;
        curve.AddKey(2.0f, 3.0f); // out of order on purpose
        curve.AddKey(0.0f, 0.0f);
        curve.AddKey(1.0f, 1.0f);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationClipTest, RotationKeysSlerpTheShortWay) {
    struct Case {
        Interpolation mode;
        float tolerance; // degrees; smooth keys ease, so their midpoints sit near, not on, the slerp
    };
    for (const Case c : {Case{Interpolation::Linear, 0.05f}, Case{Interpolation::Smooth, 10.0f}}) {
        AnimationClip clip("Turn");
        clip.SetInterpolation(c.mode);
        clip.AddRotationKey("Head", 0.0f, Vector3{0, 0, 0}).AddRotationKey("Head", 1.0f, Vector3{0, 90, 0});
        // 180 degrees written as the negated quaternion: the same rotation, reached the short way.
        clip.AddRotationKey("Head", 2.0f, Math::Euler(0, 180, 0) * -1.0f);
        const auto* track = clip.FindTrack("Head", ClipProperty::Rotation);
        ASSERT_NE(track, nullptr);
        EXPECT_NEAR(Math::Angle(track->rotation.Evaluate(1.0f), Math::Euler(0, 90, 0)), 0.0f, 0.05f);
        EXPECT_NEAR(Math::Angle(track->rotation.Evaluate(0.5f), Math::Euler(0, 45, 0)), 0.0f, c.tolerance);
        EXPECT_NEAR(Math::Angle(track->rotation.Evaluate(1.5f), Math::Euler(0, 135, 0)), 0.0f, c.tolerance);
    }
}

TEST(AnimationClipTest, LengthComesFromTheLastKeyOrEventUnlessSet) {
    AnimationClip clip;
    clip.AddPositionKey("", 0.0f, {0, 0, 0}).AddPositionKey("", 0.8f, {1, 0, 0}).AddEvent(1.25f, "End");
    EXPECT_FLOAT_EQ(clip.Length(), 1.25f);
    clip.SetLength(2.0f);
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
    EXPECT_THROW(clip.AddEvent(-0.1f, "Early"), std::invalid_argument);
}

} // namespace
} // namespace Engine
