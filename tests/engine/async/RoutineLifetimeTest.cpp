// How routines end: owners destroyed, handles stopped (from anywhere), scheduler resets; and that
// every coroutine frame is freed when they do (the dev preset's leak checker backs this up).

#include "tests/support/engine/EngineTest.h"

#include "engine/async/Routines.h"
#include "engine/core/World.h"
#include "engine/rx/Subject.h"
#include "engine/time/Time.h"

#include <ostream>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;

// A local of a routine: counts how many frames holding one were destroyed.
struct FrameGuard {
    // Points outside the coroutine frame, so the count can still be read once the frame is gone.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Counts its resumptions, one per frame, until stopped.
Routine CountFrames(int* resumes, int* destroyed) {
    // Created before the first wait, so a started routine is counted when its frame is freed,
    // however it ends.
    FrameGuard guard{destroyed};
    for (;;) {
        co_await WaitNextFrame();
        ++*resumes;
    }
}

// The frame is counted as destroyed both when the wait elapses and when the routine is stopped
// early. Only the resume count tells the two apart.
Routine WaitSecondsThenCount(float seconds, int* resumes, int* destroyed) {
    FrameGuard guard{destroyed};
    co_await WaitForSeconds(seconds);
    ++*resumes;
}

// Adds nothing to Component; it serves as an owner that can be destroyed apart from its object.
class Host : public Component {};

class RoutineLifetimeTest : public EngineTest {
protected:
    int resumes = 0;
    int destroyed = 0;
};

// The first flag picks the owner given to Start, the second picks what is destroyed. Destroying
// only the component while the object is the owner is not among the cases, since the owner would
// survive it.
struct OwnerCase {
    const char* name;
    bool ownedByComponent;
    bool destroyComponentOnly;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OwnerCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineOwnerTest : public RoutineLifetimeTest, public ::testing::WithParamInterface<OwnerCase> {
protected:
    // The casts are needed because the conditional operator has no common type for a Host and a
    // GameObject; both become Object here.
    Object& OwnerOf(GameObject& go, Host& host) const {
        return GetParam().ownedByComponent ? static_cast<Object&>(host) : static_cast<Object&>(go);
    }
    Object& Doomed(GameObject& go, Host& host) const {
        return GetParam().destroyComponentOnly ? static_cast<Object&>(host) : static_cast<Object&>(go);
    }
};

TEST_P(RoutineOwnerTest, DestroyingTheOwnerStopsTheRoutineEvenWhenItsWaitIsDue) {
    auto& go = World::CreateGameObject("Owner");
    auto& host = go.AddComponent<Host>();
    // Due in frame 2: the owner is destroyed just before that frame, so the wait is due in the
    // very frame whose end frees the owner.
    const RoutineHandle handle =
        Routines::Start(OwnerOf(go, host), WaitSecondsThenCount(2.0f / 60, &resumes, &destroyed));
    Step();
    // This only marks the target, which still exists while frame 2 runs. The due wait must
    // therefore be refused because its owner is on the way out, not because it is already gone.
    World::Destroy(Doomed(go, host));
    Step();
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_P(RoutineOwnerTest, DestroyingTheOwnerFreesAWaitingRoutineAtTheEndOfTheFrame) {
    auto& go = World::CreateGameObject("Owner");
    auto& host = go.AddComponent<Host>();
    Routines::Start(OwnerOf(go, host), WaitSecondsThenCount(10.0f, &resumes, &destroyed));
    // A delayed call holds no guard, so it shows up in the active count and, if it ever ran, in
    // the resume count, but never in the destroyed count.
    Routines::DelayCall(OwnerOf(go, host), 10.0f, [this] { ++resumes; });
    Step();
    World::Destroy(Doomed(go, host));
    EXPECT_EQ(destroyed, 0) << "destruction is deferred to the end of the frame";
    Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    // Goes past the ten-second due time, so a wait or call that had outlived its owner would have
    // fired by now.
    StepSeconds(11.0);
    EXPECT_EQ(resumes, 0);
}

const OwnerCase OwnerCases[] = {
    {"GameObjectDestroyed", false, false},
    {"ComponentDestroyed", true, true},
    {"ComponentsObjectDestroyed", true, false},
};
// GoogleTest accepts only letters, digits and underscores in these suffixes and needs them to be
// unique, which limits what a case name may contain.
INSTANTIATE_TEST_SUITE_P(Owners, RoutineOwnerTest, ::testing::ValuesIn(OwnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineLifetimeTest, RoutinesOnOtherOwnersKeepRunning) {
    auto& doomed = World::CreateGameObject("Doomed");
    auto& survivor = World::CreateGameObject("Survivor");
    int survivorResumes = 0;
    Routines::Start(doomed, CountFrames(&resumes, &destroyed));
    const RoutineHandle kept =
        StartRoutine(survivor.AddComponent<Host>(), CountFrames(&survivorResumes, &destroyed));
    Step(2);
    World::Destroy(doomed);
    Step(3);
    // The first routine counted frames 1 and 2 before its owner was destroyed. The other one
    // counted all five frames.
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(survivorResumes, 5);
    EXPECT_TRUE(kept.IsRunning());
}

// --- stopping by handle -------------------------------------------------------------------------

Routine StopOther(RoutineHandle* victim) {
    co_await WaitNextFrame();
    // Goes through a pointer to the test's own handle, so that variable must stay alive until this
    // routine resumes in the next frame.
    victim->Stop();
}

Routine StopSelfAfterFrames(int frames, int* resumes, int* destroyed, std::vector<std::string>* events) {
    FrameGuard guard{destroyed};
    for (int i = 0;; ++i) {
        co_await WaitNextFrame();
        ++*resumes;
        // With two frames, i is 0 in the first resume and 1 in the second, so the routine stops
        // itself in frame 2.
        if (i + 1 == frames) {
            // A running routine cannot have its frame freed beneath it, so Stop only takes effect
            // at the next wait and the line below still runs.
            Routines::Current().Stop();
            events->push_back("after Stop");
            co_await WaitNextFrame(); // the frame is freed here
            events->push_back("resumed after Stop");
        }
    }
}

TEST_F(RoutineLifetimeTest, StopFromOutsideFreesTheFrameAtOnce) {
    const RoutineHandle handle = Routines::Start(CountFrames(&resumes, &destroyed));
    Step(2);
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    // No step lies between Stop and this check: a suspended routine is freed inside the call.
    EXPECT_EQ(destroyed, 1);
    handle.Stop(); // stopping again does nothing
    Step(2);
    EXPECT_EQ(resumes, 2);
}

TEST_F(RoutineLifetimeTest, StopFromAnotherRoutine) {
    // Must be started before the stopping routine, because the order of their waits decides which
    // of them resumes first in frame 1.
    RoutineHandle victim = Routines::Start(CountFrames(&resumes, &destroyed));
    Routines::Start(StopOther(&victim));
    Step(3);
    // Both resume in frame 1; the victim's frame wait began first, so it counted that frame.
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(RoutineLifetimeTest, StopFromInsideRunsOnToTheNextWaitOnly) {
    std::vector<std::string> events;
    const RoutineHandle handle = Routines::Start(StopSelfAfterFrames(2, &resumes, &destroyed, &events));
    // Two frames more than the routine needs, so a wrong resume after Stop would show up in both
    // the count and the events.
    Step(4);
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(events, std::vector<std::string>{"after Stop"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(RoutineLifetimeTest, AHandleNeverStopsALaterRoutineInTheSameSlot) {
    // The lambda captures nothing, so the coroutine frame does not depend on the closure object.
    auto done = []() -> Routine {
        co_return;
    };
    const RoutineHandle finished = Routines::Start(done());
    EXPECT_FALSE(finished.IsRunning()) << "a routine that never waits ends inside Start";
    const RoutineHandle later = Routines::Start(CountFrames(&resumes, &destroyed));
    // This handle belongs to a routine that has ended. Stopping through it must not touch the
    // newer one, even if that now uses the same place in the scheduler.
    finished.Stop();
    EXPECT_TRUE(later.IsRunning());
    // A default handle refers to no routine: it reports not running, and stopping it does nothing.
    EXPECT_FALSE(RoutineHandle().IsRunning());
    RoutineHandle().Stop();
    Step();
    EXPECT_EQ(resumes, 1);
}

TEST_F(RoutineLifetimeTest, StartOnAnOwnerBeingDestroyedRunsToItsFirstWaitOnly) {
    auto& go = World::CreateGameObject("Leaving");
    World::Destroy(go);
    // The body still runs up to its first wait, which creates the guard. The frame is then freed
    // when the pending destruction is carried out at the end of the next step, without a resume.
    Routines::Start(go, CountFrames(&resumes, &destroyed));
    EXPECT_EQ(destroyed, 0);
    Step();
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(destroyed, 1);
}

Routine RecordFrameAfter(float seconds, std::vector<int>* frames) {
    co_await WaitForSeconds(seconds);
    frames->push_back(Time::FrameCount());
}

TEST_F(RoutineLifetimeTest, ManyStoppedTimeWaitsLeaveTheLiveOnesOnTime) {
    // Enough stopped waits to make the scheduler drop stale ones while live ones are queued.
    std::vector<int> frames;
    for (int i = 0; i < 5000; ++i) {
        if (i % 1000 == 0) {
            // The live waits are started longest first: i = 0 waits 0.5 s, i = 1000 waits 0.4 s,
            // and i = 4000 waits 0.1 s. They must finish by due time, not by start order, which
            // gives frames 6, 12, 18, 24 and 30.
            Routines::Start(RecordFrameAfter(0.1f * static_cast<float>(5 - i / 1000), &frames));
        }
        // Each routine is stopped before its first step, so its frame is freed at once and the
        // destroyed count is 5000 before time moves.
        Routines::Start(WaitSecondsThenCount(1000.0f, &resumes, &destroyed)).Stop();
    }
    EXPECT_EQ(destroyed, 5000);
    StepSeconds(0.5);
    EXPECT_EQ(frames, (std::vector<int>{6, 12, 18, 24, 30}));
}

// --- reset ------------------------------------------------------------------------------------

Routine Child(int* destroyed) {
    FrameGuard guard{destroyed};
    co_await WaitForSecondsRealtime(100.0f);
}

// Adds two guards to the count, its own and the child's, although it is started as one routine.
Routine Parent(int* destroyed) {
    FrameGuard guard{destroyed};
    co_await Child(destroyed);
}

Routine AwaitStream(Observable<int> source, int* destroyed) {
    FrameGuard guard{destroyed};
    // The local holds the subscription, so freeing this frame is what leaves the subject without
    // observers.
    auto first = First(std::move(source));
    co_await first;
}

Routine AwaitForever(int* destroyed) {
    FrameGuard guard{destroyed};
    auto never = [] {
        return false;
    };
    // The condition is never true, so only a stop or a reset can end this wait. Being a local, the
    // wait object lives in the frame while the routine is suspended on it.
    WaitUntil wait(never);
    co_await wait;
}

Routine ResetFromInside(int* destroyed, std::vector<std::string>* events) {
    FrameGuard guard{destroyed};
    co_await WaitNextFrame();
    // Resets the scheduler from within its own tick. As with a self-stop, this frame has to
    // survive until the next wait, so the event below is still recorded.
    RoutineScheduler::Reset();
    events->push_back("after Reset");
    co_await WaitNextFrame();
    events->push_back("resumed after Reset");
}

TEST_F(RoutineLifetimeTest, ResetFreesEverySuspendedFrame) {
    Subject<int> subject;
    auto& go = World::CreateGameObject("Owner");
    // Mixes frame, time, nested, stream, condition and delayed-call waits, some with an owner and
    // some without, so that Reset is checked against each of them.
    std::vector<RoutineHandle> handles{
        Routines::Start(go, CountFrames(&resumes, &destroyed)),
        Routines::Start(WaitSecondsThenCount(5.0f, &resumes, &destroyed)),
        Routines::Start(Parent(&destroyed)),
        Routines::Start(AwaitStream(subject.AsObservable(), &destroyed)),
        Routines::Start(AwaitForever(&destroyed)),
        Routines::DelayCall(go, 1.0f, [this] { ++resumes; }),
    };
    Step();
    // The nested child is not counted on its own: six handles give six active entries.
    EXPECT_EQ(RoutineScheduler::ActiveCount(), handles.size());
    EXPECT_TRUE(subject.HasObservers());

    RoutineScheduler::Reset();
    EXPECT_EQ(destroyed, 6) << "five routines and one child";
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    EXPECT_FALSE(subject.HasObservers());
    for (const RoutineHandle& handle : handles) {
        EXPECT_FALSE(handle.IsRunning());
    }

    // Old handles and the owner's old destroy listener leave new routines alone.
    const int resumesBefore = resumes;
    // The counter already holds the resume from frame 1, so the check below compares with the
    // value saved just before this start.
    const RoutineHandle fresh = Routines::Start(CountFrames(&resumes, &destroyed));
    for (const RoutineHandle& handle : handles) {
        handle.Stop();
    }
    // The owner had routines before the reset. Its destruction now must not reach the fresh
    // routine, which has no owner.
    World::Destroy(go);
    Step(2);
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_EQ(resumes, resumesBefore + 2);
}

TEST_F(RoutineLifetimeTest, ResetFromInsideARoutineFreesItAtItsNextWait) {
    std::vector<std::string> events;
    Routines::Start(ResetFromInside(&destroyed, &events));
    Routines::Start(CountFrames(&resumes, &destroyed));
    Step(3);
    EXPECT_EQ(events, std::vector<std::string>{"after Reset"});
    // One frame belongs to the routine that called Reset and one to the counter that was suspended
    // beside it.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

} // namespace
} // namespace Engine
