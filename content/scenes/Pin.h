#pragma once
// The pin puzzle's scene: the stage of the level (a cut-away house in its place and time of
// day, see PinStages.h), the camera framing it, the shared in-game interface and the bonus
// offer.
//
//   SceneManager::Register("Pin", [] { Scenes::BuildPin(); });
//
// Prefabs registered here (RegisterPinPrefabs, idempotent; BuildPin calls it): every stage
// named by data/PinStageMaster.json, the skins "PinBoySkin" and "PinGirlSkin", the bullet
// "PinBullet". Object names: "Bodyguard", "VIP", "EnemyKnife", "EnemyGun", "Spikes", "Pin1".. and
// "Grab" (a pin's grab area), "Money", "HelpBalloon", and those of content/ui/GameUi.h and
// content/ui/BonusOffer.h.

#include "game/minigames/pin/StageMaster.h"

namespace Velmora::Content::Scenes {

void RegisterPinPrefabs();
// The stage table, checked against the registered stages (registers them first).
[[nodiscard]] Game::Pin::StageMaster LoadPinStageMaster();
void BuildPin();

} // namespace Velmora::Content::Scenes
