#pragma once
// The bonus choice shown before a bonus level (the pin puzzle's bonus stages, the driving levels,
// Find): a dimmed backdrop, a card with the shining "Bonus date!" title, a rewarded-video button
// for the VIP version and a "No, thanks" text that declines.
//
//   Ui::BonusOfferUi offer = Ui::BuildBonusOffer(*ui.canvas);
//   scene.bonusRoot = *offer.root;
//   scene.bonusBase = *offer.base;                 // where the scene has a separate backdrop
//   scene.bonusRewardButton = *offer.rewardButton;
//   scene.bonusNoThanksButton = *offer.noThanks;  // a label: raycast target, taps only
//
// Object names (tests and the bot find them): "BonusRoot", "BonusBase", "BonusRewardButton",
// "BonusNoThanks". Both root and base are active when built; the scene hides them once the
// player has chosen.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Velmora::Content::Ui {

struct BonusOfferUi {
    Engine::GameObject* base = nullptr; // the full-screen dimmed backdrop
    Engine::GameObject* root = nullptr; // the card and its controls, drawn over the backdrop
    Engine::Button* rewardButton = nullptr;
    Engine::Label* noThanks = nullptr;
};

// Built on `canvas` as its last children, so the offer covers the scene's other controls.
BonusOfferUi BuildBonusOffer(Engine::GameObject& canvas);

} // namespace Velmora::Content::Ui
