/*
 * Delayed callbacks built on one small coroutine: each overload picks a clock and hands the
 * coroutine to Start, which runs it up to its wait; a scheduler tick then calls the action.
 */
#include "Routines.h"

#include <utility>

namespace Engine {
namespace {

// Parameters by value: the frame keeps its own copies.
Routine DelayedCall(float seconds, bool realtime, std::function<void()> action) {
    // Both waits suspend even for zero or negative seconds, so the action never runs inside the
    // DelayCall itself.
    if (realtime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    action();
}

} // namespace

RoutineHandle Routines::DelayCall(Object& owner, float seconds, std::function<void()> action) {
    return Start(owner, DelayedCall(seconds, false, std::move(action)));
}

RoutineHandle Routines::DelayCallRealtime(Object& owner, float seconds, std::function<void()> action) {
    return Start(owner, DelayedCall(seconds, true, std::move(action)));
}

// No owner ends this one, so whatever the action captures must outlive the wait or the handle be
// stopped first.
RoutineHandle Routines::DelayCall(float seconds, std::function<void()> action) {
    return Start(DelayedCall(seconds, false, std::move(action)));
}

RoutineHandle Routines::DelayCallRealtime(float seconds, std::function<void()> action) {
    return Start(DelayedCall(seconds, true, std::move(action)));
}

} // namespace Engine
