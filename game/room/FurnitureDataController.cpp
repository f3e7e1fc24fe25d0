/*
 * Turns a slot's saved value into a model under the slot's object. Start subscribes to the value,
 * and each change goes to SetFurniture, which clears the old children before it looks up the new
 * piece, so an unknown name still removes the old model.
 */
#include "FurnitureDataController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/rx/FrameSources.h"
#include "game/persistence/SaveData.h"
#include "game/room/FurnitureMaster.h"

#include <vector>

namespace Velmora::Room {

void FurnitureDataController::SetFurniture(FurnitureEnum furnitureEnum, const std::string& furnitureName) {
    Engine::Transform& self = transform();
    // The children are collected before the first one is destroyed, so the index loop never runs
    // over a changing list.
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < self.ChildCount(); ++i) {
        children.push_back(&self.GetChild(i)->gameObject());
    }
    for (Engine::GameObject* child : children) {
        // Destruction waits for the end of the frame: detached now, the old piece can no longer
        // be mistaken for the new one by anything that walks the room this frame.
        child->SetActive(false);
        Engine::World::Destroy(*child);
    }
    // A value shorter than two characters gives an empty name, which matches no piece because the
    // loader accepts only two-character names.
    const std::string name = furnitureName.size() >= 2 ? furnitureName.substr(furnitureName.size() - 2) : "";
    const FurnitureData* piece = FurnitureMaster::Instance().Get(furnitureEnum, name);
    if (piece == nullptr || piece->modelTemplate.empty() || !Engine::Prefabs::Has(piece->modelTemplate)) {
        return;
    }
    Engine::Instantiate(Engine::Prefabs::Get(piece->modelTemplate), &self);
}

void FurnitureSlotController::Start() {
    // The type is read once here, so it must be set before Start; a later change is not followed.
    const FurnitureEnum slot = type;
    const std::string key = FurnitureEnumExtensions::GetKey(slot);
    const std::string fallback = FurnitureEnumExtensions::GetDefaultName(slot);
    Engine::EveryValueChanged(*this, [key, fallback] { return SaveData::GetFurniture(key, fallback); })
        .Subscribe([this, slot](const std::string& value) {
            shown_ = value;
            SetFurniture(slot, value);
        })
        .AddTo(*this);
}

} // namespace Velmora::Room
