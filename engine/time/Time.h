#pragma once
// The clock. Game time is scaled by TimeScale(); unscaled time ignores the scale. Headless runs
// feed a fixed 1/60 s per frame, so every wait lands on an exact frame.
//
// Inside FixedUpdate (and the physics step) DeltaTime() is the fixed step and GameTime() is the
// fixed clock, which trails the frame clock by less than one step.

#include <chrono>

namespace Engine {

class Time {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;

    [[nodiscard]] static double GameTime();
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static double UnscaledTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    // Real seconds since start-up, unaffected by the scale and by pauses of the game clock.
    [[nodiscard]] static double RealtimeSinceStartup();
    [[nodiscard]] static int FrameCount();
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale); // negative values are clamped to 0
    [[nodiscard]] static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    [[nodiscard]] static double FixedTime();
    [[nodiscard]] static bool InFixedStep();
    // Longest frame the clock accepts; a longer frame (a hitch, a breakpoint) is clamped so that
    // physics does not spiral.
    [[nodiscard]] static float MaximumDeltaTime();

    // The UTC clock: starts at SetUtcStart (the --now option) or the system clock at start-up,
    // and runs with unscaled game time.
    using UtcTimePoint = std::chrono::system_clock::time_point;
    [[nodiscard]] static UtcTimePoint UtcNow();
    static void SetUtcStart(UtcTimePoint start);

    // Driven by the frame loop.
    static void BeginFrame(double unscaledDeltaTime);
    // A frame while the application is paused: real (unscaled) time and the frame count go on,
    // game time and the fixed-step accumulator stand still (DeltaTime() is 0).
    static void BeginFrozenFrame(double unscaledDeltaTime);
    // True while fixed steps remain for this frame; each call consumes one.
    static bool NextFixedStep();
    static void EndFixedSteps();

    static void Reset();
};

} // namespace Engine
