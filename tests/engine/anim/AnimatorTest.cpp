#include "engine/anim/Animator.h"

#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

using Testing::EventRecorder;
using Testing::ExpectNear;

constexpr float Frame = 1.0f / 60.0f;

// A clip holding the arm at x, or moving it from x0 to x1 over `length` seconds (linear).
std::shared_ptr<AnimationClip> ArmClip(std::string name, float x0, float x1, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->wrapMode = loop ? ClipWrapMode::Loop : ClipWrapMode::Clamp;
    clip->SetInterpolation(Interpolation::Linear);
    clip->AddPositionKey("Body/Arm", 0.0f, {x0, 0, 0}).AddPositionKey("Body/Arm", length, {x1, 0, 0});
    return clip;
}

class AnimatorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        figure = &World::CreateGameObject("Figure");
        auto& body = World::CreateGameObject("Body", &figure->transform());
        arm = &World::CreateGameObject("Arm", &body.transform()).transform();
        animator = &figure->AddComponent<Animator>();
        recorder = &figure->AddComponent<EventRecorder>();
    }

    // Idle: x runs 0 -> 1 each second (loop). Wave: x runs 10 -> 12 over 2 s (once).
    std::shared_ptr<AnimatorController> Basic() {
        auto ctrl = std::make_shared<AnimatorController>("Basic");
        ctrl->AddState("Idle", ArmClip("Idle", 0, 1, 1, true));
        ctrl->AddState("Wave", ArmClip("Wave", 10, 12, 2, false));
        return ctrl;
    }

    [[nodiscard]] float ArmX() const { return arm->LocalPosition().x; }
    [[nodiscard]] std::string StateName() const { return animator->GetCurrentAnimatorStateInfo().name; }

    GameObject* figure = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(AnimatorTest, DefaultStatePlaysAndPlayRestartsAStateFromItsStart) {
    animator->SetController(Basic());
    EXPECT_TRUE(animator->HasState("Wave"));
    EXPECT_FALSE(animator->HasState("Dance"));

    Step(30);
    auto info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(ArmX(), 0.5f, 1e-4f);

    animator->Play("Wave");
    Step(1);
    info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Wave"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_NEAR(info.normalizedTime, Frame / 2.0f, 1e-5f);
    EXPECT_NEAR(ArmX(), 10.0f + Frame, 1e-4f);

    Step(59);
    animator->Play("Wave"); // already playing: still restarts
    Step(1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, Frame / 2.0f, 1e-5f);

    animator->Play("Dance");
    EXPECT_TRUE(LoggedErrorContaining("no state 'Dance'"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Wave"));
}

TEST_F(AnimatorTest, ClampedStateHoldsItsLastFrameWhileLoopedStateWraps) {
    struct Case {
        bool loop;
        float x;
    };
    for (const Case c : {Case{false, 1.0f}, Case{true, 0.5f}}) {
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddState("Move", ArmClip("Move", 0, 1, 1, c.loop));
        animator->SetController(ctrl);
        Step(90);
        EXPECT_NEAR(ArmX(), c.x, 1e-4f) << "loop " << c.loop;
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-4f);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().loop, c.loop);
    }
}

TEST_F(AnimatorTest, CrossFadeBlendsLinearlyOverAFixedTime) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Low", ArmClip("Low", 0, 0, 1, true));
    ctrl->AddState("High", ArmClip("High", 10, 10, 1, true));
    animator->SetController(ctrl);
    Step(1);
    animator->CrossFadeInFixedTime("High", 0.5f);

    struct Case {
        int frames; // since the fade began
        float x;
        bool fading;
    };
    int stepped = 0;
    for (const Case c : {Case{6, 2.0f, true}, Case{15, 5.0f, true}, Case{29, 29.0f / 3.0f, true},
                         Case{30, 10.0f, false}, Case{45, 10.0f, false}}) {
        Step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_NEAR(ArmX(), c.x, 1e-3f) << c.frames << " frames";
        EXPECT_EQ(animator->IsInTransition(), c.fading) << c.frames << " frames";
    }
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("High"));
}

