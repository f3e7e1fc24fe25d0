#pragma once
// The first scene: the loading screen with its spinning icon.

namespace Velmora::Content::Scenes {

void BuildLoading();

} // namespace Velmora::Content::Scenes
