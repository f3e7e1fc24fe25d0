#pragma once
// Scene-wide lookups and edits that the engine does not offer directly.
//
//   if (auto* scene = SceneObjectExtensions::FindObjectOfInterface<Velmora::Game::IGameScene>()) ...

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

struct SceneObjectExtensions {
    // The first component of an active object in the loaded scenes that implements T, in the
    // world's enumeration order (scenes in load order, then depth first); null when none.
    template <class T> [[nodiscard]] static T* FindObjectOfInterface() {
        for (Engine::Component* component : Engine::World::FindObjectsOfType<Engine::Component>())
            if (auto* found = dynamic_cast<T*>(component))
                return found;
        return nullptr;
    }

    // The layer of the object and of all its descendants, depth first.
    static void SetLayer(Engine::GameObject& object, int layer) {
        object.SetLayer(layer);
        for (Engine::Transform* child : object.transform().Children())
            SetLayer(child->gameObject(), layer);
    }
};
