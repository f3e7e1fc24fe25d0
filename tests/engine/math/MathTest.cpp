/*
 * Checks rotations, angle conversions and scalar helpers against results that can be worked out by
 * hand. Rotations are mostly compared by what they do to an axis vector, since different angles or
 * quaternions can stand for the same turn; where angles are compared, it is done on the circle.
 */
#include "engine/math/Math.h"

#include "tests/support/engine/MathAsserts.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ExpectNear;

// Angles near 360 and 0 are the same; compare on the circle.
void ExpectAnglesNear(const Vector3& actual, const Vector3& expected) {
    for (int i = 0; i < 3; ++i) {
        // For example, 359.999 against 0 gives a difference of 0.001 rather than 359.999.
        EXPECT_NEAR(Math::DeltaAngle(actual[i], expected[i]), 0.0f, 1e-2f) << "axis " << i;
    }
}

struct RotationCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(Math, EulerRotatesWithLeftHandedConventions) {
    // The last case fixes the order: pitching first sends forward down, and the yaw leaves it
    // there. With the yaw first, forward would end up pointing right.
    const RotationCase cases[] = {
        {{0, 90, 0}, Math::Forward, Math::Right}, // turning right
        {{90, 0, 0}, Math::Forward, Math::Down},  // pitching down
        {{0, 0, 90}, Math::Right, Math::Up},      // rolling
        {{0, 180, 0}, Math::Forward, Math::Back},
        // z first, then x, then y: the roll must not change where forward points
        {{0, 90, 45}, Math::Forward, Math::Right},
        {{90, 90, 0}, Math::Forward, Math::Down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Math::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Math, EulerAnglesRoundTripInZeroTo360) {
    // Every pitch here is less than 90 degrees from level (350 means -10), so each rotation has
    // just one such set of angles and can be compared directly.
    const Vector3 cases[] = {{10, 20, 30},   {0, 270, 0}, {350, 5, 0},
                             {45, 135, 300}, {0, 0, 0},   {80, 200, 10}};
    for (const auto& e : cases) {
        const Vector3 back = Math::EulerAngles(Math::Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectAnglesNear(back, e);
    }
}

TEST(Math, ReplacingTheZAngleKeepsTheYTurn) {
    Vector3 e = Math::EulerAngles(Math::Euler(0, 30, 0));
    e.z = 15;
    const Vector3 after = Math::EulerAngles(Math::Euler(e));
    ExpectAnglesNear(after, {0, 30, 15});
}

TEST(Math, LookingStraightDownStillDecomposes) {
    const Quaternion q = Math::Euler(90, 40, 0);
    // At a pitch of 90, yaw and roll turn about the same axis, so the angles may come back split
    // differently. Comparing two rotated axes pins down the whole rotation instead.
    ExpectNear(Math::Euler(Math::EulerAngles(q)) * Math::Forward, q * Math::Forward);
    ExpectNear(Math::Euler(Math::EulerAngles(q)) * Math::Right, q * Math::Right);
}

TEST(Math, LookAndFromToRotations) {
    ExpectNear(Math::LookRotation(Math::Right) * Math::Forward, Math::Right);
    ExpectNear(Math::LookRotation({0, 0, -5}) * Math::Up, Math::Up);
    ExpectNear(Math::LookRotation(Math::Up) * Math::Forward, Math::Up); // parallel to up still works
    // Opposite vectors have a zero cross product, so the turning axis has to be chosen some other
    // way.
    ExpectNear(Math::FromToRotation(Math::Forward, Math::Back) * Math::Forward, Math::Back);
    ExpectNear(Math::FromToRotation({1, 0, 0}, {0, 2, 0}) * Math::Right, Math::Up);
    EXPECT_NEAR(Math::Angle(Math::Euler(0, 10, 0), Math::Euler(0, 100, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(
        Math::Angle(Math::RotateTowards(Math::Identity(), Math::Euler(0, 90, 0), 30.0f), Math::Identity()),
        30.0f, 1e-2f);
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Math::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Math::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(Math::InverseLerp(2, 2, 3), 0.0f);
    // Goes the short way, 350 + 0.5 * 20, and is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Math::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Math::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(Color::Hex(0xFF8000), Color(1, 128.0f / 255.0f, 0, 1));
}

} // namespace
} // namespace Engine
