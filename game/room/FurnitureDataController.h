#pragma once
// The room's furniture follows the save data by itself: a slot controller watches its slot's
// saved value every frame and rebuilds its piece when the value changes, so a purchase in the
// shop shows in the room on the next frame without any message between them.
//
//   auto& table = tableAnchor.AddComponent<Room::FurnitureSlotController>();
//   table.type = FurnitureEnum::Table;      // builds the saved table's modelTemplate under itself
//
// A piece is named by the last two characters of the saved value ("furniture_Table03" -> "03");
// a value whose name is not in the furniture table leaves the slot empty.

#include "engine/core/Component.h"
#include "game/persistence/FurnitureEnum.h"

#include <string>

namespace Velmora::Room {

class FurnitureDataController : public Engine::Component {
public:
    // Destroys every child of this object, then builds the named piece's model under it (nothing
    // for an unknown piece, or one without a model).
    void SetFurniture(FurnitureEnum furnitureEnum, const std::string& furnitureName);
};

class FurnitureSlotController : public FurnitureDataController {
public:
    // Content: Table, Chair, Floor or Wall.
    FurnitureEnum type = FurnitureEnum::Table;

    void Start() override;

    // The saved value the slot shows now (empty before the first frame).
    [[nodiscard]] const std::string& Shown() const { return shown_; }

private:
    std::string shown_;
};

} // namespace Velmora::Room
