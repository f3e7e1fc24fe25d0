#pragma once
// Scenes by name. A scene is a builder function registered under a name; loading one replaces
// every object outside the survivors' scene.
//
//   SceneManager::Register("Kiss", [] { BuildKiss(); });
//   SceneManager::LoadScene("Kiss");   // happens at the end of this frame
//   SceneManager::OnSceneLoaded().Subscribe([](const std::string& name) { ... });
//
// Order of a load: old objects get OnDisable/OnDestroy, the builder runs inside a BuildScope,
// the new objects get Awake/OnEnable, then OnSceneLoaded fires; Start follows on the next frame.

#include "engine/rx/Subject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder builder);
    [[nodiscard]] static bool IsRegistered(std::string_view name);
    [[nodiscard]] static std::vector<std::string> RegisteredNames();

    // Requests a load at the end of the frame (the last request of a frame wins). An unknown
    // name logs an error naming it and keeps the current scene.
    static void LoadScene(std::string_view name);
    [[nodiscard]] static bool IsLoadPending();
    [[nodiscard]] static const std::string& ActiveSceneName();
    [[nodiscard]] static Observable<std::string> OnSceneLoaded();

    // Called by the frame loop at the end of the frame; also usable before the first frame.
    static void ProcessPendingLoad();

    static void Reset();
};

} // namespace Engine
