#pragma once
// One frame of the game, in a fixed order:
//   1. platform events and input, then the AfterInput hooks (pointer events of the interface)
//   2. fixed steps of 0.02 s game time (as many as have accumulated): FixedUpdate, then the
//      physics step and its trigger and collision callbacks
//   3. Start for new components, then Update
//   4. routines and per-frame stream operators resume
//   5. tweens advance
//   6. LateUpdate
//   7. end of frame: deferred destruction, then a requested scene load
//   8. render (window build only)
// Modules that the core does not know (physics, renderer, platform backends) attach to a phase
// with AddHook. While Application::IsPaused() a frame is frozen: only the clock's real time, the
// Input hooks, the input sampling and the Render hooks run; the game resumes where it stopped.

#include <functional>

namespace Engine {

// AfterInput runs once the frame's input is sampled, before any Start or FixedUpdate: pointer
// events reach their handlers there, so components see this frame's clicks in their Update.
enum class FramePhase { Input, AfterInput, FixedStep, AfterUpdate, EndOfFrame, Render };

class FrameLoop {
public:
    static constexpr double HeadlessFrameTime = 1.0 / 60.0;

    // Runs one frame with the given unscaled frame time in seconds.
    static void Step(double unscaledDeltaTime = HeadlessFrameTime);

    // Hooks of a phase run in the order added. The id removes the hook.
    [[nodiscard]] static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);

    // Puts every engine service back to its start-up state (tests, a new world).
    static void ResetAll();

    // A module outside the core (physics, animation, renderer, SDK stand-ins) registers its reset
    // once, on first use; ResetAll calls every registered reset after the world is torn down, so
    // the module sees no live components. Registrations survive ResetAll, hooks do not: a module
    // re-adds its hooks on next use.
    static void RegisterReset(std::function<void()> reset);
};

} // namespace Engine
