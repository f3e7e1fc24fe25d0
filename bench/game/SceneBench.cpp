/*
 * Plays one scene under a benchmark without the app's flow around it. The constructor prepares the
 * engine, registers the builder and starts the scene through Restart, after which the caller steps
 * Frame and injects touches between steps. A tap spans two steps: Tap presses and sets lift_, and
 * the following Frame steps with the finger down, then releases at the remembered point.
 */
#include "SceneBench.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/flow/IGameScene.h"

#include <filesystem>

namespace Velmora::Bench {

SceneBench::SceneBench(std::string scene, std::function<void()> build, int stage)
    : scene_(std::move(scene)), stage_(stage) {
    // The engine is reached through static calls, so the reset comes before anything is
    // registered, and two live benches would share one world.
    Engine::FrameLoop::ResetAll();
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-bench-" + scene_);
    std::filesystem::create_directories(dir);
    Engine::Application::SetPersistentDataPath(dir);
    Engine::SceneManager::Register(scene_, std::move(build));
    Restart();
}

SceneBench::~SceneBench() {
    Engine::FrameLoop::ResetAll();
}

void SceneBench::Restart() {
    Engine::SceneManager::LoadScene(scene_);
    // One step separates the load from the search and Init.
    Frame();
    for (Engine::Component* c : Engine::World::FindObjectsOfType<Engine::Component>()) {
        if (auto* game = dynamic_cast<Game::IGameScene*>(c)) {
            game->Init(stage_);
            break;
        }
    }
    startedAt_ = Engine::Time::UnscaledTime();
}

void SceneBench::Frame() {
    Engine::FrameLoop::Step(Engine::FrameLoop::HeadlessFrameTime);
    // Lifting before the step would hide the press from it.
    if (lift_) {
        Engine::Input::InjectPointer(at_, false);
        lift_ = false;
    }
}

double SceneBench::Seconds() const {
    return Engine::Time::UnscaledTime() - startedAt_;
}

bool SceneBench::Tap(const std::string& objectName) {
    Engine::GameObject* object = Engine::World::Find(objectName);
    if (object == nullptr) {
        // On failure nothing is pressed and lift_ keeps its value.
        return false;
    }
    const auto point = Engine::ScreenPoints::Resolve(*object);
    if (!point) {
        return false;
    }
    Press(*point);
    lift_ = true;
    return true;
}

void SceneBench::Press(Engine::Vector2 screenPoint) {
    at_ = screenPoint;
    Engine::Input::InjectPointer(screenPoint, true);
}

void SceneBench::Release() {
    Engine::Input::InjectPointer(at_, false);
}

} // namespace Velmora::Bench
