#pragma once
// The can scene's set and stages. The boy stands at the origin facing +Z with the cola can in
// his right hand, the girl beside him; he throws the can along +Z at shoulder height. Each stage
// prefab ("CanStage_<place>", one per row of data/CanStageMaster.json) has two direct children:
// "Place" (sky, ground and dressing of that stage, shown from the start) and "Play" (the trash
// bin with its hole, the obstacles and invisible walls round the play area, hidden until the
// throw). Everything in "Play" but the hole is solid, so a can that misses always lands somewhere.

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Velmora::Content::Scenes::CanSet {

inline constexpr Engine::Vector3 BoyAt{0.0f, 0.0f, 0.0f};
inline constexpr Engine::Vector3 GirlAt{0.8f, 0.0f, 0.15f};
// Where "ThrowingIdle" holds his right hand, and where "ThrowingCan" lets the can go.
inline constexpr Engine::Vector3 CanInHand{0.31f, 0.84f, 0.36f};
inline constexpr Engine::Vector3 CanStart{0.25f, 1.1f, 0.5f};

// Camera 1 opens wide from the front, camera 2 frames the couple, camera 3 looks down the can's
// path from behind him.
inline constexpr Engine::Vector3 WideCamPosition{0.6f, 1.7f, 4.6f};
inline constexpr Engine::Vector3 WideCamTarget{0.3f, 0.9f, 0.3f};
inline constexpr Engine::Vector3 CoupleCamPosition{2.4f, 1.6f, 2.2f};
inline constexpr Engine::Vector3 CoupleCamTarget{0.35f, 0.9f, 0.2f};
inline constexpr Engine::Vector3 FlightCamPosition{0.3f, 2.7f, -1.5f};
inline constexpr Engine::Vector3 FlightCamTarget{0.3f, 0.85f, 3.3f};

// The cola can's mesh, standing upright, about 0.2 units tall, centred on its origin.
void BuildCanMesh(Engine::Transform& parent);
// Idempotent.
void RegisterStagePrefabs();

} // namespace Velmora::Content::Scenes::CanSet
