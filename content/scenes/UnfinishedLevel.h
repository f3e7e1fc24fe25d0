#pragma once
// Levels whose mini-game is not made yet. Each such scene name of the level tables gets a scene
// of its own, so the endless loop goes on past it: the couple waits in a pastel room, a card
// says the date is still being prepared, and "Skip this date" clears the level at once (the
// result screen pays as usual; an unfinished date costs the player no video). The room button
// leaves it like any level.
//
//   Scenes::RegisterUnfinishedLevels();   // after the finished scenes are registered
//
// Object names: "SkipThisDate" (the button), plus those of the shared game interface.

#include <string>

namespace Velmora::Content::Scenes {

// Registers the placeholder under every mini-game scene name that has no scene registered yet.
void RegisterUnfinishedLevels();
// The placeholder scene itself, for the scene `name` (tests register it under a name of theirs).
void BuildUnfinishedLevel(const std::string& name);

} // namespace Velmora::Content::Scenes
