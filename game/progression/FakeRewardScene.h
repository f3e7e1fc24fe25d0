#pragma once
// The "FakeReward" scene: before some levels (FakeRewardUtil), a model of the row for the next
// level's scene spins on a turntable under "<name> unlocked!", with a claim button that plays the
// "fake_reward" video and a "no thanks" text. A completed video and "no thanks" both start the
// level; nothing is granted or saved. A declined or failed video leaves the offer on screen.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Velmora::Scenes::FakeReward {

class FakeRewardScene : public Engine::Component {
public:
    // Content.
    Engine::Ref<Engine::Label> titleLabel;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::Label> noThanksText; // tappable once shown
    Engine::Ref<Engine::GameObject> giftClaimObject;
    Engine::Ref<Engine::GameObject> receiveGiftObject;   // kept hidden
    Engine::Ref<Engine::Transform> receivedRewardObject; // the turntable; the model goes under it

    void Start() override;
    // The video's answer: true starts the level, false leaves the offer.
    void OnRewardedAdResult(bool result);

    // The model placed at Start (null without a row).
    [[nodiscard]] Engine::GameObject* rewardModel() const { return model_.Get(); }

private:
    Engine::Ref<Engine::GameObject> model_;
};

} // namespace Velmora::Scenes::FakeReward
