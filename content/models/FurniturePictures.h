#pragma once
// The furniture's shop pictures, drawn in software (see Furniture.h for the names they are
// registered under). Internal to the furniture content.

#include "engine/render/Sprite.h"
#include "game/persistence/FurnitureEnum.h"

#include <string>

namespace Velmora::Content::Models {

inline constexpr int FurniturePictureSize = 256;
inline constexpr int FurnitureIconSize = 128;

// The tile picture of a piece: a front view on transparent ground (a swatch for floors and walls).
[[nodiscard]] Engine::SpritePtr DrawFurniturePicture(FurnitureEnum slot, int style, std::string name,
                                                     int size = FurniturePictureSize);
// The same drawing on a pastel disc.
[[nodiscard]] Engine::SpritePtr DrawFurnitureIcon(FurnitureEnum slot, int style, std::string name,
                                                  int size = FurnitureIconSize);
// A white glyph of the slot (tinted by the image showing it).
[[nodiscard]] Engine::SpritePtr DrawFurnitureTab(FurnitureEnum slot, std::string name, int size = 128);

} // namespace Velmora::Content::Models
