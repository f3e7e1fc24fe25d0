/*
 * Runs scenario steps as a small state machine that moves on with each Tick and plays the user by
 * injecting pointer samples. Tick runs steps within one frame until one reports that it is not
 * done, and Run picks the behaviour from the step's variant type. The handlers share frame_,
 * startTime_, arrived_ and point_, which describe the current step only. A handler that fails
 * records a message through Fail and returns false, after which Tick ends the run.
 */
#include "ScenarioRunner.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace Velmora::App {
namespace {

using Engine::Input;
using Engine::Vector2;

// Frame times are floats; a sum of them may land a hair short of a round number of seconds.
constexpr double TimeTolerance = 1e-6;

constexpr float ReferenceWidth = 1080.0f;
constexpr float ReferenceHeight = 1920.0f;

// Merges one lambda per step type into a single visitor for std::visit. There is no catch-all
// lambda, so a new alternative in StepAction fails to compile until Run handles it.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Stream formatting drops trailing zeros: 2.5 gives "2.5 s", where std::to_string would give
// 2.500000.
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

} // namespace

// Each axis is scaled on its own, so the reference centre (540, 960) becomes (270, 480) on a 540 x
// 960 screen, and a screen of another shape stretches the two axes differently.
Vector2 ReferenceToScreen(Vector2 reference) {
    return {reference.x * static_cast<float>(Engine::Screen::Width()) / ReferenceWidth,
            reference.y * static_cast<float>(Engine::Screen::Height()) / ReferenceHeight};
}

ScenarioRunner::ScenarioRunner(std::vector<ScenarioStep> steps) : steps_(std::move(steps)) {
    // An empty script is finished from the start, which keeps Tick from indexing steps_ at all.
    finished_ = steps_.empty();
}

void ScenarioRunner::Tick() {
    while (!finished_ && !failure_) {
        const ScenarioStep& step = steps_[index_];
        // point_ is not reset here; tap_object, its only user, writes it on frame 0 before reading
        // it.
        if (!started_) {
            started_ = true;
            frame_ = 0;
            startTime_ = Engine::Time::UnscaledTime();
            arrived_ = false;
        }
        const bool done = Run(step);
        // Tested before `done`, because a failed step also returns false and would otherwise look
        // like one that is still running.
        if (failure_) {
            finished_ = true;
            return;
        }
        if (!done) {
            ++frame_;
            return;
        }
        // Makes the next pass of the loop set up a fresh frame count and start time for the
        // following step, still in this frame.
        started_ = false;
        ++index_;
        // A quit step ends the run even when steps follow it. `step` still refers to the step just
        // run, although index_ has moved on.
        finished_ = index_ >= steps_.size() || std::holds_alternative<Steps::Quit>(step.action);
    }
}

// The tolerance makes a sum such as 1.9999999 satisfy a wait of 2. It adds a little to every
// reading, so the result suits "at least" tests, not exact ones.
double ScenarioRunner::Elapsed() const {
    return Engine::Time::UnscaledTime() - startTime_ + TimeTolerance;
}

// Only records the message; the handler must still return false, and Tick then stops.
void ScenarioRunner::Fail(const ScenarioStep& step, const std::string& problem) {
    failure_ = StepLabel(step) + ": " + problem;
}

// Relies on Tick raising frame_ after the unfinished first frame. A tap that follows directly
// injects its press in the same frame as this release, after it.
bool ScenarioRunner::PressAndRelease(Vector2 screenPoint) {
    if (frame_ == 0) {
        Input::InjectPointer(screenPoint, true);
        return false;
    }
    Input::InjectPointer(screenPoint, false);
    return true;
}

bool ScenarioRunner::Run(const ScenarioStep& step) {
    return std::visit(
        Overloaded{
            [&](const Steps::Wait& s) { return Elapsed() >= s.seconds; },
            [&](const Steps::WaitScene& s) {
                // Checked before the timeout, so a scene that becomes active on the very frame the
                // time runs out still counts.
                if (Engine::SceneManager::ActiveSceneName() == s.scene) {
                    return true;
                }
                if (Elapsed() >= s.timeout) {
                    Fail(step, "scene \"" + s.scene + "\" not active after " + Seconds(s.timeout) +
                                   " (active scene: \"" + Engine::SceneManager::ActiveSceneName() + "\")");
                }
                return false;
            },
            [&](const Steps::Tap& s) { return PressAndRelease(ReferenceToScreen(s.at)); },
            [&](const Steps::TapObject& s) {
                // The object is looked up on the first frame only. The release goes to the stored
                // point, even if the object has moved or gone since.
                if (frame_ == 0) {
                    Engine::GameObject* object = Engine::World::Find(s.path);
                    if (object == nullptr) {
                        Fail(step, "no active object \"" + s.path + "\"");
                        return false;
                    }
                    const auto point = Engine::ScreenPoints::Resolve(*object);
                    if (!point) {
                        Fail(step, "object \"" + s.path + "\" has no position on the screen");
                        return false;
                    }
                    point_ = *point;
                }
                return PressAndRelease(point_);
            },
            [&](const Steps::Drag& s) {
                const Vector2 from = ReferenceToScreen(s.from);
                const Vector2 to = ReferenceToScreen(s.to);
                if (frame_ == 0) {
                    Input::InjectPointer(from, true);
                    return false;
                }
                // Tested before arrived_ is updated below, so the pointer spends one frame pressed
                // at `to` before it is released there.
                if (arrived_) {
                    Input::InjectPointer(to, false);
                    return true;
                }
                // A duration of 0 skips the division and jumps to the end: press, move and release
                // take three frames. Otherwise, 0.25 s into a 1 s drag from x 100 to x 500 the
                // pointer is at about x 200.
                const double fraction = s.seconds <= 0 ? 1.0 : std::min(1.0, Elapsed() / s.seconds);
                arrived_ = fraction >= 1.0;
                Input::InjectPointer(arrived_ ? to : from + (to - from) * static_cast<float>(fraction), true);
                return false;
            },
            [&](const Steps::Hold& s) {
                const Vector2 at = ReferenceToScreen(s.at);
                // No return after the press: a hold of 0 seconds also passes the test below and is
                // released in the same frame.
                if (frame_ == 0) {
                    Input::InjectPointer(at, true);
                }
                if (Elapsed() >= s.seconds) {
                    Input::InjectPointer(at, false);
                    return true;
                }
                return false;
            },
            [&](const Steps::Pause& s) {
                Engine::Application::SetPaused(s.paused);
                return true;
            },
            [&](const Steps::Quit&) {
                Engine::Application::Quit();
                return true;
            },
        },
        step.action);
}

} // namespace Velmora::App
