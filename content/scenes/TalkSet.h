#pragma once
// The talk scene's places: a table for two in the middle, and one setting per stage around it,
// each a prefab instantiated at its own placement ("TalkSet_<name>", named by the rows of
// data/TalkStageMaster.json). A setting also sets the mood: sky or wall colour behind the girl,
// ambient and key light, so every date has its own time of day.
//
// The boy sits at the near side of the table (facing +Z), the girl at the far side facing him.

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Velmora::Content::Scenes::TalkSet {

inline constexpr Engine::Vector3 BoyAt{0.0f, 0.0f, -0.78f};
inline constexpr Engine::Vector3 GirlAt{0.0f, 0.0f, 0.78f};
inline constexpr Engine::Vector3 CameraPosition{1.25f, 2.25f, -3.05f};
inline constexpr Engine::Vector3 CameraTarget{0.0f, 1.22f, 0.6f};
inline constexpr float CameraFov = 38.0f;

// The table, set for two, and both chairs.
void BuildTable(Engine::Transform& root);
// Idempotent.
void RegisterSettingPrefabs();

} // namespace Velmora::Content::Scenes::TalkSet
