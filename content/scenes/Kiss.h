#pragma once
// The kiss mini-game's scene: a park path at sunset, the boy and the girl facing each other
// across it, hedges and lamp posts around, and the stage's obstacles in between.
//
//   SceneManager::Register("Kiss", [] { Scenes::BuildKiss(); });
//
// Prefabs registered here (RegisterKissPrefabs, idempotent; BuildKiss calls it): the lip target
// "KissGirlLip" and every obstacle layout the stage table data/KissStageMaster.json names.
// Object names: "TapToStart", "SwipeHint", "LipIcon", "KissBullet", "GirlLip" and those of
// content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterKissPrefabs();
void BuildKiss();

} // namespace Velmora::Content::Scenes
