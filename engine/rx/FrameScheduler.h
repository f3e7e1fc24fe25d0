#pragma once
// FrameScheduler: the clock of every frame-based stream (EveryUpdate, EveryValueChanged,
// DelayFrame, ObserveOnNextFrame, ThrottleFrame, NextFrame).
//
// The frame loop calls Tick() once per frame, after routines (step 4 of a frame). Tests drive
// frames by calling Tick() directly.
//
// Frames are counted the way game code sees them. During Tick number k the current frame is k;
// between Tick k and Tick k+1 the game is running the Update of frame k+1, so the current frame
// is k+1. Work posted for "n frames later" runs at the Tick of frame CurrentFrame() + n:
//   - posted from a Tick (a per-frame source, a delayed callback): n Ticks later;
//   - posted from Update or from test code between Ticks: at the (n+1)-th Tick call, because
//     the next Tick still belongs to the frame the work was posted in.
// Work posted during a Tick never runs in that same Tick.
//
// Inside a Tick, per-frame work runs first (in the order it was added), then the posted work
// due this frame (in posting order). So a value a per-frame source emits in frame k is seen by
// anything due in frame k, e.g. a ThrottleFrame that is waiting for the values to settle.
//
// An exception thrown by any of this work is logged at error level; the rest still runs.

#include <cstdint>
#include <functional>

namespace Engine {

class FrameScheduler {
public:
    static void Tick();
    // Drops all pending and per-frame work and restarts the frame count (tests, world reset).
    // Safe inside a Tick: the rest of that Tick is skipped.
    static void Reset();

    // See the header comment; 1 before the first Tick (the first frame's Update).
    [[nodiscard]] static std::uint64_t CurrentFrame();
    [[nodiscard]] static bool IsTicking();

    // Runs `work` once, at the Tick of frame CurrentFrame() + frames (frames < 0 counts as 0;
    // 0 from Update means "this frame's Tick", 0 from a Tick means the next one).
    static void Post(std::function<void()> work, int frames = 1);
    // Runs `work` at every Tick from the next one on, until it returns false.
    static void AddPerFrame(std::function<bool()> work);
};

} // namespace Engine
