// Routines built from routines and streams, and what an exception does to them.

#include "tests/support/engine/EngineTest.h"

#include "engine/async/Routines.h"
#include "engine/core/World.h"
#include "engine/rx/Subject.h"
#include "engine/time/Time.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;
using Events = std::vector<std::string>;

// As a local of a routine it is destroyed together with the coroutine frame, whether the routine
// finishes, throws or is stopped. The count lives outside the frame, so a test can read it
// afterwards.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Tags an event with the current frame, as in "walk ends@3", so that one comparison checks both
// order and timing.
std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::FrameCount());
}

class RoutineCompositionTest : public EngineTest {
protected:
    Events events;
    int destroyed = 0;
};

// --- nested routines ------------------------------------------------------------------------------

Routine Leg(std::string name, int frames, Events* events) {
    // Runs before the first wait, so it carries the frame in which the leg was started or awaited.
    events->push_back(At(name + " begins"));
    co_await WaitFrames(frames);
    events->push_back(At(name + " ends"));
}

// The second leg begins in the very frame the first one ends: the first runs from 0 to 2, the
// second from 2 to 3, and the walk ends in 3 as well. Going from child to parent costs no extra
// frame.
Routine Walk(Events* events) {
    co_await Leg("first", 2, events);
    co_await Leg("second", 1, events);
    events->push_back(At("walk ends"));
}

