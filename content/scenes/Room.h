#pragma once
// The home screen. For now a placeholder: the couple's room stands empty and a tap anywhere
// starts the current level.

namespace Velmora::Content::Scenes {

void BuildRoom();

} // namespace Velmora::Content::Scenes
