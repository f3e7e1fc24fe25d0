/*
 * Runs the offer screen: Start() picks the row, shows its name and model, and wires up the two
 * ways onward. The claim button leads through a rewarded ad to OnRewardedAdResult(), and the
 * delayed text leads straight on; both end in GameManager::StartLevel(). Callbacks that may run
 * after the scene is gone hold a Ref to it and test that before use.
 */
#include "FakeRewardScene.h"

#include "engine/async/Routines.h"
#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerTrigger.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelMasterPack.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"
#include "game/progression/FakeRewardUtil.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <string>

namespace Velmora::Scenes::FakeReward {
namespace {

// Replaces only the first "{0}", whose length is the 3 below: "{0} unlocked!" with "Ring" gives
// "Ring unlocked!". A format without the slot comes back unchanged.
std::string Format(std::string format, const std::string& argument) {
    if (const auto slot = format.find("{0}"); slot != std::string::npos) {
        format.replace(slot, 3, argument);
    }
    return format;
}

} // namespace

void FakeRewardScene::Start() {
    // A keepsake on show between levels: the room's music, which goes on unbroken when the offer
    // comes from the room and cross-fades back from a level's.
    Engine::Audio::PlayMusic("home");
    Engine::Ref<FakeRewardScene> self = *this;
    if (claimButton) {
        claimButton->OnClickAsObservable()
            .Subscribe([self] {
                AdManager::ShowRewardedAd_FakeReward([self](bool rewarded) {
                    // The ad's answer can arrive after this component has been destroyed, in which
                    // case it is dropped.
                    if (self) {
                        self->OnRewardedAdResult(rewarded);
                    }
                });
            })
            .AddTo(*this);
    }
    if (giftClaimObject) {
        giftClaimObject->SetActive(true);
    }
    if (receiveGiftObject) {
        receiveGiftObject->SetActive(false);
    }
    if (noThanksText) {
        noThanksText->gameObject().SetActive(false);
    }

    // The row is chosen before it is remembered, because the choice depends on the previous offer.
    // Asking again after RememberOffered could give a different row, so this one pointer serves
    // the title and the model alike.
    if (const FakeRewardData* row = FakeRewardUtil::OfferedRow()) {
        FakeRewardUtil::RememberOffered(*row);
        if (titleLabel) {
            titleLabel->SetText(
                Format(LocalizeTextMaster::Get("UNLOCKED"), LocalizeTextMaster::Get(row->localizeKey)));
        }
        model_ = Engine::Instantiate(Engine::Prefabs::Get(row->modelTemplate), receivedRewardObject.Get());
    }

    if (receivedRewardObject) {
        // A full turn ends in the pose it began with, so the restart shows no jump, and linear
        // easing keeps the speed even across it.
        Engine::Tweens::LocalRotate(*receivedRewardObject, {0, 360, 0}, 30.0f,
                                    Engine::RotateMode::FastBeyond360)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Restart);
    }

    const auto interval = static_cast<float>(RemoteConfigManager::nothanks_interval_master());
    // The text stays hidden until the configured interval has passed, and its tap handler is
    // attached only then.
    Engine::Routines::DelayCall(*this, interval, [self] {
        if (!self || !self->noThanksText) {
            return;
        }
        Engine::GameObject& text = self->noThanksText->gameObject();
        text.SetActive(true);
        auto* taps = text.GetComponent<Engine::PointerTrigger>();
        // Reuses a trigger already on the text and adds one only if there is none.
        if (taps == nullptr) {
            taps = &text.AddComponent<Engine::PointerTrigger>();
        }
        taps->OnPointerClickAsObservable()
            .Subscribe([](const Engine::PointerEventData&) { Game::GameManager::StartLevel(); })
            .AddTo(*self);
    });
}

void FakeRewardScene::OnRewardedAdResult(bool result) {
    Engine::Log::Debug(std::string("Fake reward video: ") + (result ? "rewarded" : "not rewarded"));
    if (result) {
        Game::GameManager::StartLevel();
    }
}

} // namespace Velmora::Scenes::FakeReward
