#pragma once
// The places of the find level (a square, a beach, a station, a fair, ...): one stage template
// per row of the three FindStageTables, built procedurally around a strolling area in the
// middle of the crowd view, with the crowd, its wandering points and the girl.
//
//   std::array<Game::StageMaster, 3> masters = FindSet::RegisterStages(tables, "data/FindStageMaster.json");
//
// A template holds "Place" (scenery, kept to the edges so nobody hides behind it),
// "WanderingPoints" (WanderingPointManager and its points), "Crowd" (the people, each a skin
// model with an Animator and an NpcController, never the girl's current skin) and "FindGirl"
// (FindGirlController, with a capsule collider to tap). Building one sets the light and sky.

#include "engine/math/Math.h"
#include "game/flow/StageMaster.h"
#include "game/minigames/find/FindStageTable.h"

#include <array>
#include <string>

namespace Velmora::Content::Scenes::FindSet {

// The strolling area (x from -HalfWidth to HalfWidth, z from NearZ to FarZ) and the part of it
// where the girl may wait: fully on screen, clear of the task text and the pictures.
inline constexpr float HalfWidth = 3.6f;
inline constexpr float NearZ = -1.5f;
inline constexpr float FarZ = 8.0f;
inline constexpr float GirlHalfWidth = 2.8f;
inline constexpr float GirlNearZ = 0.5f;
inline constexpr float GirlFarZ = 6.5f;
// No wandering point and no one's first place lies closer to her than this (people may still
// walk past her): her close-ups stay clear and a tap on her is never a tap on someone else.
inline constexpr float GirlClearance = 1.3f;

// The crowd view.
inline constexpr Engine::Vector3 CameraPosition{0.0f, 10.5f, -8.0f};
inline constexpr Engine::Vector3 CameraTarget{0.0f, 0.0f, 3.6f};
inline constexpr float CameraFov = 50.0f;

// Checks every row's place and the girl's spot (Engine::ContentError naming `source` and the
// row), registers the templates (idempotent) and returns the three stage tables.
std::array<Game::StageMaster, 3> RegisterStages(const Game::Find::FindStageTables& tables,
                                                const std::string& source);

} // namespace Velmora::Content::Scenes::FindSet
