#pragma once
// The builders of the furniture models, one per slot, each taking the piece's style (its row
// number in the slot, 1 for "01"). Internal to the furniture (Furniture*.cpp).

#include "content/models/Furniture.h"
#include "content/models/Parts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <string>

namespace Velmora::Content::Models::FurnitureBuild {

// The piece's root under `parent` (or a scene root) at `at` in the room's coordinates.
inline Engine::GameObject& Root(const std::string& name, Engine::Transform* parent,
                                const Engine::Vector3& at) {
    Engine::GameObject& root =
        parent != nullptr ? Bone(name, *parent, at) : Engine::World::CreateGameObject(name);
    if (parent == nullptr) {
        root.transform().SetLocalPosition(at);
    }
    return root;
}

Engine::GameObject& Table(int style, Engine::Transform* parent);
Engine::GameObject& Chairs(int style, Engine::Transform* parent);
Engine::GameObject& Floor(int style, Engine::Transform* parent);
Engine::GameObject& Walls(int style, Engine::Transform* parent);
Engine::GameObject& Interior(int style, Engine::Transform* parent);

} // namespace Velmora::Content::Models::FurnitureBuild
