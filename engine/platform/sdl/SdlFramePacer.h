#pragma once
// Paces the window build: each call to NextFrame sleeps until the frame's target start and
// returns the measured time since the previous frame, clamped so that a stall (a dragged window,
// a breakpoint) enters the game as at most MaxFrameTime.
//
//   SdlFramePacer pacer;
//   while (running) FrameLoop::Step(pacer.NextFrame());
//
// The target follows Application::TargetFrameRate() (60 when it is not positive); vsync is off,
// so sleeping is what keeps the pace. While the application is paused the loop idles, waiting
// for the platform's next event.

namespace Engine {

class SdlFramePacer {
public:
    static constexpr int DefaultFrameRate = 60;
    static constexpr float MaxFrameTime = 0.1f;
    // While the application is paused a frame waits for an event up to this long.
    static constexpr int PausedWaitMilliseconds = 250;

    SdlFramePacer();
    // Seconds since the previous frame (the target frame time on the first call).
    [[nodiscard]] float NextFrame();

private:
    unsigned long long last_ = 0;     // performance counter at the previous frame's start
    unsigned long long deadline_ = 0; // when the previous frame was due
    bool first_ = true;
};

} // namespace Engine
