#pragma once
// The bot's visit to the shop, when it plays with --autoplay-shop: in the room it opens the shop
// whose badge shows, buys the cheapest coin item it can afford that shows on screen (tapping
// the item's tab first), closes the shop and is done; the bot then taps to play. Taps only; it
// reads the tiles as a player reads the screen.
//
// Trace: `autoplay {action: "buy", kind, name, price}` for each purchase tapped.

#include "app/autoplay/ScenePlayer.h"

#include <memory>

namespace Velmora::App::Autoplay {

class RoomShopper {
public:
    virtual ~RoomShopper() = default;
    // Once per frame in the room while not Done(), with the finger free.
    virtual void Update(Finger& finger) = 0;
    [[nodiscard]] virtual bool Done() const = 0;
};

[[nodiscard]] std::unique_ptr<RoomShopper> MakeRoomShopper();

} // namespace Velmora::App::Autoplay
