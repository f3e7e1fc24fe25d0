// A paused application freezes the game: frames go on (real time, input hooks, render) while
// game time, physics, updates, routines, tweens and stand-in ads wait, then resume in step.

#include "tests/support/engine/EngineTest.h"

#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/ServicesKit.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using PauseTest = Testing::EngineTest;

// Counts its own callbacks, so a frozen game shows as three numbers that stand still.
struct Counter : Component {
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(PauseTest, APausedGameStandsStillAndResumesWhereItStopped) {
    Counter& counter = World::CreateGameObject("Counter").AddComponent<Counter>();
    GameObject& ball = World::CreateGameObject("Ball");
    ball.AddComponent<SphereCollider>();
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    bool called = false;
    (void)Routines::DelayCall(1.0f, [&called] { called = true; });
    float value = 0.0f;
    (void)Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
    int hookFrames = 0;
    const int hook = FrameLoop::AddHook(FramePhase::Input, [&hookFrames] { ++hookFrames; });

    // Half a second: the delayed call and the tween, both one second long, are left half done, so
    // the pause has something to hold back.
    Step(30);
    struct Snapshot {
        double gameTime;
        int updates, fixedUpdates, lateUpdates;
        float value, height;
    };
    const auto snapshot = [&] {
        return Snapshot{Time::GameTime(),    counter.updates, counter.fixedUpdates,
                        counter.lateUpdates, value,           body.Position().y};
    };
    const Snapshot before = snapshot();
    // Without this the later equality of heights would also pass for a body that never moved.
    ASSERT_LT(before.height, 0.0f) << "the ball falls while the game runs";
    const double realBefore = Time::UnscaledTime();
    const int framesBefore = Time::FrameCount();

    Application::SetPaused(true);
    // Ten seconds of frames, far more than the half second the call and the tween still need, so
    // anything still running on real time would finish here.
    Step(600);
    const Snapshot paused = snapshot();
    // Compared exactly, because a paused frame must add nothing at all to game time, not merely
    // very little.
    EXPECT_EQ(paused.gameTime, before.gameTime);
    EXPECT_EQ(paused.updates, before.updates);
    EXPECT_EQ(paused.fixedUpdates, before.fixedUpdates);
    EXPECT_EQ(paused.lateUpdates, before.lateUpdates);
    EXPECT_EQ(paused.value, before.value);
    EXPECT_EQ(paused.height, before.height);
    EXPECT_FALSE(called);
    // The frames themselves go on: real time, the frame count and the input hooks.
    EXPECT_NEAR(Time::UnscaledTime() - realBefore, 10.0, 1e-6);
    EXPECT_EQ(Time::FrameCount() - framesBefore, 600);
    // The hook ran in the 30 frames before the pause and in the 600 during it.
    EXPECT_EQ(hookFrames, 630);

    Application::SetPaused(false);
    Step(29); // 0.5 + 29/60 s of game time: the delayed call is still one frame away
    EXPECT_FALSE(called);
    EXPECT_GT(value, before.value);
    EXPECT_LT(body.Position().y, before.height);
    // This frame brings game time to 0.5 + 30/60 = 1 s, the moment the call is due.
    Step(1);
    EXPECT_TRUE(called);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
    // The hook writes to a local through a reference, so it is taken out before that local goes
    // out of scope.
    FrameLoop::RemoveHook(hook);
}

TEST_F(PauseTest, AStandInAdCountsDownOnlyWhileTheGameRuns) {
    ServicesKit::Start();
    StepSeconds(Sdk::Profile().adsInitDelay);
    // Asserted, since showing an ad means nothing until the start-up delay has passed.
    ASSERT_TRUE(AdsMediation::IsInitialized());
    bool hidden = false;
    AdsMediation::ShowInterstitial([&hidden] { hidden = true; }, [] {});
    StepSeconds(AdsMediation::AdSeconds / 2);
    Application::SetPaused(true);
    // Five whole ad lengths go by while half of one is still to run, so a timer that ignored the
    // pause would have closed the ad.
    StepSeconds(AdsMediation::AdSeconds * 5);
    EXPECT_TRUE(AdsMediation::IsShowing()) << "the ad did not close by timer in the background";
    EXPECT_FALSE(hidden);
    Application::SetPaused(false);
    // The remaining half, plus 0.05 s (three frames) so that rounding to whole frames cannot leave
    // the ad just short of its end.
    StepSeconds(AdsMediation::AdSeconds / 2 + 0.05);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(AdsMediation::IsShowing());
}

} // namespace
} // namespace Engine
