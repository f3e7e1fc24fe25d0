/*
 * Maps scene names to builder functions and swaps scenes in two steps. LoadScene only records a
 * registered name; ProcessPendingLoad later destroys the old objects, runs the builder and
 * publishes the name to OnSceneLoaded. Both work on one shared state object, which Reset empties.
 */
#include "SceneManager.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>

namespace Engine {
namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::optional<std::string> pending;
    std::unique_ptr<Subject<std::string>> loaded = std::make_unique<Subject<std::string>>();
};
SceneState& S() {
    static SceneState state;
    return state;
}
} // namespace

void SceneManager::Register(std::string name, Builder builder) {
    S().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return S().builders.find(name) != S().builders.end();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [name, builder] : S().builders) {
        names.push_back(name);
    }
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    S().pending = std::string(name);
}

bool SceneManager::IsLoadPending() {
    return S().pending.has_value();
}

const std::string& SceneManager::ActiveSceneName() {
    return World::ActiveSceneName();
}

Observable<std::string> SceneManager::OnSceneLoaded() {
    return S().loaded->AsObservable();
}

void SceneManager::ProcessPendingLoad() {
    auto& state = S();
    if (!state.pending) {
        return;
    }
    const std::string name = std::move(*state.pending);
    // Cleared before the builder and the listeners run, so a LoadScene call from either stays
    // pending for the next ProcessPendingLoad.
    state.pending.reset();
    World::DestroySceneObjects();
    World::SetActiveScene(name);
    {
        // The inner block ends the scope before the load is announced, so listeners find objects
        // that are already awake.
        World::BuildScope scope;
        try {
            state.builders.at(name)();
        } catch (const std::exception& e) {
            // Whatever the builder made before it threw is not removed here, and the load is still
            // announced below.
            Log::Error("Building scene '" + name + "' failed: " + e.what());
        }
    }
    Trace::Write("scene_loaded", {{"scene", name}});
    state.loaded->OnNext(name);
}

void SceneManager::Reset() {
    auto& state = S();
    state.builders.clear();
    state.pending.reset();
    // A fresh Subject has no subscribers, so code that listened before must subscribe again.
    state.loaded = std::make_unique<Subject<std::string>>();
}

} // namespace Engine
