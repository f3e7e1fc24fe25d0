/*
 * Drives single tweens frame by frame and checks values, callbacks and handles after chosen frame
 * counts. A tween is made through Tweens, tuned by chained calls on the returned handle and
 * advanced by Step at 60 frames to the second, so 30 frames are half of a one-second tween.
 * TweenManager holds the active tweens, and its count shows whether any are left behind. The later
 * tests turn to lifetime: kills, destroyed targets, callbacks that change the set of tweens while
 * it is being stepped, and handles that outlive their tween.
 */
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

using Testing::ExpectNear;

class TweenTest : public Testing::EngineTest {
protected:
    // Hands out a reference to a transform owned by the world, so it is valid only until its
    // object is destroyed.
    Transform& Make(const Vector3& position = {0, 0, 0}) {
        auto& go = World::CreateGameObject("Tweened");
        go.transform().SetPosition(position);
        return go.transform();
    }
};

TEST_F(TweenTest, MoveIsMidwayAtHalfTimeAndLandsExactlyOnTheLastFrame) {
    Transform& linear = Make();
    Transform& eased = Make();
    const Vector3 target{10.0f, -4.0f, 2.5f};
    int completed = 0;
    Tween move = Tweens::Move(linear, target, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tweens::Move(eased, target, 1.0f); // the default ease is out-quadratic

    Step(30);
    ExpectNear(linear.Position(), target * 0.5f);
    // Out-quadratic at one half is 1 - 0.5 * 0.5 = 0.75.
    ExpectNear(eased.Position(), target * 0.75f);
    EXPECT_FLOAT_EQ(move.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(move.Duration(), 1.0f);

    // Stops at frame 59, one short of the end, to show that the tween neither lands nor completes
    // early.
    Step(29);
    EXPECT_TRUE(move.IsActive());
    EXPECT_NE(linear.Position(), target);
    EXPECT_EQ(completed, 0);

    Step(1);
    // Exact equality on purpose: the last frame has to leave the target itself, without any rest
    // from interpolation.
    EXPECT_EQ(linear.Position(), target);
    EXPECT_EQ(eased.Position(), target);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);

    // Further frames must not report the completion again.
    Step(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Transform& t = Make({0, 0, 0});
    Tween move = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(15);
    EXPECT_EQ(t.Position(), Vector3(0, 0, 0));
    t.SetPosition({0, 6, 0}); // moved by game code while the tween waits
    // The first 15 frames use up the delay and the other 30 are half of the move. It starts from
    // (0, 6, 0), where the game code left the object, so the midpoint to (10, 0, 0) is (5, 3, 0).
    Step(15 + 30);
    ExpectNear(t.Position(), {5, 3, 0});
    // The delay is not part of the elapsed time.
    EXPECT_FLOAT_EQ(move.Elapsed(), 0.5f);
    Step(30);
    EXPECT_EQ(t.Position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, RelativeAndSingleAxisMoves) {
    Transform& t = Make({1, 2, 3});
    Tweens::Move(t, {1, 0, -1}, 0.5f).SetRelative();
    Step(30);
    // The relative target is added to the start: (1, 2, 3) + (1, 0, -1).
    EXPECT_EQ(t.Position(), Vector3(2, 2, 2));

    // Two single-axis tweens on one object each own their axis.
    Tweens::MoveX(t, 5, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveY(t, 0, 1.0f).SetEase(Ease::Linear);
    Step(30);
    ExpectNear(t.Position(), {5, 1, 2});
    Step(30);
    EXPECT_EQ(t.Position(), Vector3(5, 0, 2));

    Transform& child = Make();
    // With false the child keeps its local position of zero instead of its place in the world, so
    // it sits on the parent before the move.
    child.SetParent(&t, false);
    Tweens::LocalMoveZ(child, 4, 0.25f);
    Step(15);
    EXPECT_EQ(child.LocalPosition(), Vector3(0, 0, 4));
    ExpectNear(child.Position(), {5, 0, 6});
}

struct LoopCase {
    LoopType type;
    int loops;
    float atOneAndAQuarter; // x after 1.25 s of a 0 -> 1 linear loop of 1 s
    float end;
};

TEST_F(TweenTest, LoopsRepeatAndCompleteOnlyAfterTheLast) {
    // At 1.25 s each case is a quarter into its second loop: Restart reads 0.25, Yoyo is on its
    // way back at 1 - 0.25, and Incremental builds on the first loop with 1 + 0.25. A Yoyo with an
    // even number of loops ends at the start, one with an odd number at the target.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 0.25f, 1.0f},
        {LoopType::Yoyo, 2, 0.75f, 0.0f}, // back at the start after there and back
        {LoopType::Yoyo, 3, 0.75f, 1.0f},
        {LoopType::Incremental, 2, 1.25f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
        TweenManager::Reset();
        Transform& t = Make();
        int completed = 0;
        Tween tween =
            Tweens::MoveX(t, 1, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
                ++completed;
            });
        Step(75);
        EXPECT_NEAR(t.Position().x, c.atOneAndAQuarter, 1e-4f);
        EXPECT_EQ(tween.CompletedLoops(), 1);
        // Goes to one frame before the end: three loops are 180 frames, 75 are done, and 104 more
        // make 179.
        Step(c.loops * 60 - 76);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(tween.IsActive());
        Step(1);
        EXPECT_EQ(completed, 1);
        EXPECT_FLOAT_EQ(t.Position().x, c.end);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Transform& t = Make();
    bool completed = false;
    Tween pulse =
        Tweens::Scale(t, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Step(600);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(completed);
    // 600 frames are 10 s, which is 20 loops of 0.5 s. An even number, so the next loop runs
    // outwards.
    EXPECT_EQ(pulse.CompletedLoops(), 20);

    // Completing an endless tween finishes the loop it is in: the 21st, which heads out to 2.
    Step(10);
    pulse.Complete();
    EXPECT_TRUE(completed);
    EXPECT_EQ(t.LocalScale(), Vector3(2.0f));
}

struct RotateCase {
    Vector3 target;
    RotateMode mode;
    float yawAtHalf;
    // Half time alone would not prove the double turn, because a yaw of 360 looks the same as no
    // turn at all; at a quarter the yaw is 180.
    float yawAtQuarter;
};

TEST_F(TweenTest, RotateTakesTheShortWayOrFullTurns) {
    // Fast takes the shorter way, so 270 becomes 270 - 360 = -90 and half of that is -45.
    // FastBeyond360 takes the angle as given and reaches 135 at half time.
    const RotateCase cases[] = {
        {{0, 270, 0}, RotateMode::Fast, -45.0f, -22.5f}, // 270 is 90 to the left
        {{0, 270, 0}, RotateMode::FastBeyond360, 135.0f, 67.5f},
        {{0, 720, 0}, RotateMode::FastBeyond360, 360.0f, 180.0f}, // twice round
        {{0, 90, 0}, RotateMode::Fast, 45.0f, 22.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.y << " mode " << static_cast<int>(c.mode));
        Transform& t = Make();
        Tweens::Rotate(t, c.target, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(15);
        // Directions are compared rather than angles, since several sets of angles describe the
        // same rotation.
        ExpectNear(t.Forward(), Math::Euler(0, c.yawAtQuarter, 0) * Math::Forward);
        Step(15);
        ExpectNear(t.Forward(), Math::Euler(0, c.yawAtHalf, 0) * Math::Forward);
        Step(30);
        EXPECT_LT(Math::Angle(t.Rotation(), Math::Euler(c.target)), 1e-2f);
    }
}

TEST_F(TweenTest, LocalRotateRelativeAddsToTheStartAngles) {
    Transform& parent = Make();
    parent.SetEulerAngles({0, 90, 0});
    Transform& t = Make();
    t.SetParent(&parent, false);
    t.SetLocalEulerAngles({0, 30, 0});
    Tweens::LocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
    Step(30);
    // Half of the added turn on top of the start: 30 + 180 = 210. The full turn then ends at 390,
    // which is 30 again, or 120 in the world with the parent's 90.
    ExpectNear(t.LocalRotation() * Math::Forward, Math::Euler(0, 210, 0) * Math::Forward);
    Step(30);
    ExpectNear(t.LocalRotation() * Math::Forward, Math::Euler(0, 30, 0) * Math::Forward);
    ExpectNear(t.Forward(), Math::Euler(0, 120, 0) * Math::Forward);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndReturnsExactly) {
    // Elasticity decides whether the punch swings past its start to the other side: at 1 it does,
    // at 0 it stays on the punched side.
    struct Case {
        float elasticity;
        bool goesBelowStart;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.elasticity);
        Transform& t = Make();
        t.SetLocalScale({2, 2, 2});
        Tween punch = Tweens::PunchScale(t, {1, 0.5f, 0}, 0.5f, 10, c.elasticity);
        // Both extremes begin at the start scale, so a side that is never visited keeps the value
        // 2.
        float highest = 2.0f;
        float lowest = 2.0f;
        while (punch.IsActive()) {
            Step();
            highest = std::max(highest, t.LocalScale().x);
            lowest = std::min(lowest, t.LocalScale().x);
            // The punch has no z part, so that axis must hold still throughout.
            EXPECT_FLOAT_EQ(t.LocalScale().z, 2.0f);
        }
        // A punch of 1 from scale 2 may peak at 3 at the most. The lower limit of 2.7 shows that
        // it really swings and leaves room for a peak that falls between two frames.
        EXPECT_GT(highest, 2.7f);
        EXPECT_LT(highest, 3.0f + 1e-4f);
        // One comparison serves both cases: the scale must dip more than 0.1 below the start with
        // elasticity 1 and must not do so with 0.
        EXPECT_EQ(lowest < 2.0f - 0.1f, c.goesBelowStart);
        EXPECT_GE(lowest, 1.0f - 1e-4f);
        EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    }
}

TEST_F(TweenTest, PathPassesThroughTheWaypointsAtConstantSpeed) {
    Transform& t = Make();
    // Symmetric about x = 1: at constant speed the middle way-point is reached at half time.
    Tweens::Path(t, {{1, 1, 0}, {2, 0, 0}}, 1.0f).SetEase(Ease::Linear);
    Step(30);
    ExpectNear(t.Position(), {1, 1, 0}, 2e-3f);
    Step(30);
    EXPECT_EQ(t.Position(), Vector3(2, 0, 0));

    // Segments of very different lengths (a curve timed by its parameter would crawl through the
    // short ones), gently bent so that the chord of a frame is close to the arc.
    const std::vector<Vector3> waypoints{{1, 0.2f, 0}, {7, -0.5f, 1}, {8, 0, 1}, {12, 1, 0}};
    // The path starts from the object's own position, here the origin, which is not among the
    // way-points.
    Transform& u = Make();
    Tween path = Tweens::Path(u, waypoints, 2.0f).SetEase(Ease::Linear);
    // Starts far above any real distance here, so the first frame always replaces it.
    std::vector<float> nearest(waypoints.size(), 1e9f);
    float shortest = 1e9f;
    float longest = 0.0f;
    Vector3 previous = u.Position();
    while (path.IsActive()) {
        Step();
        // The distance covered in one frame stands for the speed, because frames are equally long.
        const float step = Math::Distance(previous, u.Position());
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
        previous = u.Position();
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            nearest[i] = std::min(nearest[i], Math::Distance(u.Position(), waypoints[i]));
        }
    }
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // Positions are seen once per frame, so a way-point can fall between two of them, at worst
        // about half a step from the nearer one.
        EXPECT_LT(nearest[i], longest * 0.5f + 1e-3f) << "way-point " << i;
    }
    // Constant speed means that the longest and the shortest frame step differ by less than five
    // percent.
    EXPECT_LT(longest / shortest, 1.05f);
    EXPECT_EQ(u.Position(), waypoints.back());
}

TEST_F(TweenTest, ValueColourAndAlphaTweens) {
    float volume = 1.0f;
    Color tint = Color::White;
    Color label{0.2f, 0.4f, 0.6f, 1.0f};
    // These tweens reach their values through references to locals, so they have to end within the
    // test: the longest lasts 1 s and the steps below add up to 60 frames.
    Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::ColorTo([&] { return tint; }, [&](const Color& c) { tint = c; }, Color::Red.WithAlpha(0.5f), 0.5f)
        .SetEase(Ease::Linear);
    Tweens::Fade([&] { return label; }, [&](const Color& c) { label = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(volume, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.g, 0.5f, 1e-5f);
    // Alpha goes from 1 to 0.5, so halfway it is 0.75.
    EXPECT_NEAR(tint.a, 0.75f, 1e-5f);
    Step(15);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(tint, Color::Red.WithAlpha(0.5f));
    // Fade leaves the colour to whoever else sets it.
    label.r = 1.0f;
    Step(15);
    EXPECT_EQ(label.r, 1.0f);
    EXPECT_NEAR(label.a, 0.25f, 1e-5f);
    Step(15);
    EXPECT_EQ(label, Color(1.0f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Transform& t = Make();
        int completed = 0;
        Tween move = Tweens::MoveX(t, 8, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        Step(15);
        move.Kill(complete);
        EXPECT_FALSE(move.IsActive());
        // A plain kill leaves x where a quarter of the way to 8 has brought it, at 2.
        EXPECT_FLOAT_EQ(t.Position().x, complete ? 8.0f : 2.0f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        Step(60);
        EXPECT_FLOAT_EQ(t.Position().x, complete ? 8.0f : 2.0f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        move.Kill(true); // dead handle: nothing happens
        EXPECT_EQ(completed, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayReadsItsStartFirst) {
    Transform& t = Make({1, 0, 0});
    Tween move = Tweens::Move(t, {2, 0, 0}, 1.0f).SetRelative().SetDelay(5.0f);
    Step();
    // The start would normally be read when the delay ends. Here it has to be read on completion,
    // or the relative target would have no base: 1 + 2 = 3.
    move.Complete();
    EXPECT_EQ(t.Position(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    Transform& a = Make();
    Transform& b = Make();
    float value = 0.0f;
    Tween onA = Tweens::MoveX(a, 1, 1.0f);
    Tween alsoOnA = Tweens::Scale(a, 2.0f, 1.0f);
    Tween linkedToA = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLink(a);
    Tween onB = Tweens::MoveX(b, 1, 1.0f);
    Step(10);
    // The count takes in the tween that is merely linked to the object, although its value belongs
    // to a local variable.
    EXPECT_EQ(Tweens::Kill(a.gameObject()), 3); // the GameObject stands for its Transform too
    EXPECT_FALSE(onA.IsActive());
    EXPECT_FALSE(alsoOnA.IsActive());
    EXPECT_FALSE(linkedToA.IsActive());
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(Tweens::Kill(a), 0);

    int completed = 0;
    onB.OnComplete([&] { ++completed; });
    Tweens::DelayedCall(3.0f, [&] { ++completed; });
    // Completing instead of dropping moves b to its target and fires the delayed call well before
    // its 3 s are up, so both callbacks count.
    Tweens::KillAll(true);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(b.Position().x, 1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompleting) {
    Transform& t = Make();
    GameObject& holder = World::CreateGameObject("Holder");
    float value = 0.0f;
    int completed = 0;
    Tween move = Tweens::MoveX(t, 5, 1.0f).OnComplete([&] { ++completed; });
    Tween linked = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                       .SetLink(holder)
                       .OnComplete([&] { ++completed; });
    Step(10);
    World::Destroy(t.gameObject());
    World::Destroy(holder);
    EXPECT_TRUE(move.IsActive()); // destruction waits for the end of the frame
    // The objects go at the end of this frame and take their tweens along, whether tied by target
    // or by link.
    Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    const float frozen = value;
    Step(120);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(completed, 0);
    move.SetEase(Ease::Linear).Kill(true); // a handle to a tween of a destroyed object stays harmless
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, DelayAndUnscaledTimeUnderATimeScaleOfZero) {
    Transform& scaled = Make();
    Transform& unscaled = Make();
    Time::SetTimeScale(0.0f);
    Tween paused = Tweens::MoveX(scaled, 1, 0.5f);
    // The true passed to SetUpdate puts this tween on unscaled time, delay included, so it runs
    // while the game's time scale is zero.
    Tween menu = Tweens::MoveX(unscaled, 1, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(true);
    // These 30 frames are used up by the delay, which leaves the move exactly at its start.
    Step(30);
    EXPECT_NEAR(unscaled.Position().x, 0.0f, 1e-4f);
    Step(30);
    EXPECT_NEAR(unscaled.Position().x, 0.5f, 1e-4f);
    Step(30);
    EXPECT_FLOAT_EQ(unscaled.Position().x, 1.0f);
    EXPECT_FALSE(menu.IsActive());
    EXPECT_EQ(scaled.Position().x, 0.0f);
    EXPECT_TRUE(paused.IsActive());

    Time::SetTimeScale(2.0f);
    // 15 frames at double speed are 0.5 s of game time, the whole length of the tween that had
    // been standing still.
    Step(15);
    EXPECT_FLOAT_EQ(scaled.Position().x, 1.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
    Transform& t = Make();
    Tween move = Tweens::MoveX(t, 1, 1.0f).SetEase(Ease::Linear);
    Step(30);
    move.Pause();
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    // Twice the time the tween still needs, so a clock that ran on during the pause would finish
    // it.
    Step(60);
    EXPECT_NEAR(t.Position().x, 0.5f, 1e-4f);
    move.Play();
    Step(30);
    EXPECT_FLOAT_EQ(t.Position().x, 1.0f);
}

TEST_F(TweenTest, TweensMadeInsideTheTweenStepStartOnTheNextFrame) {
    float value = 0.0f;
    // Declared out here so that the callback can fill it in and the test can still look at it
    // afterwards.
    Tween follower;
    Tweens::DelayedCall(0.0f, [&] {
        follower =
            Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    });
    Step();
    EXPECT_TRUE(follower.IsActive());
    EXPECT_EQ(value, 0.0f);
    Step(15);
    // 15 of 30 frames, so 0.5. Had the tween also been advanced in the frame that made it, this
    // would read 16/30 = 0.53.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Step(15);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensIncludingThemselves) {
    Transform& a = Make();
    Transform& b = Make();
    Tween other = Tweens::MoveX(b, 1, 1.0f);
    // The handle exists before its tween, so the callback can refer to it; it is set by the time
    // the callback first runs.
    Tween self;
    int updates = 0;
    self = Tweens::MoveX(a, 1, 1.0f).OnUpdate([&] {
        if (++updates == 3) {
            self.Kill();
            other.Kill();
            self.OnUpdate([] {}); // on a dead handle: ignored
            // Started from within a callback, with another tween started from its completion, so
            // tweens are added while the manager is at work. Each takes 6 frames, which 40 steps
            // cover with ease.
            Tweens::MoveY(a, 2, 0.1f).OnComplete([&] { Tweens::MoveY(a, 3, 0.1f).SetRelative(); });
        }
    });
    int chained = 0;
    Tween ping;
    ping = Tweens::DelayedCall(0.1f, [&] {
        ++chained;
        ping.Kill(true); // already finishing: no second call
    });
    Step(40);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    // The first move goes to 2 and the relative one adds 3.
    EXPECT_EQ(a.Position().y, 5.0f);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, ResetInsideACallbackDropsEverything) {
    Transform& t = Make();
    Tweens::MoveX(t, 1, 1.0f);
    // Due at frame 6, in the middle of a tween step, with one tween made before it and one after
    // it, neither of which may be touched once the set is emptied.
    Tweens::DelayedCall(0.1f, [] { TweenManager::Reset(); });
    Tween after = Tweens::MoveY(t, 1, 1.0f);
    Step(10);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    EXPECT_FALSE(after.IsActive());
    const Vector3 frozen = t.Position();
    Step(10);
    EXPECT_EQ(t.Position(), frozen);
}

TEST_F(TweenTest, ExceptionsInCallbacksAreLoggedAndASetterThatThrowsEndsItsTween) {
    int calls = 0;
    // The setter throws on its first write. Five frames with a single call show that the tween was
    // ended and not tried again each frame.
    Tween broken = Tweens::To([] { return 0.0f; },
                              [&](float) {
                                  ++calls;
                                  throw std::runtime_error("setter broke");
                              },
                              1.0f, 1.0f);
    // An exception from a callback is caught and logged, so it does not leave Step and the tweens
    // beside it still get their turn.
    Tween loud = Tweens::DelayedCall(0.0f, [] { throw std::runtime_error("callback broke"); });
    Step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_FALSE(loud.IsActive());
    EXPECT_TRUE(LoggedErrorContaining("setter broke"));
    EXPECT_TRUE(LoggedErrorContaining("callback broke"));
}

TEST_F(TweenTest, StaleHandlesStayInactiveWhenTheirSlotIsReused) {
    Tween empty;
    // A handle that never had a tween accepts the whole chain and does nothing.
    empty.SetEase(Ease::Linear).SetLoops(3).SetDelay(1).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(empty.IsActive());

    Transform& t = Make();
    Tween first = Tweens::MoveX(t, 1, 0.1f);
    Step(10);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tweens::MoveX(t, 2, 0.1f);
    // Makes sure that the slot really was reused, since the check after it would prove nothing
    // otherwise.
    EXPECT_EQ(second.Id().index, first.Id().index);
    // Both handles carry the same index, so an old one has to be recognised by more than that, or
    // this would kill the second tween.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
}

} // namespace
} // namespace Engine
