/*
 * Wraps the engine's scene loading and keeps one piece of state, the scene that was active at the
 * last LoadScene call. That state is created on first use and cleared through the engine's reset
 * hook.
 */
#include "SceneManager.h"

#include "engine/core/SceneManager.h"
#include "engine/time/FrameLoop.h"

namespace Velmora {
namespace {

struct State {
    std::string prevSceneName;
};

// The first call also registers Reset with the frame loop; the second static makes sure that
// happens once only.
State& S() {
    static State state;
    static const bool registered = [] {
        Engine::FrameLoop::RegisterReset([] { SceneManager::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

void SceneManager::LoadScene(std::string_view sceneName) {
    // Stored before the engine is asked, so after a refused load it names the scene that is still
    // active.
    S().prevSceneName = Engine::SceneManager::ActiveSceneName();
    Engine::SceneManager::LoadScene(sceneName);
}

void SceneManager::ReloadCurrentScene() {
    // Goes straight to the engine, because LoadScene above would overwrite the previous name with
    // the current one.
    Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveSceneName());
}

Engine::Observable<Engine::Unit> SceneManager::OnSceneLoadedAsObservable() {
    // Asked of the engine on each subscribe, so a subscription never outlives an engine reset.
    return Engine::Observable<Engine::Unit>([](Engine::Observer<Engine::Unit> observer) {
        return Engine::SceneManager::OnSceneLoaded()
            .Select([](const std::string&) { return Engine::Unit{}; })
            .Subscribe(std::move(observer));
    });
}

const std::string& SceneManager::PrevSceneName() {
    return S().prevSceneName;
}

void SceneManager::Reset() {
    S().prevSceneName.clear();
}

} // namespace Velmora