TEST_F(AnimatorTest, InterruptedCrossFadeContinuesFromTheBlendedPose) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Low", ArmClip("Low", 0, 0, 1, true));
    ctrl->AddState("High", ArmClip("High", 10, 10, 1, true));
    ctrl->AddState("Down", ArmClip("Down", -10, -10, 1, true));
    animator->SetController(ctrl);
    Step(1);
    animator->CrossFadeInFixedTime("High", 0.5f);
    Step(15);
    ASSERT_NEAR(ArmX(), 5.0f, 1e-3f);
    animator->CrossFadeInFixedTime("Down", 0.5f);
    Step(15);
    EXPECT_NEAR(ArmX(), 0.5f * 5.0f + 0.5f * -10.0f, 1e-3f);
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Down"));
    Step(15);
    EXPECT_NEAR(ArmX(), -10.0f, 1e-3f);
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
    };
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("walking", true); }, "Walk"},
        {"float above", [](Animator& a) { a.SetFloat("speed", 2.5f); }, "Run"},
        {"float not above", [](Animator& a) { a.SetFloat("speed", 2.0f); }, "Idle"},
        {"int equal", [](Animator& a) { a.SetInteger("pose", 3); }, "Sit"},
        {"int other", [](Animator& a) { a.SetInteger("pose", 2); }, "Idle"},
        {"trigger", [](Animator& a) { a.SetTrigger("jump"); }, "Jump"},
        {"trigger reset",
         [](Animator& a) {
             a.SetTrigger("jump");
             a.ResetTrigger("jump");
         },
         "Idle"},
        {"any state first",
         [](Animator& a) {
             a.SetTrigger("hit");
             a.SetBool("walking", true);
         },
         "Hit"},
    };
    for (const auto& c : cases) {
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddBool("walking").AddFloat("speed").AddInt("pose").AddTrigger("jump").AddTrigger("hit");
        for (const char* name : {"Idle", "Walk", "Run", "Sit", "Jump", "Hit"}) {
            ctrl->AddState(name, ArmClip(name, 0, 1, 1, true));
        }
        ctrl->AddTransition("Idle", "Walk").When("walking").SetDuration(0);
        ctrl->AddTransition("Idle", "Run").When("speed", ConditionMode::Greater, 2.0f).SetDuration(0);
        ctrl->AddTransition("Idle", "Sit").When("pose", ConditionMode::Equals, 3).SetDuration(0);
        ctrl->AddTransition("Idle", "Jump").When("jump").SetDuration(0);
        ctrl->AddAnyStateTransition("Hit").When("hit").SetDuration(0);
        animator->SetController(ctrl);
        Step(1);
        c.set(*animator);
        Step(1);
        EXPECT_EQ(StateName(), c.state) << c.what;
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndExitTimeReturnsToIdle) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddTrigger("jump").AddTrigger("hit");
    ctrl->AddState("Idle", ArmClip("Idle", 0, 1, 1, true));
    ctrl->AddState("Jump", ArmClip("Jump", 5, 5, 0.5f, false));
    ctrl->AddState("Hit", ArmClip("Hit", 7, 7, 0.5f, false));
    ctrl->AddTransition("Idle", "Jump").When("jump").SetDuration(0);
    ctrl->AddTransition("Jump", "Idle").AfterExitTime(1.0f).SetDuration(0);
    ctrl->AddAnyStateTransition("Hit").When("hit").SetDuration(0);
    animator->SetController(ctrl);
    Step(1);

    animator->SetTrigger("jump");
    Step(1);
    EXPECT_EQ(StateName(), "Jump");
    EXPECT_FALSE(animator->GetBool("jump"));
    Step(29);
    EXPECT_EQ(StateName(), "Jump");
    Step(2);
    EXPECT_EQ(StateName(), "Idle");
    Step(30);
    EXPECT_EQ(StateName(), "Idle"); // the trigger was used up by the first jump

    // A trigger set while no transition listens stays set until one takes it.
    animator->SetTrigger("hit");
    Step(1);
    EXPECT_EQ(StateName(), "Hit");
    Step(5);
    EXPECT_EQ(StateName(), "Hit"); // any-state transitions do not re-enter their own state
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopIsReachedOncePerLoop) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddBool("blink");
    ctrl->AddState("Idle", ArmClip("Idle", 0, 1, 1, true));
    ctrl->AddState("Blink", ArmClip("Blink", 5, 5, 1, true));
    ctrl->AddTransition("Idle", "Blink").When("blink").AfterExitTime(0.5f).SetDuration(0);
    animator->SetController(ctrl);
    Step(36); // 0.6 of the first loop: past this loop's exit point
    animator->SetBool("blink", true);
    Step(50); // 1.43: before the next loop's exit point
    EXPECT_EQ(StateName(), "Idle");
    Step(5); // 1.52
    EXPECT_EQ(StateName(), "Blink");
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndSpeedAndTimeScaleScaleTheStep) {
    animator->SetController(Basic());
    Step(15);
    ASSERT_NEAR(ArmX(), 0.25f, 1e-4f);

    animator->SetEnabled(false);
    Step(30);
    EXPECT_NEAR(ArmX(), 0.25f, 1e-4f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-4f);

    animator->SetEnabled(true);
    Step(15);
    EXPECT_NEAR(ArmX(), 0.5f, 1e-4f);

    animator->speed = 2.0f;
    Step(6);
    EXPECT_NEAR(ArmX(), 0.7f, 1e-4f);

    Time::SetTimeScale(0.5f);
    Step(6);
    EXPECT_NEAR(ArmX(), 0.8f, 1e-4f);
}

