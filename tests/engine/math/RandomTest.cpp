/*
 * Checks that the shared random generator replays from a seed, keeps its exact sequence and
 * respects the bounds of its ranges. The generator is global, so the order of draws matters within
 * a test, and the fixture resets it afterwards to keep one test's seed from reaching the next.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Reset(); }
};

// Advances the shared generator by count draws, so a caller must seed again before comparing two
// runs.
std::vector<int> Draw(int count) {
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::Range(0, 1000));
    }
    return values;
}

TEST_F(RandomTest, SameSeedReplaysAndResetMeansTheDefaultSeed) {
    Random::Seed(42);
    const auto first = Draw(20);
    Random::Seed(42);
    EXPECT_EQ(Draw(20), first);
    Random::Seed(43);
    EXPECT_NE(Draw(20), first);

    Random::Seed(Random::DefaultSeed);
    const auto defaults = Draw(5);
    Random::Reset();
    EXPECT_EQ(Draw(5), defaults);
}

// Recorded scripts and bot runs replay only while the sequence stays the same; a change to the
// generator must be deliberate.
TEST_F(RandomTest, SequenceIsStable) {
    Random::Seed(7);
    EXPECT_EQ(Draw(6), (std::vector<int>{419, 361, 696, 835, 483, 241}));
}

// Half open: {5, 6} can only give 5.
struct IntRange {
    int min;
    int maxExclusive;
};

TEST_F(RandomTest, IntegerRangesStayInsideAndReachBothEnds) {
    // The fourth case spans nearly every int, so its width does not fit in an int and the range
    // code must not compute it in one.
    const IntRange cases[] = {{0, 2}, {-3, 4}, {5, 6}, {-2147483647 - 1, 2147483647}, {10, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            seen.insert(value);
        }
        // Widened before subtracting, because the full-range case would overflow. Only narrow
        // ranges are checked for coverage: {-3, 4} must show all 7 values, which 2000 draws
        // practically guarantee, while a wide range could never be filled.
        if (static_cast<long long>(c.maxExclusive) - c.min <= 10) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.maxExclusive - c.min));
        }
    }
}

TEST_F(RandomTest, EmptyIntegerRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, FloatRangesIncludeBothEndsInEitherOrder) {
    struct FloatRange {
        float a;
        float b;
    };
    // Includes a reversed range and one of zero width, which can only give 3.
    const FloatRange cases[] = {{0.0f, 1.0f}, {0.1f, 0.3f}, {-5.0f, 5.0f}, {2.0f, -2.0f}, {3.0f, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            const float value = Random::Range(c.a, c.b);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
        }
    }
    // Both start at the opposite end, so the first draws replace them. About 20 of the 20000 draws
    // should fall within 0.001 of each end.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = Random::Value();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

} // namespace
} // namespace Engine
