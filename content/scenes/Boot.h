#pragma once
// The start-up scene. For now a placeholder: one empty root named "Boot", so that the app always
// has an active scene; the game's real start-up (loading the save, choosing the first scene)
// replaces it.

namespace Velmora::Content::Scenes {

void BuildBoot();

} // namespace Velmora::Content::Scenes
