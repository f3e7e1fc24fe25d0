#pragma once
// The room scene's interface, built by content/scenes/Room.cpp: the shop screens
// (RoomShop.cpp) and the settings window (RoomSettings.cpp). Internal to the room's content.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/room/RoomScene.h"

#include <string>

namespace Velmora::Content::Scenes::RoomUi {

// Bottom controls stand on this line: above the banner's strip.
inline constexpr float BottomLine = 150.0f;

// A tappable rounded picture with a Button.
Engine::Button& PictureButton(Engine::GameObject& parent, const std::string& name, const char* sprite,
                              Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                              const Engine::Color& color, bool sliced = true);

// A white pill at the top that shows the coins, following SaveData::Coin every frame.
Engine::GameObject& CoinPill(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 position);

// The two shop screens (hidden by the room at start) under `canvas`, and the shop controller
// on `root`; fills the room's skin and furniture fields.
void BuildShop(Engine::GameObject& root, Engine::GameObject& canvas, Room::RoomScene& room);

// The settings window (inactive) under `canvas`; fills room.settingWindow.
void BuildSettings(Engine::GameObject& canvas, Room::RoomScene& room);

// The shop's and the settings window's own pictures, registered at start-up so the loading
// scene paints them before the room opens.
void RegisterShopPictures();
void RegisterSettingsPictures();

} // namespace Velmora::Content::Scenes::RoomUi
