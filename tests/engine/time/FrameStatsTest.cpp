/*
 * Checks how recorded frame times are reduced to counts, percentiles and a JSON report. The first
 * test hands plain value lists to the static Summarize, which fixes the arithmetic. The second
 * records six frames over two scenes, then reads them back through the accessors and through
 * ToJson, which fixes the grouping: a frame that opens a visit is kept apart from the frames that
 * follow it.
 */
#include "engine/time/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

TEST(FrameStatsTest, PercentilesAreNearestRank) {
    // Nearest rank picks a value that exists and never interpolates. Of 1, 2, 3, 4 the median has
    // rank 0.5 * 4 = 2, so p50 is 2 and not 2.5; p95 has rank 3.8, rounded up to 4. An empty list
    // gives zeros.
    const struct {
        std::vector<double> values;
        double p50, p95, p99, max, mean;
    } cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {{3}, 3, 3, 3, 3, 3},
        {{4, 1, 3, 2}, 2, 4, 4, 4, 2.5},
        // 1..100 shuffled by the order given: p95 is the 95th value, p99 the 99th.
        {[] {
             std::vector<double> v;
             for (int i = 100; i >= 1; --i) {
                 v.push_back(i);
             }
             return v;
         }(),
         50, 95, 99, 100, 50.5},
    };
    for (const auto& c : cases) {
        const FrameStats::Summary s = FrameStats::Summarize(c.values);
        EXPECT_EQ(s.count, c.values.size());
        EXPECT_DOUBLE_EQ(s.p50, c.p50);
        EXPECT_DOUBLE_EQ(s.p95, c.p95);
        EXPECT_DOUBLE_EQ(s.p99, c.p99);
        EXPECT_DOUBLE_EQ(s.max, c.max);
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
    }
}

TEST(FrameStatsTest, FirstFramesOfEachVisitAreKeptApartPerScene) {
    FrameStats stats;
    stats.Record({.scene = "Loading", .cpuMs = 9}); // the very first frame of a scene starts a visit
    stats.Record({.scene = "Loading", .cpuMs = 0.2});
    stats.Record(
        {.scene = "Kiss", .firstOfVisit = true, .cpuMs = 20, .renderMs = 5, .presentMs = 1, .wallMs = 90});
    stats.Record({.scene = "Kiss", .cpuMs = 0.5, .renderMs = 3, .presentMs = 1, .wallMs = 16.5});
    stats.Record({.scene = "Kiss", .cpuMs = 0.7, .renderMs = 4, .presentMs = 2, .wallMs = 17.25});
    stats.Record(
        {.scene = "Kiss", .firstOfVisit = true, .cpuMs = 12, .renderMs = 4, .presentMs = 1, .wallMs = 70});

    EXPECT_EQ(stats.FrameCount(), 6u);
    EXPECT_EQ(stats.Scenes(), (std::vector<std::string>{"Loading", "Kiss"}));
    // The 20 and 12 ms of the two frames that opened a visit are left out, which leaves 0.5 and
    // 0.7.
    EXPECT_DOUBLE_EQ(stats.Cpu("Kiss")->max, 0.7);
    EXPECT_EQ(stats.FirstFrames("Kiss")->count, 2u);
    EXPECT_DOUBLE_EQ(stats.FirstFrames("Kiss")->max, 20);
    EXPECT_FALSE(stats.Cpu("Room").has_value());

    const nlohmann::json json = stats.ToJson();
    EXPECT_EQ(json.at("frames"), 6);
    const nlohmann::json& loading = json.at("scenes").at(0);
    EXPECT_EQ(loading.at("visits"), 1);
    EXPECT_EQ(loading.at("frames"), 2);
    EXPECT_EQ(loading.at("first_frame_cpu_ms").at("max"), 9.0);
    // No Loading frame was given a render or wall time, so those keys are absent and not zero.
    EXPECT_FALSE(loading.contains("render_ms"));
    EXPECT_FALSE(loading.contains("wall_seconds"));
    const nlohmann::json& kiss = json.at("scenes").at(1);
    EXPECT_EQ(kiss.at("visits"), 2);
    EXPECT_EQ(kiss.at("frames"), 4);
    EXPECT_EQ(kiss.at("cpu_ms").at("p50"), 0.5);
    // The 5 ms belong to a visit's first frame: unlike cpu_ms, the render figures take in all four
    // frames.
    EXPECT_EQ(kiss.at("render_ms").at("max"), 5.0);
    EXPECT_EQ(kiss.at("present_ms").at("p50"), 1.0);
    // The loading frames' 160 ms stay out of the wall time, so fps reads 2 / 0.03375 s.
    EXPECT_EQ(kiss.at("wall_ms").at("count"), 2);
    EXPECT_DOUBLE_EQ(kiss.at("wall_seconds").get<double>(), 0.03375);
}

} // namespace
} // namespace Engine