TEST_F(AnimatorTest, CullCompletelySkipsObjectsTheRendererDoesNotSee) {
    AnimationSystem::SetVisibilityQuery([](const GameObject&) { return false; });
    struct Case {
        AnimatorCullingMode mode;
        float x;
    };
    for (const Case c :
         {Case{AnimatorCullingMode::CullCompletely, 0.0f}, Case{AnimatorCullingMode::AlwaysAnimate, 0.25f}}) {
        arm->SetLocalPosition({0, 0, 0});
        animator->cullingMode = c.mode;
        animator->SetController(Basic());
        Step(15);
        EXPECT_NEAR(ArmX(), c.x, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameSkipsOverThem) {
    struct Case {
        const char* what;
        bool loop;
        float speed;
        int frames;
        int start; // event at 0
        int mid;   // event at 0.5
        int end;   // event at 1.0 (the clip's end)
    };
    const Case cases[] = {
        {"looping, small frames, 2.33 passes", true, 1.0f, 140, 3, 2, 2},
        {"looping, one frame covers 2.33 passes", true, 140.0f, 1, 3, 2, 2},
        {"looping, a frame crosses the wrap", true, 40.0f, 2, 2, 1, 1},
        {"clamped, small frames past the end", false, 1.0f, 120, 1, 1, 1},
        {"clamped, one frame past the end", false, 90.0f, 3, 1, 1, 1},
    };
    for (const auto& c : cases) {
        auto clip = ArmClip("Pulse", 0, 1, 1, c.loop);
        clip->AddEvent(0.0f, "OnEvent", "Start")
            .AddEvent(0.5f, "OnEvent", "Mid")
            .AddEvent(1.0f, "OnEvent", "End");
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddState("Pulse", clip);
        animator->SetController(ctrl);
        animator->speed = c.speed;
        recorder->events.clear();
        Step(c.frames);
        EXPECT_EQ(recorder->Count("OnEvent:Start"), c.start) << c.what;
        EXPECT_EQ(recorder->Count("OnEvent:Mid"), c.mid) << c.what;
        EXPECT_EQ(recorder->Count("OnEvent:End"), c.end) << c.what;
    }
}

TEST_F(AnimatorTest, AnimatesComponentPropertiesAndActivity) {
    auto& sink = arm->gameObject().AddComponent<Testing::PropertySink>();
    auto& badge = World::CreateGameObject("Badge", &figure->transform());
    auto clip = std::make_shared<AnimationClip>("Fade");
    clip->SetInterpolation(Interpolation::Linear);
    clip->AddFloatKey("Body/Arm", "alpha", 0.0f, 0.0f)
        .AddFloatKey("Body/Arm", "alpha", 1.0f, 1.0f)
        .AddColorKey("Body/Arm", "color", 0.0f, Color::Black)
        .AddColorKey("Body/Arm", "color", 1.0f, Color::White)
        .AddActiveKey("Badge", 0.0f, false)
        .AddActiveKey("Badge", 0.5f, true);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Fade", clip);
    animator->SetController(ctrl);

    Step(15);
    EXPECT_NEAR(sink.alpha, 0.25f, 1e-4f);
    EXPECT_NEAR(sink.color.g, 0.25f, 1e-4f);
    EXPECT_FALSE(badge.ActiveSelf());
    Step(15);
    EXPECT_TRUE(badge.ActiveSelf());
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacingOnlyWhenApplied) {
    auto clip = std::make_shared<AnimationClip>("Walk");
    clip->wrapMode = ClipWrapMode::Loop;
    clip->SetInterpolation(Interpolation::Linear);
    clip->AddPositionKey("", 0.0f, {0, 0, 0}).AddPositionKey("", 1.0f, {0, 0, 2});
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Walk", clip);

    struct Case {
        bool apply;
        Vector3 expected;
    };
    for (const Case c : {Case{true, {3, 0, 0}}, Case{false, {0, 0, 0}}}) {
        figure->transform().SetPositionAndRotation({0, 0, 0}, Math::Euler(0, 90, 0));
        animator->applyRootMotion = c.apply;
        animator->SetController(ctrl);
        Step(90); // one and a half passes: the motion carries over the loop
        ExpectNear(figure->transform().Position(), c.expected, 1e-3f);
    }
}

class ThrowingHandler : public Component, public IAnimationEventHandler {
public:
    void OnAnimationEvent(const AnimationEvent&) override { throw std::runtime_error("handler broke"); }
};

TEST_F(AnimatorTest, DestroyedBonesAndThrowingHandlersDoNotStopTheAnimator) {
    // The throwing handler comes first; the recorder after it must still hear the event.
    auto& other = World::CreateGameObject("Other");
    auto& otherAnimator = other.AddComponent<Animator>();
    other.AddComponent<ThrowingHandler>();
    auto& otherRecorder = other.AddComponent<EventRecorder>();
    auto clip = ArmClip("Idle", 0, 1, 1, true);
    clip->AddEvent(0.25f, "OnEvent", "Tick");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Idle", clip);
    otherAnimator.SetController(ctrl);
    animator->SetController(ctrl);

    Step(10);
    World::Destroy(arm->gameObject());
    Step(20);
    EXPECT_TRUE(LoggedErrorContaining("handler broke"));
    EXPECT_EQ(otherRecorder.Count("OnEvent:Tick"), 1);
    EXPECT_EQ(recorder->Count("OnEvent:Tick"), 1); // the armless figure still plays
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, UnsoundControllerIsRejectedWithTheReason) {
    auto ctrl = std::make_shared<AnimatorController>("Broken");
    ctrl->AddFloat("speed");
    ctrl->AddState("Idle", nullptr);
    ctrl->AddTransition("Idle", "Nowhere").When("speed", ConditionMode::Greater, 1.0f);
    ctrl->AddTransition("Idle", "Idle").When("speed"); // a float cannot be tested as a flag
    try {
        animator->SetController(ctrl);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("does not suit"), std::string::npos);
    }
    EXPECT_THROW(ctrl->AddState("Idle", nullptr), std::invalid_argument);
}

} // namespace
} // namespace Engine
