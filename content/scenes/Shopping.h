#pragma once
// The shopping scene: a pastel boutique with racks and a mirror; the boy waits in front of the
// fitting room while a short cutscene plays, then the girl steps out in her new outfit and the
// reply buttons offer what to tell her; after a clear, the outfit offer.
//
//   SceneManager::Register("Shopping", [] { Scenes::BuildShopping(); });
//
// Object names: "FittingRoom", "Curtain", "GrayOut", "SelectButton0".."SelectButton2",
// "ClothesClaimUI", "ClothesClaimButton", "ClothesNoThanks", "ClothesClaimedUI" and those of
// content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

// The shop's decoration and light per stage ("ShoppingSet_<season>"), named by
// data/ShoppingStageMaster.json; idempotent (BuildShopping calls it).
void RegisterShoppingPrefabs();
void BuildShopping();

} // namespace Velmora::Content::Scenes
