#pragma once
// The rules of the bonus choice panel that opens a bonus level (Taxi, Taxi to park, Find): every
// click on the reward button asks for the "bonus_level_reward" video and hands its result to the
// scene; the first click on the "No, thanks" text declines, later clicks do nothing.
//
//   BonusChoice::Bind(*this, bonusRewardButton.Get(), bonusNoThanksButton.Get(),
//                     [this](bool rewarded) { OnCloseBonusReward(rewarded); },
//                     [this] { _isVip = false; StartGameWithBonusState(false); });
//
// Subscriptions live as long as `owner`; a video that ends after the owner is gone is dropped.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <functional>

namespace Velmora::Bonus::Scripts {

class BonusChoice {
public:
    // Either control may be null (that part of the choice is then not offered).
    static void Bind(Engine::Component& owner, Engine::Button* rewardButton, Engine::Graphic* noThanks,
                     std::function<void(bool rewarded)> onCloseReward, std::function<void()> onNoThanks);
};

} // namespace Velmora::Bonus::Scripts
