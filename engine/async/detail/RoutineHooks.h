#pragma once
// What the awaitables and the promise need from the scheduler (RoutineScheduler.cpp). Not for
// game code: use the awaitables in Waits.h and First.h.
//
// Every started routine is a task: a slot in the scheduler's table that owns the root coroutine
// frame. A routine awaited by another (a child) belongs to the task of its parent. The
// coroutine that is suspended on a wait is the task's leaf; each suspension gets a fresh wait id,
// and a registration whose id no longer matches its task is stale and is skipped. That is how a
// stopped routine is never resumed: stopping clears the id, and registrations are dropped lazily.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine::RoutineDetail {

struct Promise;
using PromiseHandle = std::coroutine_handle<Promise>;

// Identifies one suspension of one task. A default token never wakes anything.
struct WaitToken {
    std::uint64_t wait = 0;
    std::uint32_t task = 0;
    explicit operator bool() const { return wait != 0; }
};

// Polled once per tick; owned by the awaiter in the coroutine frame.
struct PollState {
    std::function<bool()> predicate;
    bool resumeWhen = true;   // WaitUntil: resume when the predicate returns true; WaitWhile: false
    std::exception_ptr error; // thrown by the predicate; rethrown inside the routine
};

// True once the task has been asked to stop while it runs: its code goes on only up to its next
// suspension, which then registers nothing.
[[nodiscard]] bool IsStopping(std::uint32_t task) noexcept;
// The root coroutine of a task reached its end (normally or by an exception).
void RootFinished(std::uint32_t task) noexcept;
// An exception left the root coroutine of a task.
void RootFailed(std::uint32_t task, std::exception_ptr error) noexcept;

// Suspends `leaf` until the tick at which the clock reaches now + seconds.
void WaitGameTime(PromiseHandle leaf, double seconds) noexcept;
void WaitRealTime(PromiseHandle leaf, double seconds) noexcept;
// Suspends `leaf` until the tick of frame Time::FrameCount() + frames (frames >= 1).
void WaitFrames(PromiseHandle leaf, int frames) noexcept;
// Suspends `leaf` and polls `state` at every tick from the next one on.
void WaitPoll(PromiseHandle leaf, PollState& state) noexcept;
// Suspends `leaf` until Signal(token) is called; it then resumes at the next tick that begins
// after the signal.
[[nodiscard]] WaitToken WaitSignal(PromiseHandle leaf) noexcept;
void Signal(WaitToken token) noexcept;

} // namespace Engine::RoutineDetail
