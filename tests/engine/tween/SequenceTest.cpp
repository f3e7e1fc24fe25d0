/*
 * Builds sequences out of tweens, intervals and callbacks and checks when each part runs. The
 * callbacks write their name and frame number into a list shared by the fixture, so a comparison
 * of that list checks order and timing at once. At 60 frames to the second a time on the timeline
 * turns into a frame number, such as 0.75 s into frame 45. Later tests cover loops, nesting, kills
 * from inside and outside, and additions that come too late.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

class SequenceTest : public Testing::EngineTest {
protected:
    Transform& Make() { return World::CreateGameObject("Tweened").transform(); }

    // Frame numbers at which each named callback ran.
    std::function<void()> Mark(const std::string& name) {
        // The name is copied because the callback runs long after the argument is gone, and the
        // frame number is read when it runs, not when it is made. It also holds the fixture
        // through this, so it must not run after the test ends.
        return [this, name] {
            marks.push_back(name + "@" + std::to_string(Time::FrameCount()));
        };
    }
    std::vector<std::string> marks;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackLineUpOnOneTimeline) {
    Transform& a = Make();
    Transform& b = Make();
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::MoveX(a, 1, 0.5f).SetEase(Ease::Linear))    // 0.00 - 0.50
        .Join(Tweens::Scale(b, 3.0f, 0.25f).SetEase(Ease::Linear)) // 0.00 - 0.25
        .AppendInterval(0.25f)                                     // 0.50 - 0.75
        .AppendCallback(Mark("callback"))                          // 0.75 (frame 45)
        .Append(Tweens::MoveX(a, 2, 0.5f).SetEase(Ease::Linear))   // 0.75 - 1.25
        .Join(Tweens::MoveY(b, 1, 0.25f).SetEase(Ease::Linear))    // 0.75 - 1.00
        .OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    // Tweens handed to a sequence stop counting as active on their own; only the sequence does.
    EXPECT_EQ(TweenManager::ActiveCount(), 1u);

    Step(15);
    EXPECT_NEAR(a.Position().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b.LocalScale().x, 3.0f);
    Step(30);
    EXPECT_FLOAT_EQ(a.Position().x, 1.0f);
    EXPECT_EQ(marks, std::vector<std::string>{"callback@45"});
    Step(15);
    // The second move read its start when the playhead reached it: where the first one ended.
    EXPECT_NEAR(a.Position().x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b.Position().y, 1.0f);
    // Frame 74, the last one before 1.25 s * 60 = 75, so the sequence must still be alive.
    Step(14);
    EXPECT_TRUE(seq.IsActive());
    Step(1);
    EXPECT_FLOAT_EQ(a.Position().x, 2.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(marks, (std::vector<std::string>{"callback@45", "done@75"}));
}

TEST_F(SequenceTest, InsertAndPrependIntervalPlaceByTime) {
    Transform& a = Make();
    auto seq = Tweens::Sequence();
    // Before the interval is prepended the move spans 0 to 0.5, the callback sits at 0.25 and the
    // inserted move spans 1.0 to 1.25. Prepending shifts all of them by 0.5, so the callback lands
    // at 0.75 (frame 45) and the timeline ends at 1.75 (frame 105).
    seq.Append(Tweens::MoveX(a, 1, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Mark("quarter"))
        .Insert(1.0f, Tweens::MoveY(a, 1, 0.25f))
        .PrependInterval(0.5f)
        .AppendCallback(Mark("end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Step(30);
    EXPECT_NEAR(a.Position().x, 0.0f, 1e-4f);
    EXPECT_TRUE(marks.empty());
    // Frame 90 is 1.5 s, exactly where the inserted move begins, so y has not left zero yet.
    Step(60);
    EXPECT_FLOAT_EQ(a.Position().x, 1.0f);
    EXPECT_NEAR(a.Position().y, 0.0f, 1e-4f);
    Step(15);
    EXPECT_FLOAT_EQ(a.Position().y, 1.0f);
    EXPECT_EQ(marks, (std::vector<std::string>{"quarter@45", "end@105"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbacksAtTheStartAndAZeroLengthSequence) {
    auto empty = Tweens::Sequence();
    empty.AppendCallback(Mark("a")).AppendCallback(Mark("b")).OnComplete(Mark("done"));
    auto seq = Tweens::Sequence();
    seq.AppendCallback(Mark("start")).AppendInterval(0.1f);
    Step();
    // Nothing fires while a sequence is being built; the first step runs it all. The zero-length
    // sequence gets through its callbacks and its completion before the sequence created after it
    // has its turn.
    EXPECT_EQ(marks, (std::vector<std::string>{"a@1", "b@1", "done@1", "start@1"}));
    EXPECT_FALSE(empty.IsActive());
}

struct SequenceLoopCase {
    LoopType type;
    std::vector<std::string> marks;
    float xAtOnePointTwoFive; // second loop, a quarter of a second in
    float xAtEnd;
};

TEST_F(SequenceTest, LoopsReplayTheTimelineAndFireCallbacksOnEveryForwardPass) {
    // Each loop lasts one second. At 1.25 s Restart is halfway through the first move again, x =
    // 0.5, whereas Yoyo has come back to 0.75 s on the timeline, halfway through the second move,
    // x = 1.5. The way back fires no callback, so Yoyo has a single mid.
    const SequenceLoopCase cases[] = {
        {LoopType::Restart, {"mid@30", "mid@90", "done@120"}, 0.5f, 2.0f},
        {LoopType::Yoyo, {"mid@30", "done@120"}, 1.5f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Marks hold absolute frame numbers, so the clock has to start again from zero for each
        // case, along with the tweens and the list.
        TweenManager::Reset();
        Time::Reset();
        marks.clear();
        Transform& a = Make();
        a.SetPosition({0, 0, 0});
        auto seq = Tweens::Sequence();
        seq.Append(Tweens::MoveX(a, 1, 0.5f).SetEase(Ease::Linear))
            .AppendCallback(Mark("mid"))
            .Append(Tweens::MoveX(a, 2, 0.5f).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnComplete(Mark("done"));
        Step(75);
        EXPECT_NEAR(a.Position().x, c.xAtOnePointTwoFive, 1e-4f);
        Step(45);
        EXPECT_FLOAT_EQ(a.Position().x, c.xAtEnd);
        EXPECT_EQ(marks, c.marks);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, NestedSequencesAndEndlessSequences) {
    Transform& a = Make();
    auto inner = Tweens::Sequence();
    inner.Append(Tweens::MoveX(a, 1, 0.25f).SetEase(Ease::Linear)).AppendCallback(Mark("inner"));
    auto outer = Tweens::Sequence();
    // One loop is 0.25 + 0.25 + 0.25 s = 45 frames and the inner callback comes at 0.5 s, so it
    // fires at frame 30 and then every 45 frames.
    outer.AppendInterval(0.25f).Append(inner).Append(Tweens::MoveX(a, 0, 0.25f)).SetLoops(-1);
    Step(60 * 3);
    EXPECT_EQ(marks, (std::vector<std::string>{"inner@30", "inner@75", "inner@120", "inner@165"}));
    EXPECT_TRUE(outer.IsActive());
    // The inner sequence has run to its end four times, but stays active because the outer one
    // will play it again.
    EXPECT_TRUE(inner.IsActive());
    Step(24); // 0.4 s into the fifth loop: the inner move is 0.15 s in
    EXPECT_NEAR(a.Position().x, 0.6f, 1e-4f);
    inner.Kill(); // nested: the outer sequence decides
    EXPECT_TRUE(outer.IsActive());
    outer.Kill();
    EXPECT_FALSE(inner.IsActive());
    const float frozen = a.Position().x;
    Step(30);
    EXPECT_EQ(a.Position().x, frozen);
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRest) {
    Transform& a = Make();
    auto seq = Tweens::Sequence();
    // The callback and the joined move share time zero. The kill comes first within that same
    // pass, so the move must not write a single value afterwards.
    seq.AppendCallback([&] { seq.Kill(); }).Join(Tweens::MoveX(a, 1, 0.1f)).AppendCallback(Mark("never"));
    Step(20);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(a.Position().x, 0.0f);
    EXPECT_TRUE(marks.empty());
}

TEST_F(SequenceTest, DestroyingATargetKillsTheWholeSequence) {
    Transform& a = Make();
    Transform& b = Make();
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::MoveX(a, 1, 0.5f)).Append(Tweens::MoveX(b, 1, 0.5f)).AppendCallback(Mark("never"));
    Step(10);
    // The move of b begins only at 0.5 s and this is frame 10, so a target counts from the time it
    // is added, not from when its move starts.
    World::Destroy(b.gameObject());
    Step();
    EXPECT_FALSE(seq.IsActive()); // b is gone, so the sequence could not finish as built
    Step(60);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(SequenceTest, AddingToAStartedSequenceOrAStartedTweenIsRefused) {
    Transform& a = Make();
    Tween running = Tweens::MoveX(a, 1, 1.0f).SetEase(Ease::Linear);
    auto seq = Tweens::Sequence();
    seq.AppendInterval(1.0f);
    // One frame is enough for both the sequence and the running tween to count as started.
    Step();
    seq.Append(Tweens::MoveY(a, 1, 0.5f));
    EXPECT_TRUE(LoggedErrorContaining("Sequence"));
    auto other = Tweens::Sequence();
    other.Append(running);
    // The refused tween adds nothing to the timeline, so the length stays zero.
    EXPECT_EQ(other.Duration(), 0.0f);
    Step(59);
    // Refused tweens keep running on their own.
    EXPECT_FLOAT_EQ(a.Position().x, 1.0f);
    EXPECT_FLOAT_EQ(a.Position().y, 1.0f);
}

} // namespace
} // namespace Engine
