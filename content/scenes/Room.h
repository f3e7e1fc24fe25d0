#pragma once
// The home screen "Room": the couple standing in their furnished room (every piece follows the
// save data), the level, the coins, buttons to the skin shop, the furniture shop and the
// settings, and a tap anywhere to play the next level.

namespace Velmora::Content::Scenes {

void BuildRoom();

} // namespace Velmora::Content::Scenes
