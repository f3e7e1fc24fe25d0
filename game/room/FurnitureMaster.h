#pragma once
// The furniture of the couple's room. Read-only content from data/FurnitureMaster.json:
// {"furnitures": [{"type": "Table", "name": "01", "price": 0, "reward": false, "giftOrder": 0,
// "modelTemplate": "Table01", "gaugeFill": "FurnitureGauge_Table01", "icon": "FurnitureIcon_Table01"},
// ...]}. "type" is the slot's name (or its number 0..4); "name" is two characters, unique within
// its slot, because the room reads a piece back from the last two characters of a saved value.
//
//   const FurnitureData* wall = FurnitureMaster::Instance().Get(FurnitureEnum::Wall, "02");

#include "game/persistence/FurnitureEnum.h"

#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

struct FurnitureData {
    FurnitureEnum type = FurnitureEnum::Table;
    std::string name;
    int price = 0;
    bool reward = false;
    int giftOrder = 0;         // > 0: never sold (won in mini-games)
    std::string modelTemplate; // may be empty (an empty slot)
    std::string gaugeFill;     // a name containing "Empty" stands for no piece
    std::string icon;

    [[nodiscard]] bool IsGift() const { return giftOrder > 0; }
    [[nodiscard]] bool IsUnlocked() const;
    // Interior: placed right now. Other slots: the slot's saved value contains the name.
    [[nodiscard]] bool IsCurrentSelectedFurniture() const;
};

class FurnitureMaster {
public:
    std::vector<FurnitureData> furnitures;

    [[nodiscard]] const std::vector<FurnitureData>& All() const { return furnitures; }
    // The first piece of that slot and name, or null.
    [[nodiscard]] const FurnitureData* Get(FurnitureEnum type, std::string_view name) const;

    // Loads the table on first use; a malformed table throws Engine::ContentError.
    [[nodiscard]] static const FurnitureMaster& Instance();
    static void Reset();
};

} // namespace Velmora
