#pragma once
// Plays a scenario's steps, driven once per frame from a FrameLoop Input hook, before the frame's
// input is applied: samples it injects show in the same frame.
//
// Each frame the current step runs; a step that completes lets the next one start in the same
// frame, so {"wait": 2} followed by a tap presses exactly 2 s after the wait began. Timing:
//   - wait, hold, drag and the wait_scene timeout count the game clock without its time scale
//     (Time::UnscaledTime), so a game that sets the time scale to 0 cannot stall a script;
//   - tap / tap_object: pointer down on the step's first frame, up on the next;
//   - hold: down on the first frame, up on the first frame at least `seconds` later;
//   - drag: down at `from` on the first frame, then each frame moves along the line, reaching
//     `to` `seconds` after the press; up at `to` on the frame after that;
//   - wait_scene: done on the first frame whose active scene has the name (loads happen at the
//     end of a frame, so that is the frame after the load); fails when `timeout` passes first;
//   - pause: Application::SetPaused; quit: Application::Quit, and no further step runs.
// A run-time failure (timeout, object not found or not on screen) stops the runner; Failure()
// names the step.

#include "app/Scenario.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::App {

class ScenarioRunner {
public:
    explicit ScenarioRunner(std::vector<ScenarioStep> steps);

    // One frame's worth of steps.
    void Tick();

    // Every step has completed, or a quit step ran.
    [[nodiscard]] bool Finished() const { return finished_; }
    [[nodiscard]] const std::optional<std::string>& Failure() const { return failure_; }

private:
    // True when the step completed on this frame.
    bool Run(const ScenarioStep& step);
    bool PressAndRelease(Engine::Vector2 screenPoint);
    [[nodiscard]] double Elapsed() const;
    void Fail(const ScenarioStep& step, const std::string& problem);

    std::vector<ScenarioStep> steps_;
    std::size_t index_ = 0;
    bool finished_ = false;
    std::optional<std::string> failure_;
    // State of the current step.
    bool started_ = false;
    int frame_ = 0; // frames since the step began (0 on its first frame)
    double startTime_ = 0;
    bool arrived_ = false;
    Engine::Vector2 point_{0.0f};
};

// Reference space (1080 x 1920, origin bottom-left) to screen pixels at the current screen size.
[[nodiscard]] Engine::Vector2 ReferenceToScreen(Engine::Vector2 reference);

} // namespace Velmora::App
