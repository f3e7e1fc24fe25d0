/*
 * Checks the order and lifetime of the scheduler's two kinds of work: callbacks posted to run once
 * after a delay in frames, and per-frame callbacks that repeat while they return true. The
 * scheduler is static state shared by the tests, so they rely on the fixture's Reset.
 */
#include "engine/rx/FrameScheduler.h"

#include "tests/engine/rx/RxTestSupport.h"

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

using RxTesting::Events;
using RxTesting::RxTest;

using FrameSchedulerTest = RxTest;

std::string Stamp(const std::string& what) {
    return what + "@" + std::to_string(FrameScheduler::CurrentFrame());
}

TEST_F(FrameSchedulerTest, WorkAddedDuringATickWaitsForTheNextOne) {
    Events events;
    // Posted in frame 1 without a delay argument, this runs in frame 2. What it adds there waits
    // for frame 3, even with a delay of 0, and the per-frame work again comes first.
    FrameScheduler::Post([&] {
        events.push_back(Stamp("posted"));
        FrameScheduler::Post([&] { events.push_back(Stamp("zero")); }, 0);
        FrameScheduler::AddPerFrame([&] {
            events.push_back(Stamp("perFrame"));
            return false;
        });
    });
    EXPECT_EQ(FrameScheduler::CurrentFrame(), 1u);
    Tick(4);
    EXPECT_EQ(events, (Events{"posted@2", "perFrame@3", "zero@3"}));
}

TEST_F(FrameSchedulerTest, PerFrameWorkRunsBeforeWorkDueInTheSameFrame) {
    Events events;
    FrameScheduler::Post([&] { events.push_back(Stamp("due")); }, 0);
    int runs = 0;
    FrameScheduler::AddPerFrame([&] {
        events.push_back(Stamp("each"));
        return ++runs < 2;
    });
    Tick(3);
    EXPECT_EQ(events, (Events{"each@1", "due@1", "each@2"}));
}

TEST_F(FrameSchedulerTest, ExceptionsAreLoggedAndTheRestRuns) {
    int perFrameRuns = 0;
    bool laterRan = false;
    FrameScheduler::AddPerFrame([&]() -> bool {
        ++perFrameRuns;
        throw std::runtime_error("frame");
    });
    FrameScheduler::Post([] { throw std::runtime_error("posted"); }, 0);
    FrameScheduler::Post([&] { laterRan = true; }, 0);
    Tick(2);
    EXPECT_EQ(perFrameRuns, 2); // the exception ends one call, not the work
    EXPECT_TRUE(laterRan);
    // Two from the per-frame callback, one for each tick, and one from the posted callback.
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(FrameSchedulerTest, ResetDropsEverythingEvenFromInsideATick) {
    int runs = 0;
    FrameScheduler::Post([&] { ++runs; }, 5);
    FrameScheduler::AddPerFrame([&] {
        FrameScheduler::Reset();
        // Returning true asks for another run, but the Reset must win: if the callback stayed, it
        // would set the counter back in each tick.
        return true;
    });
    FrameScheduler::AddPerFrame([&] { return ++runs > 0; });
    FrameScheduler::Post([&] { ++runs; }, 0);
    Tick();
    EXPECT_EQ(runs, 0);
    Tick(6);
    EXPECT_EQ(runs, 0);
    // The first Tick ended at frame 1 because of the Reset inside it, and six more ticks lead to
    // 7.
    EXPECT_EQ(FrameScheduler::CurrentFrame(), 7u);

    FrameScheduler::Post([&] { ++runs; });
    FrameScheduler::Reset();
    EXPECT_EQ(FrameScheduler::CurrentFrame(), 1u);
    Tick(3);
    EXPECT_EQ(runs, 0);
}

TEST_F(FrameSchedulerTest, TickInsideATickIsRefused) {
    int runs = 0;
    FrameScheduler::AddPerFrame([&] {
        ++runs;
        // Without the refusal this would run the same callback again and recurse without end.
        FrameScheduler::Tick();
        return true;
    });
    Tick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace Engine
