#pragma once
// The can mini-game's scene: the boy with a cola can in his hand and the girl beside him, and
// the stage's place with its trash bin.
//
//   SceneManager::Register("Can", [] { Scenes::BuildCan(); });
//
// Prefabs registered here (RegisterCanPrefabs, idempotent; BuildCan calls it): every stage the
// table data/CanStageMaster.json names. Object names: "TapToStart", "SwipeHint", "CanBullet",
// "ColaCan" (in his hand), "TrashHole" (the stage's target) and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterCanPrefabs();
void BuildCan();

} // namespace Velmora::Content::Scenes
