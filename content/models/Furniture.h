#pragma once
// The furniture of the couple's room: a low-poly model for every row of the furniture table
// (registered as the prefab its `modelTemplate` names) and its shop picture and icon (the
// sprites its `gaugeFill` and `icon` name), plus one tab icon per slot.
//
//   Models::RegisterFurniture();                          // prefabs and pictures, at start-up
//   Instantiate(Prefabs::Get("Furniture_Table03"), &tableAnchor);
//   Engine::Sprites::Get("FurnitureGauge_Wall02");        // drawn on first use
//   Engine::Sprites::Get(Models::FurnitureTabIcon(FurnitureEnum::Chair));
//
// Every model is built in the room's own coordinates (floor at y = 0, the floor square spans
// -RoomHalf..RoomHalf on x and z, the back wall stands at z = RoomHalf, the left wall at
// x = -RoomHalf), so each piece places itself: the table and the chairs around TableAt, the
// decorations in their own corners. A slot's anchor therefore sits at the room's origin.

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/persistence/FurnitureEnum.h"

#include <string>

namespace Velmora::Content::Models {

inline constexpr float RoomHalf = 2.2f;
inline constexpr float WallHeight = 2.9f;
inline constexpr Engine::Vector3 TableAt{0.95f, 0, 0.55f};

// Prefabs and sprites of every furniture row; calling it again changes nothing.
void RegisterFurniture();

// The sprite name of a slot's tab icon ("FurnitureTab_Table", ...).
[[nodiscard]] std::string FurnitureTabIcon(FurnitureEnum slot);

// The room shell without any slot's piece: a rim under the floor so the room reads as a
// floating diorama. The floor and wall coverings are the slots' pieces.
void BuildRoomShell(Engine::Transform& parent);

} // namespace Velmora::Content::Models
