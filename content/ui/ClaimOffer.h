#pragma once
// After a cleared level, the offer to keep what she liked for a rewarded video (the flower for
// the room, the outfit she tried on), and the card that confirms it. Both start hidden.
//
//   const Ui::ClaimOfferUi offer = Ui::BuildClaimOffer(*ui.canvas, {.name = "Flower", ...});
//   scene.flowerClaimUI = *offer.claimUI;
//   scene.flowerClaimButton = *offer.claim;
//   scene.noThanksLabel = *offer.noThanks;      // a label: raycast target, taps only
//   scene.flowerClaimedUI = *offer.claimed;     // its dimmed backdrop takes the tap to go on
//
// Object names (tests and the bot find them), for name "Flower": "FlowerClaimUI",
// "FlowerClaimButton", "FlowerNoThanks", "FlowerClaimedUI".

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Velmora::Content::Ui {

// Sizes and positions in reference pixels; both cards and "No, thanks" share `anchor`.
struct ClaimOfferLayout {
    const char* name = "";       // prefix of the object names
    const char* offerKey = "";   // the offer's title
    const char* claimKey = "";   // the video button's label
    const char* claimedKey = ""; // the confirmation's title
    const char* icon = nullptr;  // a picture between the title and the button; none when null
    Engine::Vector2 anchor{0.5f, 0.5f};
    float offerDim = 0.55f;
    Engine::Vector2 offerCardAt{0, 80};
    Engine::Vector2 offerCardSize{920, 760};
    float offerTitleY = -130;
    float offerTitleSize = 64;
    float claimY = 130;
    Engine::Vector2 noThanksAt{0, -420};
    float noThanksHeight = 130;
    float claimedDim = 0.45f;
    Engine::Vector2 claimedCardAt{0, 80};
    Engine::Vector2 claimedCardSize{920, 520};
    float claimedTitleY = 60;
    float claimedTitleHeight = 240;
    float claimedTitleSize = 60;
    float hintY = 90;
};

struct ClaimOfferUi {
    Engine::GameObject* claimUI = nullptr;
    Engine::Button* claim = nullptr;
    Engine::Graphic* noThanks = nullptr;
    Engine::Graphic* claimed = nullptr;
};

// Built on `canvas` as its last children, so the offer covers the scene's other controls.
ClaimOfferUi BuildClaimOffer(Engine::GameObject& canvas, const ClaimOfferLayout& layout);

} // namespace Velmora::Content::Ui
