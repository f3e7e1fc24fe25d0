/*
 * Pins down the clocks a frame sees and the order of work within it. The fixture steps the loop by
 * a constant headless frame time, 60 frames to the second, so expected times follow from frame
 * counts. The tests cover scaled against real time, the fixed-step clock, the clamp on long
 * frames, the UTC clock and the hook phases.
 */
#include "engine/time/Time.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"

#include <chrono>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;
using TimeTest = EngineTest;

TEST_F(TimeTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    Step(30);
    EXPECT_NEAR(Time::GameTime(), 0.5, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 30);
    Time::SetTimeScale(0.5f);
    Step(60);
    // 30 frames at full speed give 0.5 s and 60 at half speed another 0.5 s, while real time
    // counts all 90 frames, 1.5 s.
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 1.5, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.5, 1e-6);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), FrameLoop::HeadlessFrameTime * 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), FrameLoop::HeadlessFrameTime);
    // A negative scale is clamped to zero, so game time can stop but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeTest, FixedStepsSeeTheFixedClock) {
    // Stores the clock from inside the fixed steps, where GameTime and DeltaTime report the fixed
    // clock and not the frame's.
    struct Probe : Component {
        std::vector<double> fixedTimes;
        std::vector<float> fixedDeltas;
        void FixedUpdate() override {
            fixedTimes.push_back(Time::GameTime());
            fixedDeltas.push_back(Time::DeltaTime());
        }
    };
    auto& probe = World::CreateGameObject("p").AddComponent<Probe>();
    Step(6); // 0.1 s: five steps
    ASSERT_EQ(probe.fixedTimes.size(), 5u);
    EXPECT_NEAR(probe.fixedTimes.back(), 0.1, 1e-6);
    EXPECT_FLOAT_EQ(probe.fixedDeltas.front(), 0.02f);
    EXPECT_FALSE(Time::InFixedStep());
}

TEST_F(TimeTest, ALongFrameIsClampedSoPhysicsDoesNotSpiral) {
    // One frame of five seconds would otherwise be owed 250 fixed steps of 0.02 s.
    FrameLoop::Step(5.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
}

TEST_F(TimeTest, TheUtcClockStartsWhereToldAndRunsWithTheGame) {
    using namespace std::chrono;
    const auto start = sys_days{year{2026} / 3 / 1} + hours{8};
    Time::SetUtcStart(start);
    StepSeconds(2.0);
    EXPECT_EQ(duration_cast<milliseconds>(Time::UtcNow() - start).count(), 2000);
}

TEST_F(TimeTest, HooksRunInTheirPhaseAndCanBeRemoved) {
    std::vector<int> order;
    // The numbers are labels and not ranks: the EndOfFrame hook writes 2 and runs before the
    // Render hook, which writes 3.
    const int input = FrameLoop::AddHook(FramePhase::Input, [&] { order.push_back(1); });
    (void)FrameLoop::AddHook(FramePhase::Render, [&] { order.push_back(3); });
    (void)FrameLoop::AddHook(FramePhase::EndOfFrame, [&] { order.push_back(2); });
    // AfterInput sees this frame's sampled input, before any component's Update.
    struct Recorder : Component {
        std::vector<int>* order = nullptr;
        void Update() override { order->push_back(9); }
    };
    World::CreateGameObject("Recorder").AddComponent<Recorder>().order = &order;
    (void)FrameLoop::AddHook(FramePhase::AfterInput,
                             [&] { order.push_back(Input::GetPointerDown() ? 5 : 4); });
    // Injected before the step, so the first frame sees the press and writes 5; in the second the
    // pointer is merely still held, hence 4.
    Input::InjectPointer({10, 10}, true);
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 5, 9, 2, 3}));
    order = {};
    FrameLoop::RemoveHook(input);
    order.clear();
    Step();
    EXPECT_EQ(order, (std::vector<int>{4, 9, 2, 3}));
}

} // namespace
} // namespace Engine
