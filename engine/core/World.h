#pragma once
// World: owner of every GameObject and driver of the component lifecycle.
//
// All structural changes are safe during any callback: objects created during a frame's
// Update are updated from the next frame on; Destroy is deferred to the end of the frame;
// re-parenting never disturbs the update order (creation order).
//
//   auto& go = World::CreateGameObject("Coin", &parent);
//   World::Destroy(go, 1.5f);            // gone at the end of the frame 1.5 s of game time from now
//
// Scene builders and prefabs build inside a BuildScope, so every component's fields are set
// before any Awake runs:
//   { World::BuildScope scope; auto& go = World::CreateGameObject("Kiss"); go.AddComponent<X>().field = 3; }

#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World {
public:
    static constexpr const char* DontDestroyOnLoadScene = "DontDestroyOnLoad";

    [[nodiscard]] static GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // GameObject (with its children) or a single component; never a Transform. Deferred to the
    // end of the frame, or to the first end of frame at least delaySeconds of game time later.
    static void Destroy(Object& object, float delaySeconds = 0.0f);
    // Moves a root object to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    // Defers Awake/OnEnable of everything created inside it until the outermost scope ends.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // True while a BuildScope is open (Awake and OnEnable of what it builds are still to come).
    [[nodiscard]] static bool IsBuilding();

    // Enumeration in a stable order: scenes in load order (the survivors' scene last), roots
    // in creation order, then depth first in sibling order; components in the order added.
    [[nodiscard]] static std::vector<GameObject*> RootObjects();
    template <class T> [[nodiscard]] static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* root : RootObjects()) {
            if (auto* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> [[nodiscard]] static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* root : RootObjects()) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // An active object by name, or by a path from a root ("Canvas/Panel/Button").
    [[nodiscard]] static GameObject* Find(std::string_view nameOrPath);
    // Like Find, but also inactive objects.
    [[nodiscard]] static GameObject* FindIncludingInactive(std::string_view nameOrPath);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    [[nodiscard]] static std::size_t ObjectCount();
    // Structural problems of the tree (empty when sound). Debug builds check after every frame.
    [[nodiscard]] static std::vector<std::string> CheckInvariants();

    // Frame phases, called by the frame loop.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Deferred and due delayed destruction. Scene loading follows (SceneManager).
    static void ProcessDestroyed();

    // Scene bookkeeping used by SceneManager.
    static void DestroySceneObjects(); // every object outside the survivors' scene, now
    static void SetActiveScene(std::string name);
    [[nodiscard]] static const std::string& ActiveSceneName();
    [[nodiscard]] static const std::string& SceneName(int sceneIndex);

    // Destroys everything immediately (OnDisable/OnDestroy run) and forgets all state.
    static void Reset();

private:
    struct Detail;
    template <class F> static void RunPhase(const char* what, F&& call);
    friend class GameObject;
    friend class Component;
    friend class Transform;
    static void OnAttached(Component& component);
    static void OnActiveChanged(GameObject& object);
    static void OnEnabledChanged(Component& component);
    static void OnParentChanged(Transform& transform, Transform* oldParent);
};

} // namespace Engine
