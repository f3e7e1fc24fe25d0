#include "InteriorPiecesController.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/rx/FrameSources.h"
#include "game/persistence/SaveData.h"
#include "game/room/FurnitureMaster.h"

#include <algorithm>

namespace Velmora::Room {

void InteriorPiecesController::Start() {
    // The whole list is watched, not only its length: a piece taken away and another placed in
    // the same frame keeps the length but must still change the room.
    Engine::EveryValueChanged(*this, [] {
        return SaveData::GetInteriorPutData();
    }).Subscribe([this](const std::vector<std::string>& list) {
          SetInterior(list);
      }).AddTo(*this);
}

void InteriorPiecesController::SetInterior(const std::vector<std::string>& list) {
    for (const std::string& placed : list) {
        if (generatedInterior.contains(placed)) {
            continue;
        }
        const std::string name = placed.size() >= 2 ? placed.substr(placed.size() - 2) : placed;
        const FurnitureData* piece = FurnitureMaster::Instance().Get(FurnitureEnum::Interior, name);
        if (piece == nullptr || piece->modelTemplate.empty() || !Engine::Prefabs::Has(piece->modelTemplate)) {
            // A name the table does not know is a content fault: nothing to show for it.
            continue;
        }
        generatedInterior[placed] =
            Engine::Instantiate(Engine::Prefabs::Get(piece->modelTemplate), &transform());
    }
    // Every stale piece goes, not only the first: the list may have been edited more than once
    // since the last frame.
    for (auto it = generatedInterior.begin(); it != generatedInterior.end();) {
        if (std::find(list.begin(), list.end(), it->first) != list.end()) {
            ++it;
            continue;
        }
        if (Engine::GameObject* object = it->second.Get()) {
            object->SetActive(false);
            Engine::World::Destroy(*object);
        }
        it = generatedInterior.erase(it);
    }
}

} // namespace Velmora::Room
