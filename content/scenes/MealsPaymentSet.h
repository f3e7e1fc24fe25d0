#pragma once
// The meal-payment set: a dinner table for two at the origin, the boy on its -X side facing +X,
// the girl on its +X side facing him, and the card terminal on the table at his elbow, its face
// towards the cameras (which stand on the -Z side). The room around the table is the stage's
// place, a prefab "MealsPlace_<name>" built in world space: walls, window and sky, lamps, plants
// and what is served, in the place's own colours and light.

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Velmora::Content::Scenes::Meals {

inline constexpr Engine::Vector3 BoyAt{-0.62f, 0.0f, 0.0f};
inline constexpr Engine::Vector3 GirlAt{0.62f, 0.0f, 0.0f};
inline constexpr float TableTop = 0.62f;
// The terminal stands on the table in front of the boy, tilted back towards the camera.
inline constexpr Engine::Vector3 TerminalAt{-0.06f, TableTop + 0.25f, -0.27f};
inline constexpr Engine::Vector3 TerminalEuler{-8.0f, 0.0f, 0.0f};

// Camera 1: the table; 3: the terminal close up; 4: the couple after paying.
inline constexpr Engine::Vector3 TableCamPosition{0.0f, 2.0f, -3.6f};
inline constexpr Engine::Vector3 TableCamTarget{0.0f, 0.85f, 0.0f};
inline constexpr float TableCamFov = 42.0f;
// The terminal sits low in this view, clear of the instruction panel at the top.
inline constexpr Engine::Vector3 TerminalCamPosition{-0.06f, 1.12f, -1.6f};
inline constexpr Engine::Vector3 TerminalCamTarget{-0.06f, 0.95f, -0.27f};
inline constexpr float TerminalCamFov = 36.0f;
inline constexpr Engine::Vector3 CoupleCamPosition{-0.75f, 1.75f, -3.0f};
inline constexpr Engine::Vector3 CoupleCamTarget{0.3f, 0.95f, 0.0f};
inline constexpr float CoupleCamFov = 40.0f;

// The table, its chairs and the plates (the same in every place).
void BuildTable(Engine::Transform& root);
// Idempotent: every "MealsPlace_..." the stage table may name.
void RegisterPlacePrefabs();

} // namespace Velmora::Content::Scenes::Meals
