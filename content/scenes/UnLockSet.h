#pragma once
// The unlock scene's set: the boy stands at the origin facing the cameras (on the -Z side),
// texting; behind him the stage's place, a prefab "UnLockPlace_<name>" built in world space with
// its own ground, sky, props and light.

#include "engine/math/Math.h"

namespace Velmora::Content::Scenes::UnLockSet {

inline constexpr Engine::Vector3 BoyAt{0.0f, 0.0f, 0.0f};
// In front of his chest, where his hands hold it in "Texting".
inline constexpr Engine::Vector3 DummyPhoneAt{0.0f, 0.9f, 0.3f}; // his front is his local +Z

// Camera 1: the boy texting; 2 closer; 3 over his phone (the phone's screen takes the view).
inline constexpr Engine::Vector3 WideCamPosition{0.6f, 1.35f, -3.4f};
inline constexpr Engine::Vector3 WideCamTarget{0.0f, 1.05f, 0.0f};
inline constexpr Engine::Vector3 NearCamPosition{0.35f, 1.3f, -1.9f};
inline constexpr Engine::Vector3 NearCamTarget{0.0f, 0.95f, 0.0f};
inline constexpr Engine::Vector3 PhoneCamPosition{0.1f, 1.5f, -1.1f};
inline constexpr Engine::Vector3 PhoneCamTarget{0.0f, 1.1f, 0.0f};
inline constexpr float CamFov = 42.0f;

// Idempotent: every "UnLockPlace_..." the stage table may name.
void RegisterPlacePrefabs();

} // namespace Velmora::Content::Scenes::UnLockSet
