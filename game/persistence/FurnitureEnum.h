#pragma once
// The room's furniture slots and the text forms that the save data uses as keys.
//
//   SaveData::GetFurniture(FurnitureEnum::Wall);          // "furniture_Wall01" on a fresh install
//   FurnitureEnumExtensions::GetKey(FurnitureEnum::Table); // "furniture_Table"
//
// The key texts are part of the save format: renaming a value here orphans saved selections.

#include <cstdint>
#include <string>

namespace Velmora {

enum class FurnitureEnum : std::int32_t { Table = 0, Chair = 1, Floor = 2, Wall = 3, Interior = 4 };

class FurnitureEnumExtensions {
public:
    // "Table", "Chair", "Floor", "Wall", "Interior"; empty for any other value.
    [[nodiscard]] static std::string ToStringQuick(FurnitureEnum furniture);
    // "furniture_" + ToStringQuick(furniture).
    [[nodiscard]] static std::string GetKey(FurnitureEnum furniture);
    // GetKey(furniture) + "01": the piece every slot starts with.
    [[nodiscard]] static std::string GetDefaultName(FurnitureEnum furniture);
};

} // namespace Velmora
