// When each kind of wait resumes, counted in frames of the headless loop (1/60 s).

#include "tests/support/engine/EngineTest.h"

#include "engine/async/Routines.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;

// Frame counts here start at 0, so -1 cannot be mistaken for a frame, and 0 stays free to mean
// that the wait ended before any step.
constexpr int NotYet = -1;

enum class Kind { Seconds, Realtime, Frames, Until, While };

// Waits once and writes the frame in which it resumed.
Routine WaitThenRecord(Kind kind, float amount, int* resumedAt) {
    // The amount means seconds for the first two kinds and frames for the rest. For 0.5 seconds
    // this gives 0, which those two branches do not read.
    const int frame = static_cast<int>(amount);
    auto reached = [frame] {
        return Time::FrameCount() >= frame;
    };
    // The exact opposite of reached, so Until and While with the same amount must resume in the
    // same frame.
    auto before = [frame] {
        return Time::FrameCount() < frame;
    };
    switch (kind) {
    case Kind::Seconds:
        co_await WaitForSeconds(amount);
        break;
    case Kind::Realtime:
        co_await WaitForSecondsRealtime(amount);
        break;
    case Kind::Frames:
        co_await WaitFrames(frame);
        break;
    // The braces give wait its own scope; without them the jump to the next case would cross its
    // initialisation, which C++ rejects. As a named local it lives in the coroutine frame while
    // the routine is suspended.
    case Kind::Until: {
        WaitUntil wait(reached);
        co_await wait;
        break;
    }
    case Kind::While: {
        WaitWhile wait(before);
        co_await wait;
        break;
    }
    }
    *resumedAt = Time::FrameCount();
}

struct WaitCase {
    const char* name;
    float timeScale;
    // A plain function pointer, so the lambdas in the table capture nothing and get the result
    // pointer and the owner as arguments. Only the rows with an owned delayed call use the owner.
    void (*start)(int* resumedAt, Object& owner);
    int expectedFrame; // NotYet: still waiting after 120 frames; 0: done inside Start
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

// Expected frames follow from the 1/60 s step. Half a second of game time takes 30 frames at scale
// 1; at scale 0.5 each frame adds only 1/120 s, so it takes 60; at scale 0 it is never reached.
// Realtime rows ignore the scale and stay at 30.
const WaitCase WaitCases[] = {
    {"GameSeconds", 1.0f, [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Seconds, 0.5f, at)); },
     30},
    {"GameSecondsAtHalfScale", 0.5f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Seconds, 0.5f, at)); }, 60},
    {"GameSecondsAtZeroScale", 0.0f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Seconds, 0.5f, at)); }, NotYet},
    {"ZeroSecondsTakesTheNextTick", 1.0f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Seconds, 0.0f, at)); }, 1},
    {"RealtimeAtHalfScale", 0.5f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Realtime, 0.5f, at)); }, 30},
    {"RealtimeAtZeroScale", 0.0f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Realtime, 0.5f, at)); }, 30},
    {"NextFrame", 1.0f, [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Frames, 1, at)); }, 1},
    {"ThreeFrames", 1.0f, [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Frames, 3, at)); }, 3},
    {"ZeroFramesDoesNotWait", 1.0f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Frames, 0, at)); }, 0},
    {"UntilPolledPerTick", 1.0f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Until, 5, at)); }, 5},
    {"UntilAlreadyTrueDoesNotWait", 1.0f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::Until, 0, at)); }, 0},
    {"WhilePolledPerTick", 1.0f,
     [](int* at, Object&) { Routines::Start(WaitThenRecord(Kind::While, 5, at)); }, 5},
    {"DelayCall", 0.5f,
     [](int* at, Object& owner) { Routines::DelayCall(owner, 0.5f, [at] { *at = Time::FrameCount(); }); },
     60},
    {"DelayCallRealtime", 0.5f,
     [](int* at, Object& owner) {
         // Same delay and scale as the row before, but measured in real time: 30 frames instead of
         // 60.
         Routines::DelayCallRealtime(owner, 0.5f, [at] { *at = Time::FrameCount(); });
     },
     30},
    {"UnownedDelayCall", 1.0f,
     [](int* at, Object&) { Routines::DelayCall(0.25f, [at] { *at = Time::FrameCount(); }); }, 15},
};

class RoutineWaitTest : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    // Set before the wait starts, so the whole wait runs under one scale.
    Time::SetTimeScale(c.timeScale);
    auto& owner = World::CreateGameObject("Owner");
    int resumedAt = NotYet;
    c.start(&resumedAt, owner);
    // No frame is stepped here: the routine must have run to its end inside start, leaving the
    // frame count at 0 and nothing in the scheduler.
    if (c.expectedFrame == 0) {
        EXPECT_EQ(resumedAt, 0);
        EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
        return;
    }
    // Stops one frame short of the expected one, so a wait due in frame 30 is checked after 29
    // steps and again after the 30th. This catches both early and late resumption.
    const int frames = c.expectedFrame == NotYet ? 120 : c.expectedFrame - 1;
    Step(frames);
    EXPECT_EQ(resumedAt, NotYet) << "resumed early";
    // Tells a routine that is still waiting from one that was dropped or ended without writing its
    // result.
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 1u);
    if (c.expectedFrame != NotYet) {
        Step();
        EXPECT_EQ(resumedAt, c.expectedFrame);
        EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    }
}

