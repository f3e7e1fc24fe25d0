#pragma once
// The vending-machine mini-game's scene: the couple at a drinks machine, her wish in a speech
// balloon and the machine's button panel.
//
//   SceneManager::Register("Vendor", [] { Scenes::BuildVendor(); });
//
// Prefabs registered here (RegisterVendorPrefabs, idempotent; BuildVendor calls it): every stage
// the table data/VendorStageMaster.json names. Object names: "TapToStart", "Balloon" (its
// "Wish/Label" names the drink she wants), "PurchaseDrinkUI" with "DrinkButton0".."DrinkButton3"
// (each with "Name/Label"), "VendorCan" (the stage's can) and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterVendorPrefabs();
void BuildVendor();

} // namespace Velmora::Content::Scenes
