#pragma once
// The home screen. For now a placeholder: the couple sit at the table of their furnished room
// under a "Level N" badge and a bobbing "Tap to play" card; a tap anywhere starts the current level.

namespace Velmora::Content::Scenes {

void BuildRoom();

} // namespace Velmora::Content::Scenes
