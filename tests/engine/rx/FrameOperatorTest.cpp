/*
 * Checks in which frame the time-based operators and sources deliver. A test pushes values into a
 * Subject or changes a polled variable, moves the frame counter on with Tick, and compares the
 * recorder's "value@frame" stamps with an expected list. The fixture resets the scheduler before
 * each test, so stamps count from frame 1. Extra ticks at the end of a test leave room for a late
 * or repeated event to show up.
 */
#include "tests/engine/rx/RxTestSupport.h"

#include "engine/core/Object.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/FrameSources.h"
#include "engine/rx/Subject.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
namespace {

using RxTesting::Events;
using RxTesting::Recorder;
using RxTesting::RxTest;

// Frames as FrameScheduler counts them: the test code before Tick number k runs in frame k
// (as Update would), so events are stamped "value@frame".
class FrameOperatorTest : public RxTest {
protected:
    // For frame 1..lastFrame: emit that frame's values, then run its Tick.
    void RunFrames(Subject<int>& subject, const std::map<int, std::vector<int>>& valuesByFrame,
                   int lastFrame) {
        for (int frame = 1; frame <= lastFrame; ++frame) {
            // A frame missing from the map still gets its Tick, so gaps in the map are quiet
            // frames in which a waiting value can settle.
            if (auto it = valuesByFrame.find(frame); it != valuesByFrame.end()) {
                for (int v : it->second) {
                    subject.OnNext(v);
                }
            }
            Tick();
        }
    }
};

// Sends the destruction notice on request while the C++ object stays alive, so a test can check
// the notice and the freeing of the memory as two separate steps.
class TestObject : public Object {
public:
    void Destroy() { NotifyDestroyed(); }
};

TEST_F(FrameOperatorTest, DelayFrameKeepsOrderAndDelaysTheCompletion) {
    struct Case {
        int frames;
        Events expected;
    };
    // A delay of n frames adds n to the frame of emission: with 3, the values from frame 1 arrive
    // in frame 4, and the value and completion from frame 2 in frame 5. The completion is delayed
    // like a value, so it can't overtake the 3 sent just before it.
    const Case cases[] = {
        {0, {"1@1", "2@1", "3@2", "C@2"}},
        {1, {"1@2", "2@2", "3@3", "C@3"}},
        {3, {"1@4", "2@4", "3@5", "C@5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        // The expected stamps count from 1, but the six ticks of the previous case have moved the
        // counter on.
        FrameScheduler::Reset();
        Subject<int> subject;
        Recorder<int> recorder(true);
        recorder.SubscribeTo(subject.AsObservable().DelayFrame(c.frames));
        subject.OnNext(1);
        subject.OnNext(2);
        Tick();
        subject.OnNext(3);
        subject.OnCompleted();
        Tick(5);
        EXPECT_EQ(recorder.events, c.expected);
    }
}

TEST_F(FrameOperatorTest, ObserveOnNextFrameDeliversInTheFollowingFrame) {
    Subject<int> subject;
    Recorder<int> recorder(true);
    recorder.SubscribeTo(subject.AsObservable().ObserveOnNextFrame());
    // From Update of frame 1, and from inside the Tick of frame 2.
    subject.OnNext(1);
    // Skip(1) drops the tick of frame 1, so First fires while Tick 2 is running. The 2 sent there
    // must still wait for frame 3 and not slip into the tick in progress.
    EveryUpdate().Skip(1).First().Subscribe([&] { subject.OnNext(2); });
    Tick(4);
    EXPECT_EQ(recorder.events, (Events{"1@2", "2@3"}));
}

TEST_F(FrameOperatorTest, DisposedDelayDeliversNothingPending) {
    Subject<int> subject;
    Recorder<int> recorder;
    Subscription sub = recorder.SubscribeTo(subject.AsObservable().DelayFrame(2));
    subject.OnNext(1);
    subject.OnCompleted();
    Tick();
    // The value from frame 1 would be due in frame 3. After one tick it is still pending, and so
    // is the completion; disposal has to drop both.
    sub.Dispose();
    Tick(3);
    EXPECT_TRUE(recorder.events.empty());
}

struct ThrottleCase {
    const char* name;
    int frames;
    // Keyed by frame number; the values are emitted before the Tick of that frame.
    std::map<int, std::vector<int>> valuesByFrame;
    Events expected;
};
// GoogleTest finds this overload through the namespace of the parameter type and prints the case
// name when a test fails, in place of the raw bytes of the struct.
void PrintTo(const ThrottleCase& c, std::ostream* os) {
    *os << c.name;
}

class ThrottleFrameTiming : public FrameOperatorTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleFrameTiming, EmitsTheLastValueOfABurstAfterItSettles) {
    Subject<int> subject;
    Recorder<int> recorder(true);
    recorder.SubscribeTo(subject.AsObservable().ThrottleFrame(GetParam().frames));
    RunFrames(subject, GetParam().valuesByFrame, 10);
    EXPECT_EQ(recorder.events, GetParam().expected);
}

// A value comes out the given number of frames after its emission, unless a newer one replaces it
// first. In ConsecutiveFrames the 1 would be due in frame 2, but 2 arrives before that Tick and
// restarts the wait, so only "2@3" appears. With a gap of one frame the 1 gets out in frame 2 and
// the 3 follows in frame 4.
INSTANTIATE_TEST_SUITE_P(
    Observable, ThrottleFrameTiming,
    ::testing::Values(ThrottleCase{"BurstInOneFrame", 1, {{1, {1, 2, 3}}}, {"3@2"}},
                      ThrottleCase{"ConsecutiveFrames", 1, {{1, {1}}, {2, {2}}}, {"2@3"}},
                      ThrottleCase{"OneFrameGap", 1, {{1, {1}}, {3, {3}}}, {"1@2", "3@4"}},
                      ThrottleCase{"BurstOverFrames", 2, {{1, {1}}, {2, {2}}, {3, {3}}}, {"3@5"}},
                      ThrottleCase{"SettledBetween", 2, {{1, {1}}, {4, {4}}}, {"1@3", "4@6"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameOperatorTest, ThrottleFrameWaitsForAPerFrameSourceToSettle) {
    int value = 0;
    Recorder<int> recorder(true);
    // The source polls inside Tick, so this relies on per-frame work running before work that is
    // due: in frame 2 the new value has to replace the waiting 1 before that is delivered.
    recorder.SubscribeTo(EveryValueChanged([&] { return value; }).ThrottleFrame(1));
    for (int frame = 1; frame <= 6; ++frame) {
        value = std::min(frame, 3); // changes in frames 1 to 3, then holds
        Tick();
    }
    EXPECT_EQ(recorder.events, (Events{"3@4"}));
}

TEST_F(FrameOperatorTest, ThrottleFrameFlushesAWaitingValueOnCompletion) {
    Subject<int> subject;
    Recorder<int> recorder(true);
    recorder.SubscribeTo(subject.AsObservable().ThrottleFrame(3));
    subject.OnNext(1);
    Tick();
    subject.OnNext(2);
    // The 2 has replaced the 1 and would be due in frame 5. Completion hands it over at once, in
    // frame 2, ahead of the "C", so the last value isn't lost.
    subject.OnCompleted();
    Tick(5);
    EXPECT_EQ(recorder.events, (Events{"2@2", "C@2"}));
}

TEST_F(FrameOperatorTest, EveryUpdateEmitsEachTickFromTheNextOne) {
    Recorder<Unit> outer(true);
    Recorder<Unit> inner(true);
    Subscription sub = outer.SubscribeTo(EveryUpdate());
    EveryUpdate().First().Subscribe([&] { inner.SubscribeTo(EveryUpdate().Take(2)); }); // inside Tick 1
    Tick(3);
    sub.Dispose();
    Tick(2);
    EXPECT_EQ(outer.events, (Events{"U@1", "U@2", "U@3"}));
    EXPECT_EQ(inner.events, (Events{"U@2", "U@3", "C@3"}));
}

TEST_F(FrameOperatorTest, EveryValueChangedReportsTheFirstPollThenChangesOnly) {
    // Each poll is compared with the one before it, not with everything seen so far, so the 5 in
    // the last frame is reported again.
    const int valueAtFrame[] = {5, 5, 6, 6, 5};
    int value = valueAtFrame[0];
    int polls = 0;
    Recorder<int> recorder(true);
    recorder.SubscribeTo(EveryValueChanged([&] {
        ++polls;
        return value;
    }));
    // Subscribing alone does not poll; the first call happens in the first Tick.
    EXPECT_EQ(polls, 0);
    for (int v : valueAtFrame) {
        value = v;
        Tick();
    }
    EXPECT_EQ(recorder.events, (Events{"5@1", "6@3", "5@5"}));
    EXPECT_EQ(polls, 5);
}

TEST_F(FrameOperatorTest, EveryValueChangedWithOwnerCompletesWhenTheOwnerGoes) {
    auto owner = std::make_unique<TestObject>();
    int polls = 0;
    // The count rises with each poll, so a poll after the owner has gone would show up both as an
    // extra value and in the counter.
    Observable<int> watch = EveryValueChanged(*owner, [&] { return ++polls; });
    Recorder<int> recorder(true);
    Subscription sub = recorder.SubscribeTo(watch);
    Tick();
    owner->Destroy();
    Tick(2);
    EXPECT_EQ(recorder.events, (Events{"1@1", "C@2"}));
    EXPECT_EQ(polls, 1);
    EXPECT_TRUE(sub.IsDisposed());

    // The observable now outlives its owner's memory. A subscription made after that must complete
    // without polling.
    owner.reset();
    Recorder<int> late;
    late.SubscribeTo(watch);
    Tick();
    EXPECT_EQ(late.events, (Events{"C"}));
}

TEST_F(FrameOperatorTest, NextFrameEmitsOnceInTheNextFrame) {
    Recorder<Unit> recorder(true);
    // Subscribed in frame 1, it lets the Tick of that frame pass and fires in frame 2.
    recorder.SubscribeTo(NextFrame());
    Tick(3);
    EXPECT_EQ(recorder.events, (Events{"U@2", "C@2"}));
}

} // namespace
} // namespace Engine
