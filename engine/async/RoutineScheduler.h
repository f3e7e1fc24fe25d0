#pragma once
// RoutineScheduler: resumes the routines whose waits are due. The frame loop calls Tick() once
// per frame, after Update (step 4) and before the per-frame stream operators.
//
// Inside a tick, routines resume in this order: frame waits (in the order they began), game-time
// waits and then real-time waits (earliest due first, ties in the order they began), routines
// woken by a stream (First), then predicate waits (polled last, so they see what the others did
// this frame). Work that begins during a tick is never resumed in that same tick.
//
// Cost: a frame with nothing due is O(1) for time waits (two min-heaps) and frame waits that are
// not due are only walked over; predicate waits are polled every tick.

#include <cstddef>

namespace Engine {

class RoutineScheduler {
public:
    static void Tick();
    // Stops every routine and frees its coroutine frame (tests, world reset). Safe inside a tick
    // and from inside a routine: a routine that is running right now is freed at its next
    // suspension. Handles taken before the reset never refer to a routine started after it.
    static void Reset();

    // Routines started and neither finished nor stopped.
    [[nodiscard]] static std::size_t ActiveCount();
};

} // namespace Engine
