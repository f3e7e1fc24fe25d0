#pragma once
// The game's scene loading: the engine's scene manager plus the name of the scene that was
// active when the last load was asked for (the room button and the follow-up scenes read it).
//
//   Velmora::SceneManager::LoadScene("Room");       // takes effect at the end of the frame
//   Velmora::SceneManager::OnSceneLoadedAsObservable().Subscribe([] { ... });

#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

#include <string>
#include <string_view>

namespace Velmora {

class SceneManager {
public:
    // Remembers the active scene's name in PrevSceneName, then asks the engine to load
    // `sceneName` in place of the current scene. An unknown name is logged by the engine and the
    // current scene stays.
    static void LoadScene(std::string_view sceneName);
    // Loads the active scene again; PrevSceneName is left alone.
    static void ReloadCurrentScene();
    // One event per finished scene load, after the new scene's Awake/OnEnable.
    [[nodiscard]] static Engine::Observable<Engine::Unit> OnSceneLoadedAsObservable();

    [[nodiscard]] static const std::string& PrevSceneName();

    static void Reset();
};

} // namespace Velmora
