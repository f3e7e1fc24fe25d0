#pragma once
// The wardrobe: every skin of the current skin table on a pastel stand, four to a row, each
// acting one of the character states; the girls show their other faces, and the effects and
// boxes sit in front. Meant for screenshots when a look or a pose changes.

namespace Velmora::Content::Demos {

inline constexpr const char* SkinsDemoSceneName = "SkinsDemo";

// Builds the scene's objects into the current scene (call from a scene builder).
void BuildSkinsDemo();

} // namespace Velmora::Content::Demos