// The generator puts the case name into the test name in place of an index, so names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest, ::testing::ValuesIn(WaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the tick ---------------------------------------------------------------------------------

class RoutineTickTest : public EngineTest {};

// Lets components, which the world creates, reach the vector of the running test. It must be set
// before the first Step, since Update writes through it unchecked.
std::vector<std::string>* gPhases = nullptr;

class PhaseRecorder : public Component {
public:
    void Update() override {
        gPhases->push_back("Update");
        if (Time::FrameCount() == 2) {
            // From Update: a zero wait is due in this frame's tick, a frame wait in the next.
            Routines::Start(*this, Record(Kind::Seconds, 0.0f, "zero-seconds"));
            // Started in the same Update as the zero wait, yet due one frame later: the tick of
            // frame 2 does not count as the awaited frame.
            Routines::Start(*this, Record(Kind::Frames, 1, "next-frame"));
        }
    }
    void LateUpdate() override { gPhases->push_back("LateUpdate"); }

    // Static, so the coroutine keeps no pointer to the component. The label is taken by value
    // because a reference to the caller's temporary string would dangle after the first
    // suspension.
    static Routine Record(Kind kind, float amount, std::string label) {
        if (kind == Kind::Seconds) {
            co_await WaitForSeconds(amount);
        } else {
            co_await WaitFrames(static_cast<int>(amount));
        }
        gPhases->push_back(label + "@" + std::to_string(Time::FrameCount()));
    }
};

TEST_F(RoutineTickTest, RoutinesResumeBetweenUpdateAndLateUpdate) {
    std::vector<std::string> phases;
    gPhases = &phases;
    World::CreateGameObject("Recorder").AddComponent<PhaseRecorder>();
    Step(3);
    gPhases = nullptr;
    EXPECT_EQ(phases, (std::vector<std::string>{"Update", "LateUpdate", "Update", "zero-seconds@2",
                                                "LateUpdate", "Update", "next-frame@3", "LateUpdate"}));
}

// Never finishes. If a zero wait could resume within the tick that began it, this loop would not
// leave the first tick; instead it counts one per frame.
Routine CountZeroWaits(int* count) {
    for (;;) {
        co_await WaitForSeconds(0.0f);
        ++*count;
    }
}

Routine StartDuringTick(int* inner, int* startedAt) {
    co_await WaitNextFrame();
    *startedAt = Time::FrameCount();
    // Runs inside the tick of frame 1, so the new routine joins the scheduler while it is resuming
    // others.
    Routines::Start(WaitThenRecord(Kind::Seconds, 0.0f, inner));
}

// The predicate fails when first checked at the co_await and holds from then on.
Routine PollBegunDuringTick(int* resumedAt) {
    co_await WaitNextFrame();
    // The count lives in the closure: the first call gives 1 > 1, false, and the second 2 > 1,
    // true. The result therefore shows in which frame the second check took place.
    auto secondCallHolds = [calls = 0]() mutable {
        return ++calls > 1;
    };
    WaitUntil wait(secondCallHolds);
    co_await wait;
    *resumedAt = Time::FrameCount();
}

TEST_F(RoutineTickTest, WorkBegunDuringATickWaitsForTheNextTick) {
    int polled = NotYet;
    Routines::Start(PollBegunDuringTick(&polled));
    int zeroWaits = 0;
    Routines::Start(CountZeroWaits(&zeroWaits));
    int inner = NotYet;
    int startedAt = NotYet;
    Routines::Start(StartDuringTick(&inner, &startedAt));

    Step(3);
    EXPECT_EQ(zeroWaits, 3) << "a zero wait begun in a tick must not loop inside that tick";
    EXPECT_EQ(startedAt, 1);
    EXPECT_EQ(inner, 2) << "a routine started in the tick of frame 1 resumes in frame 2";
    EXPECT_EQ(polled, 2) << "a predicate wait begun in the tick of frame 1 is first polled in frame 2";
}

TEST_F(RoutineTickTest, PredicateExceptionIsThrownInsideTheRoutine) {
    std::string caught;
    // The result pointer is a parameter, not a capture: parameters are copied into the coroutine
    // frame, while captures stay in the closure object.
    auto body = [](std::string* out) -> Routine {
        // False when checked in frames 0 and 1, then throws when polled in frame 2.
        auto failing = [] {
            if (Time::FrameCount() == 2) {
                throw std::runtime_error("sensor broke");
            }
            return false;
        };
        // The poll happens in the scheduler, but the exception comes out of the co_await, so the
        // routine's own handler can catch it.
        try {
            WaitUntil wait(failing);
            co_await wait;
        } catch (const std::exception& e) {
            *out = std::string(e.what()) + "@" + std::to_string(Time::FrameCount());
        }
    };
    Routines::Start(body(&caught));
    Step(2);
    EXPECT_EQ(caught, "sensor broke@2");
    // Having handled the exception, the routine ends normally and is not reported as failed.
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    EXPECT_FALSE(LoggedErrorContaining("Routine failed"));
}

} // namespace
} // namespace Engine