TEST_F(RoutineCompositionTest, AParentResumesWhenItsChildEnds) {
    const RoutineHandle walk = Routines::Start(Walk(&events));
    // Start runs the routine up to its first wait, even through a nested one, so this event exists
    // before any step.
    EXPECT_EQ(events, Events{"first begins@0"});
    Step(3);
    EXPECT_EQ(events,
              (Events{"first begins@0", "first ends@2", "second begins@2", "second ends@3", "walk ends@3"}));
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

Routine GuardedChild(int* destroyed, Events* events) {
    FrameGuard guard{destroyed};
    for (;;) {
        co_await WaitNextFrame();
        events->push_back(At("child"));
    }
}

Routine GuardedParent(int* destroyed, Events* events) {
    FrameGuard guard{destroyed};
    // The child loops forever, so this await never completes and the line after it must never
    // record its event.
    co_await GuardedChild(destroyed, events);
    events->push_back("parent resumed");
}

TEST_F(RoutineCompositionTest, StoppingTheParentStopsAndFreesTheChild) {
    auto& owner = World::CreateGameObject("Owner");
    const RoutineHandle parent = Routines::Start(owner, GuardedParent(&destroyed, &events));
    Step(2);
    parent.Stop();
    // Checked before the next step: Stop frees both frames at once, one guard in the parent and
    // one in the child.
    EXPECT_EQ(destroyed, 2);
    Step(2);
    EXPECT_EQ(events, (Events{"child@1", "child@2"}));
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

// With zero frames the wait does not suspend, so the exception is thrown while Start is still
// running. The message is taken by value and so lives in the frame until the throw.
Routine Throwing(int frames, std::string message) {
    co_await WaitFrames(frames);
    throw std::runtime_error(message);
}

Routine CatchingParent(Events* events) {
    try {
        co_await Throwing(1, "child broke");
    } catch (const std::exception& e) {
        events->push_back(At(std::string("caught ") + e.what()));
    }
    // C++ forbids co_await inside a catch handler, so the wait comes after the block. It shows
    // that the parent can suspend and resume normally once it has handled the child's exception.
    co_await WaitNextFrame();
    events->push_back(At("parent goes on"));
}

Routine NotCatchingParent(int* destroyed, Events* events) {
    FrameGuard guard{destroyed};
    // The exception leaves this routine too, which destroys its guard and ends it. That accounts
    // for the single destroyed frame and the single logged error in the test.
    co_await Throwing(1, "unhandled in child");
    events->push_back("parent resumed after the exception");
}

TEST_F(RoutineCompositionTest, AChildsExceptionComesOutOfTheParentsAwait) {
    Routines::Start(CatchingParent(&events));
    Routines::Start(NotCatchingParent(&destroyed, &events));
    Step(3);
    EXPECT_EQ(events, (Events{"caught child broke@1", "parent goes on@2"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(LoggedErrorContaining("Routine failed: unhandled in child"));
    EXPECT_EQ(Errors().size(), 1u) << "logged once, where nothing caught it";
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

// --- exceptions -------------------------------------------------------------------------------------

Routine Count(int* count) {
    for (;;) {
        co_await WaitNextFrame();
        ++*count;
    }
}

// Adds no behaviour; it only gives a routine a component as its owner.
class Host : public Component {};

TEST_F(RoutineCompositionTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    int count = 0;
    Routines::Start(Count(&count));
    auto& go = World::CreateGameObject("Girl");
    // The owner is a component, but the log line names the object it sits on, 'Girl'.
    const RoutineHandle failing = StartRoutine(go.AddComponent<Host>(), Throwing(2, "no face found"));
    const RoutineHandle failingAtOnce = Routines::Start(Throwing(0, "failed while starting"));
    // 0.05 s is three frames, well within the five stepped below. A plain callback that throws is
    // logged just like a routine.
    Routines::DelayCall(0.05f, [] { throw std::logic_error("delayed call broke"); });

    EXPECT_FALSE(failingAtOnce.IsRunning());
    Step(5);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(LoggedErrorContaining("Routine failed on 'Girl': no face found"));
    EXPECT_TRUE(LoggedErrorContaining("Routine failed: failed while starting"));
    EXPECT_TRUE(LoggedErrorContaining("Routine failed: delayed call broke"));
    // The endless counter is the one routine left, and its five counts show that the three
    // failures cost it no frame.
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 1u);
}

// --- streams ------------------------------------------------------------------------------------------

Routine AwaitFirst(Observable<int> source, Events* events) {
    // Kept as a local so that it stays in the coroutine frame during the wait; freeing the frame
    // then also ends the subscription.
    auto first = First(std::move(source));
    // An empty optional means that the stream completed without giving a value.
    const std::optional<int> value = co_await first;
    events->push_back(At(value ? "got " + std::to_string(*value) : std::string("completed empty")));
}

class Emitter : public Component {
public:
    Subject<int>* subject = nullptr;
    int emitInFrame = 0;
    void Update() override {
        // Update comes before the routine tick of the same frame, so a value sent here in frame 3
        // is received in frame 3.
        if (Time::FrameCount() == emitInFrame) {
            subject->OnNext(emitInFrame * 10);
            subject->OnNext(emitInFrame * 100); // only the first value counts
        }
    }
};

TEST_F(RoutineCompositionTest, FirstResumesWithTheFirstValueInThatFramesTick) {
    Subject<int> subject;
    auto& emitter = World::CreateGameObject("Emitter").AddComponent<Emitter>();
    // Both fields must be set before the emitting frame, because Update uses the pointer without
    // checking it.
    emitter.subject = &subject;
    emitter.emitInFrame = 3;
    Routines::Start(AwaitFirst(subject.AsObservable(), &events));
    Step(2);
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, Events{"got 30@3"});
    EXPECT_FALSE(subject.HasObservers()) << "the subscription ends with the first value";
}

TEST_F(RoutineCompositionTest, FirstOfAStreamThatCompletesResumesEmpty) {
    Subject<int> subject;
    Routines::Start(AwaitFirst(subject.AsObservable(), &events));
    Step();
    // Called between frames 1 and 2, so the waiting routine resumes in the tick of frame 2.
    subject.OnCompleted();
    EXPECT_TRUE(events.empty()) << "resumes in the tick, not inside the emit";
    Step();
    Routines::Start(AwaitFirst(subject.AsObservable(), &events)); // completed already: no wait
    EXPECT_EQ(events, (Events{"completed empty@2", "completed empty@2"}));
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

// Emits from inside the routine tick, unlike Emitter, which emits from Update.
Routine Echo(Subject<int>* subject, int value) {
    co_await WaitNextFrame();
    subject->OnNext(value);
}

TEST_F(RoutineCompositionTest, AValueEmittedDuringTheTickIsSeenInTheNextOne) {
    Subject<int> subject;
    Routines::Start(AwaitFirst(subject.AsObservable(), &events));
    Routines::Start(Echo(&subject, 7));
    // Echo emits in the tick of frame 1, and the waiting routine gets the value one frame later,
    // in frame 2.
    Step(2);
    EXPECT_EQ(events, Events{"got 7@2"});
}

TEST_F(RoutineCompositionTest, StoppingARoutineWaitingOnAStreamDisposesItsSubscription) {
    Subject<int> subject;
    const RoutineHandle handle = Routines::Start(AwaitFirst(subject.AsObservable(), &events));
    // The subscription is made inside Start, so no step is needed before it is visible.
    EXPECT_TRUE(subject.HasObservers());
    handle.Stop();
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(1);
    Step();
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace Engine
