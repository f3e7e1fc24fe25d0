/*
 * The text forms build on one another: GetDefaultName extends GetKey, which extends ToStringQuick,
 * so a changed name alters all three.
 */
#include "game/persistence/FurnitureEnum.h"

namespace Velmora {

std::string FurnitureEnumExtensions::ToStringQuick(FurnitureEnum furniture) {
    switch (furniture) {
    case FurnitureEnum::Table:
        return "Table";
    case FurnitureEnum::Chair:
        return "Chair";
    case FurnitureEnum::Floor:
        return "Floor";
    case FurnitureEnum::Wall:
        return "Wall";
    case FurnitureEnum::Interior:
        return "Interior";
    }
    // A number cast to the enum without a match ends here; its key is then "furniture_" and its
    // default name "furniture_01".
    return {};
}

std::string FurnitureEnumExtensions::GetKey(FurnitureEnum furniture) {
    return "furniture_" + ToStringQuick(furniture);
}

std::string FurnitureEnumExtensions::GetDefaultName(FurnitureEnum furniture) {
    return GetKey(furniture) + "01";
}

} // namespace Velmora
