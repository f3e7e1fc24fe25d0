#pragma once
// The bee scene's set and stages. The couple sits side by side on a bench at the origin facing
// +Z, a small table in front of them with the fork on it; the fork is thrown along +Z at the
// boy's shoulder height. Each stage prefab ("BeeStage_<place>", one per row of
// data/BeeStageMaster.json) builds its place, the bee with its flight target and the miss areas:
// invisible walls round the play area and the stage's obstacles, all solid, so a fork that
// misses the bee always lands somewhere.

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Velmora::Content::Scenes::BeeSet {

inline constexpr Engine::Vector3 BoyAt{-0.4f, 0.0f, 0.0f};
inline constexpr Engine::Vector3 GirlAt{0.4f, 0.0f, 0.0f};
// On the table where his hand reaches down in "ThrowingFork", and where it lets the fork go.
inline constexpr Engine::Vector3 ForkOnTable{-0.13f, 0.64f, 0.45f};
inline constexpr Engine::Vector3 ForkStart{-0.13f, 0.95f, 0.5f};

// Camera 1 faces the couple, camera 2 looks past them at the bee, camera 3 follows the fork's
// path from behind his shoulder.
inline constexpr Engine::Vector3 CoupleCamPosition{0.9f, 1.7f, 4.6f};
inline constexpr Engine::Vector3 CoupleCamTarget{0.0f, 0.8f, 0.4f};
inline constexpr Engine::Vector3 AimCamPosition{1.9f, 2.2f, -2.2f};
inline constexpr Engine::Vector3 AimCamTarget{-0.1f, 0.9f, 2.0f};
inline constexpr Engine::Vector3 FlightCamPosition{-0.1f, 2.35f, -1.3f};
inline constexpr Engine::Vector3 FlightCamTarget{-0.05f, 0.95f, 2.7f};

// The bench, the table and the fork on it (the fork is returned).
Engine::Transform& BuildSeats(Engine::Transform& root);
// The fork's mesh, pointing along +Z, about 0.3 units long.
void BuildForkMesh(Engine::Transform& parent);
// Idempotent.
void RegisterStagePrefabs();

} // namespace Velmora::Content::Scenes::BeeSet
