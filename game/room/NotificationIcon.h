#pragma once
// A badge that shows when something of its category can be bought with the coins the player
// has: an item that is not owned, not a gift, not a mini-game prize and not unlocked by a video,
// whose price the coins cover.
//
//   auto& badge = dot.AddComponent<Room::NotificationIcon>();   // on an object with an Image
//   badge._enum = Room::NotificationIconEnum::Furniture;
//
// The badge refreshes when it starts and whenever the number of owned skins or owned furniture
// changes (watched every frame). Coins alone do not refresh it: they change outside the room
// (result screens) or together with an owned list (a purchase).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/room/FurnitureMaster.h"
#include "game/room/SkinMaster.h"

#include <cstdint>
#include <vector>

namespace Velmora::Room {

enum class NotificationIconEnum : std::int32_t {
    Table = 0,
    Chair = 1,
    Floor = 2,
    Wall = 3,
    Interior = 4,
    MaleSkin = 5,
    FemaleSkin = 6,
    Furniture = 7,
    Skin = 8,
    Shop = 9,
};

class NotificationIcon : public Engine::Component {
public:
    // Content.
    NotificationIconEnum _enum = NotificationIconEnum::Shop;

    // The candidates of the last refresh (valid until the tables are reloaded).
    std::vector<const SkinData*> _skin;
    std::vector<const FurnitureData*> _furniture;
    // The badge picture on this object (taken at start).
    Engine::Ref<Engine::Graphic> _image;

    void Start() override;
    // Recomputes the candidates and shows the picture when one of `category` is affordable.
    void ToggleIcon(NotificationIconEnum category);

    // Whether the picture is switched on (it shows whenever the screen holding it does).
    [[nodiscard]] bool IsShown() const;
};

} // namespace Velmora::Room
