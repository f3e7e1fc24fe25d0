#pragma once
// Pick the flower's scene: the girl behind a planter of flowers, her balloon asking for one, the
// empty pot in front; after a clear, the offer to take the flower home.
//
//   SceneManager::Register("PickFlower", [] { Scenes::BuildPickFlower(); });
//
// Prefabs registered here (RegisterPickFlowerPrefabs, idempotent): every flower and setting
// data/PickFlowerStageMaster.json names (content/scenes/PickFlowerSet.h).
// Object names: "Pot", "FlowerRoot", "TapToStart", "FlowerBalloon", "DragHint", "FlowerClaimUI",
// "FlowerClaimButton", "FlowerNoThanks", "FlowerClaimedUI" and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterPickFlowerPrefabs();
void BuildPickFlower();

} // namespace Velmora::Content::Scenes
