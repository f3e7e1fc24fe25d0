#pragma once
// The "Gift" scene, opened by the flow when the gift gauge is full: the girl holds out a gift box
// with the pending skin's picture; a rewarded video ("gift_from_her") claims the skin, which is
// unlocked and worn at once and shown on the couple; "no thanks" skips it. Either way the gauge
// starts again for the next gift skin, and the flow goes on with the relation scene, the fake
// reward scene or the next level.
//
// A declined or failed video leaves the offer as it was; the player may try again or decline.

#include "engine/anim/Animator.h"
#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/toolkit/CharacterControllers.h"

#include <string>

namespace Velmora::Scenes::Gift {

class GiftScene : public Engine::Component {
public:
    // Content.
    Engine::Ref<Engine::Image> giftSkinImage;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::Label> noThanksText;           // tappable once shown
    Engine::Ref<Engine::GameObject> giftClaimObject;   // the offer panel
    Engine::Ref<Engine::GameObject> receiveGiftObject; // the received panel
    Engine::Ref<Engine::Graphic> tapToNextText;        // tappable, on the received panel
    Engine::Ref<GirlController> giftHerObject;         // the girl presenting the box
    Engine::Ref<Engine::GameObject> giftFemaleObject;  // the girl wearing the new skin
    Engine::Ref<Engine::GameObject> giftMaleObject;    // the boy wearing the new skin
    Engine::Ref<Engine::GameObject> receivedSkinObject;
    Engine::Ref<Engine::Animator> giftBalloonAnimator; // trigger "GiftTrigger"
    std::string confettiTemplate;                      // prefab; empty for none

    void Start() override;
    // The rewarded video's answer: true claims the gift, false leaves the offer.
    void ReceiveGift(bool result);
    void OnNoThanksDown();
    // Straight on when the interstitial was already offered before the result, else after one.
    void ShowInterstitial();
    // "Relation" when due, else "FakeReward" when due, else the current level.
    void GoNextScene();

private:
    Engine::Routine Run();
    Engine::Routine NoThanks();
    Engine::Routine ShowReceived();

    bool received_ = false;
    bool leaving_ = false;
};

} // namespace Velmora::Scenes::Gift
