#pragma once
// The meal-payment scene ("MealsPayment"): dinner for two, the card terminal on the table.
//
//   SceneManager::Register("MealsPayment", [] { Scenes::BuildMealsPayment(); });
//
// Prefabs registered here (RegisterMealsPaymentPrefabs, idempotent): every "MealsPlace_..." the
// stage table data/MealsPaymentStageMaster.json names. Object names: "MealsPurpose" (the
// instruction panel) with its label "SecretText", "CardSwipeHint", "PaymentCard", the terminal's
// keys (content/scenes/KeypadTerminal.h) and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterMealsPaymentPrefabs();
void BuildMealsPayment();

} // namespace Velmora::Content::Scenes
