#pragma once
// The pin puzzle's cast as content: the bodyguard and the VIP (skins that load the saved boy
// and girl looks), the knife and gun enemies, spikes, the gunman's bullet and the bonus money.
// Every character stands on its own rigid body in the plane z = 0 and faces along x.
//
//   Pin::RegisterCharacterPrefabs();                       // skins, bullet (idempotent)
//   auto& guard = Pin::BuildBodyguard(stage, {-2, 0, 0}, Direction::Right, true);
//   auto& vip = Pin::BuildVip(stage, {2.4f, 0, 0});
//
// Layers: the bodyguard is on "Player", the rest on "Default"; fallen knife enemies and the
// loose limbs go to "Dead", which the bodyguard walks through (DefineLayers sets the matrix).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/minigames/pin/Bodyguard.h"
#include "game/minigames/pin/EnemyGun.h"
#include "game/minigames/pin/EnemyKnife.h"
#include "game/minigames/pin/StageObjects.h"
#include "game/minigames/pin/VIP.h"

namespace Velmora::Content::Scenes::Pin {

using Direction = Game::CharacterPhysics::Direction;

inline constexpr const char* BoySkinPrefab = "PinBoySkin";
inline constexpr const char* GirlSkinPrefab = "PinGirlSkin";
inline constexpr const char* BulletPrefab = "PinBullet";

// "Player" and "Dead" (from slot 8 up, unless named already) and who ignores whom.
void DefineLayers();
void RegisterCharacterPrefabs();

Game::Pin::Bodyguard& BuildBodyguard(Engine::Transform& parent, const Engine::Vector3& at, Direction facing,
                                     bool waitPin);
Game::Pin::VIP& BuildVip(Engine::Transform& parent, const Engine::Vector3& at);
Game::Pin::EnemyKnife& BuildKnife(Engine::Transform& parent, const Engine::Vector3& at, Direction facing);
Game::Pin::EnemyGun& BuildGun(Engine::Transform& parent, const Engine::Vector3& at, Direction facing);
// A bed of spikes from x0 to x1 standing on the floor at height y.
Game::Pin::Thorn& BuildSpikes(Engine::Transform& parent, float x0, float x1, float y);
// A spinning banknote-and-coin pick-up of the bonus variant, centred at `at`.
Engine::GameObject& BuildMoney(Engine::Transform& parent, const Engine::Vector3& at);

} // namespace Velmora::Content::Scenes::Pin
