#pragma once
// Pick the flower's pieces: the flowers (one prefab per kind and colour, "Flower_<Kind>_<Colour>";
// kinds differ by shape as well as colour: tulip, daisy, rose, sunflower, bell, lily), and the
// places around the planter, one per stage ("PickFlowerSet_<name>"), each with its own light.
// The planter stands in front of the girl; flowers are rooted at their stem's foot.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace Velmora::Content::Scenes::PickFlowerSet {

inline constexpr Engine::Vector3 GirlAt{0.0f, 0.0f, 1.5f};
inline constexpr Engine::Vector3 PlanterAt{0.0f, 0.0f, 0.75f};
inline constexpr float PlanterTop = 0.42f;
// Camera 1: the couple's view of her and the planter; 2: planter and pot; 3: her reaction.
inline constexpr Engine::Vector3 WideCamPosition{1.1f, 1.75f, -3.3f};
inline constexpr Engine::Vector3 WideCamTarget{0.0f, 0.95f, 1.0f};
inline constexpr Engine::Vector3 PlayCamPosition{0.0f, 1.6f, -1.7f};
inline constexpr Engine::Vector3 PlayCamTarget{0.0f, 0.62f, 0.75f};
inline constexpr Engine::Vector3 FaceCamPosition{0.35f, 1.5f, -1.1f};
inline constexpr Engine::Vector3 FaceCamTarget{0.0f, 1.15f, 1.5f};
// The pot in front of camera 2 (its local z is its depth from the camera).
inline constexpr Engine::Vector3 PotInPlayCam{0.0f, -0.5f, 1.9f};

void RegisterPrefabs();
// The planter box (the flowers go under its "FlowerRoot", at its top).
void BuildPlanter(Engine::Transform& root);
// The empty pot, with a collider to drop on; its origin at the rim.
Engine::GameObject& BuildPot(Engine::Transform& parent);

} // namespace Velmora::Content::Scenes::PickFlowerSet
