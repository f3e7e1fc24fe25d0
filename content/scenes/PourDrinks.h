#pragma once
// The pour-drinks mini-game's scene: the girl behind a bar counter, her wish in a balloon, the
// row of bottles on the counter, and the pouring view (the glass with its line and the bottle).
//
//   SceneManager::Register("PourDrinks", [] { Scenes::BuildPourDrinks(); });
//
// Prefabs registered here (RegisterPourDrinksPrefabs, idempotent; BuildPourDrinks calls it):
// the row's bottle "PourBottle" and every background data/PourDrinksStageMaster.json names.
// Object names: "Balloon" (with "Wish", the drink's name), "BottleRow" (its bottles, each with a
// "Label"), "PourInput" (the hold area), "BackButton", "TapHint", "HoldHint", "Glass" (with
// "GlassBody", whose line shader draws the target line, and "Liquid", the liquid's body),
// "LiquidStream", "SelectedBottle" (with "Bottle/Mouth"), "Fluid" (the solver) and those of
// content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterPourDrinksPrefabs();
void BuildPourDrinks();

} // namespace Velmora::Content::Scenes
