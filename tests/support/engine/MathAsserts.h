#pragma once
// Tolerant comparisons of vectors for tests.

#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace Engine::Testing
