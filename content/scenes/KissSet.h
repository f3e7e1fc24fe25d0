#pragma once
// The kiss scene's set and stage obstacles: a park promenade at sunset. The boy stands at the
// origin facing +Z, the girl a few steps along the path facing him; the kiss flies from his lips
// along +Z. Everything the kiss may touch on the way, including invisible walls around the
// path, is a solid collider, so a kiss that misses her lips always lands somewhere.
//
// Obstacle layouts are prefabs placed in world space ("KissObstacles_<name>"), one per stage
// row of data/KissStageMaster.json that has one.

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Velmora::Content::Scenes::Kiss {

inline constexpr Engine::Vector3 BoyAt{0.0f, 0.0f, 0.0f};
inline constexpr Engine::Vector3 GirlAt{0.45f, 0.0f, 3.4f};
// At his lips as his blown kiss lets go.
inline constexpr Engine::Vector3 KissStart{0.0f, 1.3f, 0.45f};

// Camera 1 frames the couple from behind his shoulder, camera 2 looks over his head down the
// kiss's path.
inline constexpr Engine::Vector3 CoupleCamPosition{1.9f, 2.2f, -3.4f};
inline constexpr Engine::Vector3 CoupleCamTarget{0.2f, 1.0f, 1.8f};
inline constexpr float CoupleCamFov = 46.0f;
inline constexpr Engine::Vector3 KissCamPosition{0.15f, 2.25f, -1.6f};
inline constexpr Engine::Vector3 KissCamTarget{0.2f, 1.05f, 3.0f};
inline constexpr float KissCamFov = 42.0f;

inline constexpr Engine::Color SkyColor = Engine::Color::Hex(0xFFCBB0);

// Warm, low evening light and a rosy ambient.
void ApplySunsetLight();
void BuildSunsetPark(Engine::Transform& root);
// Idempotent.
void RegisterObstaclePrefabs();

} // namespace Velmora::Content::Scenes::Kiss
