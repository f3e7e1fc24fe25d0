#pragma once
// What a routine can wait on. Every wait is checked in RoutineScheduler::Tick, once per frame
// (step 4, after Update); a routine resumes inside that tick.
//
//   co_await WaitForSeconds(1.5f);          // game time: scaled, stands still at a time scale of 0
//   co_await WaitForSecondsRealtime(1.5f);  // unscaled time
//   co_await WaitNextFrame();               // the next frame's tick
//   co_await WaitFrames(3);                 // the tick three frames from now
//   auto doorOpen = [this] { return door_->IsOpen(); };
//   co_await WaitUntil(doorOpen);
//   auto playing = [this] { return animator_->IsPlaying(); };
//   co_await WaitWhile(playing);
//
// A time wait begun at game time t0 for s seconds resumes in the first tick with
// GameTime() >= t0 + s (within 1e-6 s, so 30 frames of 1/60 s make exactly 0.5 s); begun from
// Update with s <= 0 it resumes in that same frame's tick. Frame waits count Time::FrameCount():
// begun in frame k (its Update, its tick, or between frames after it) they resume in the tick of
// frame k + n. Nothing begun during a tick resumes in that same tick, so `for (;;) co_await
// WaitForSeconds(0);` runs once per frame.
//
// WaitUntil and WaitWhile check their predicate at once (no wait if it already holds) and then
// once per tick. An exception from the predicate is thrown inside the routine at the co_await.
//
// Every await_suspend here is kept out of line on purpose: clang 14 at -O2 and above crashes
// while splitting a coroutine whose branches each await an inlined awaiter (an if/else, a switch,
// a loop on a global condition). Keep it that way in any new awaitable.
//
// Awaitables are used in place or named and awaited once; they are neither copied nor reused.
// As everywhere in the codebase, build a lambda in a statement of its own, never inside the
// co_await expression.

#include "engine/async/Routine.h"
#include "engine/async/detail/RoutineHooks.h"

#include <functional>
#include <utility>

namespace Engine {

class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    WaitForSeconds(const WaitForSeconds&) = delete;
    WaitForSeconds& operator=(const WaitForSeconds&) = delete;

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    [[gnu::noinline]] void await_suspend(RoutineDetail::PromiseHandle self) const noexcept {
        RoutineDetail::WaitGameTime(self, seconds_);
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    WaitForSecondsRealtime(const WaitForSecondsRealtime&) = delete;
    WaitForSecondsRealtime& operator=(const WaitForSecondsRealtime&) = delete;

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    [[gnu::noinline]] void await_suspend(RoutineDetail::PromiseHandle self) const noexcept {
        RoutineDetail::WaitRealTime(self, seconds_);
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// frames <= 0 does not wait.
class WaitFrames {
public:
    explicit WaitFrames(int frames) : frames_(frames) {}
    WaitFrames(const WaitFrames&) = delete;
    WaitFrames& operator=(const WaitFrames&) = delete;

    [[nodiscard]] bool await_ready() const noexcept { return frames_ <= 0; }
    [[gnu::noinline]] void await_suspend(RoutineDetail::PromiseHandle self) const noexcept {
        RoutineDetail::WaitFrames(self, frames_);
    }
    void await_resume() const noexcept {}

private:
    int frames_;
};

// The tick of the next frame. (Not `NextFrame`: that name is the stream source in engine/rx.)
[[nodiscard]] inline WaitFrames WaitNextFrame() {
    return WaitFrames(1);
}

namespace RoutineDetail {

class PollAwaiter {
public:
    PollAwaiter(const PollAwaiter&) = delete;
    PollAwaiter& operator=(const PollAwaiter&) = delete;

    [[nodiscard]] bool await_ready() const { return state_.predicate() == state_.resumeWhen; }
    [[gnu::noinline]] void await_suspend(PromiseHandle self) noexcept { WaitPoll(self, state_); }
    void await_resume() const {
        if (state_.error) {
            std::rethrow_exception(state_.error);
        }
    }

protected:
    PollAwaiter(std::function<bool()> predicate, bool resumeWhen)
        : state_{std::move(predicate), resumeWhen, {}} {}

private:
    PollState state_;
};

} // namespace RoutineDetail

class WaitUntil : public RoutineDetail::PollAwaiter {
public:
    explicit WaitUntil(std::function<bool()> predicate) : PollAwaiter(std::move(predicate), true) {}
};

class WaitWhile : public RoutineDetail::PollAwaiter {
public:
    explicit WaitWhile(std::function<bool()> predicate) : PollAwaiter(std::move(predicate), false) {}
};

} // namespace Engine
