#pragma once
// The bee mini-game's scene: the couple on a bench at a little table, the fork in front of him,
// and the stage's place with its bee.
//
//   SceneManager::Register("Bee", [] { Scenes::BuildBee(); });
//
// Prefabs registered here (RegisterBeePrefabs, idempotent; BuildBee calls it): every stage the
// table data/BeeStageMaster.json names. Object names: "TapToStart", "SwipeHint", "ForkBullet",
// "Fork", "StageBee" (the stage's bee) and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterBeePrefabs();
void BuildBee();

} // namespace Velmora::Content::Scenes
