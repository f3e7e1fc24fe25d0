#include "FrameLoop.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Trace.h"
#include "engine/resources/Resources.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

#include <exception>
#include <map>
#include <utility>
#include <vector>

namespace Engine {
namespace {
struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
};
struct LoopState {
    std::vector<Hook> hooks;
    int nextId = 1;
};
LoopState& L() {
    static LoopState state;
    return state;
}

void RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<Hook> hooks;
    for (auto& h : L().hooks) {
        if (h.phase == phase) {
            hooks.push_back(h);
        }
    }
    for (auto& h : hooks) {
        try {
            h.run();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a frame hook: ") + e.what());
        }
    }
}

// While the application is paused (sent to the background) the game is frozen: real time runs
// on and the platform and scripts keep their Input hooks (so a resume is heard and a scenario
// can wait through the pause), but game time, fixed steps and physics, Start and Update,
// pointer events, routines and delayed calls (the ads stand-in's countdown among them), stream
// operators, tweens, LateUpdate, destruction and scene loads wait, and go on where they stopped.
void StepFrozen(double unscaledDeltaTime) {
    Time::BeginFrozenFrame(unscaledDeltaTime);
    RunHooks(FramePhase::Input);
    Input::BeginFrame(); // input that arrives while paused is dropped, not replayed on resume
    RunHooks(FramePhase::Render);
}
} // namespace

void FrameLoop::Step(double unscaledDeltaTime) {
    if (Application::IsPaused()) {
        StepFrozen(unscaledDeltaTime);
        return;
    }
    Time::BeginFrame(unscaledDeltaTime);
    RunHooks(FramePhase::Input); // backends poll their events and queue input samples
    Input::BeginFrame();
    RunHooks(FramePhase::AfterInput);

    World::RunStarts();
    while (Time::NextFixedStep()) {
        World::RunFixedUpdate();
        RunHooks(FramePhase::FixedStep);
    }
    Time::EndFixedSteps();

    World::RunStarts();
    World::RunUpdate();

    RunHooks(FramePhase::AfterUpdate);
    RoutineScheduler::Tick();
    FrameScheduler::Tick();
    TweenManager::Tick();

    World::RunLateUpdate();

    World::ProcessDestroyed();
    SceneManager::ProcessPendingLoad();
    RunHooks(FramePhase::EndOfFrame);

    RunHooks(FramePhase::Render);
}

int FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = L().nextId++;
    L().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void FrameLoop::RemoveHook(int id) {
    std::erase_if(L().hooks, [id](const Hook& h) { return h.id == id; });
}

namespace {
std::vector<std::function<void()>>& ModuleResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void FrameLoop::RegisterReset(std::function<void()> reset) {
    ModuleResets().push_back(std::move(reset));
}

void FrameLoop::ResetAll() {
    World::Reset();
    for (const auto& reset : ModuleResets())
        reset();
    RoutineScheduler::Reset();
    SceneManager::Reset();
    Prefabs::Reset();
    Layers::Reset();
    FrameScheduler::Reset();
    TweenManager::Reset();
    Time::Reset();
    Input::Reset();
    Random::Reset();
    Application::Reset();
    Screen::Reset();
    Resources::Reset();
    Sdk::Reset();
    // The trace reinstalls its log sink on reset, so the log goes first.
    Log::Reset();
    Trace::Reset();
    L() = LoopState{};
}

} // namespace Engine
