#pragma once
// Registers every scene and prefab the game's content provides. Call once per fresh world,
// before the first scene load; registering again replaces the earlier registrations.

namespace Velmora::Content {

// The scene the app loads at start-up, after the start-up hooks.
inline constexpr const char* StartSceneName = "Loading";

void RegisterAll();

} // namespace Velmora::Content
