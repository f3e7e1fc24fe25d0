#pragma once
// Registers every scene and prefab the game's content provides. Call once per fresh world,
// before the first scene load; registering again replaces the earlier registrations.

namespace Velmora::Content {

// The scene the app loads at start-up, so there is always an active scene.
inline constexpr const char* StartSceneName = "Boot";

void RegisterAll();

} // namespace Velmora::Content
