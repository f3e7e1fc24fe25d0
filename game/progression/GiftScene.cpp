/*
 * Runs the gift offer from the first pose to the scene change. Start launches Run, which wires the
 * claim button, shows the offer and times the presentation, while NoThanks separately brings up
 * the way to decline after a configured delay. A rewarded claim goes through ReceiveGift to the
 * received panel, a refusal through OnNoThanksDown; both paths meet in ShowInterstitial and then
 * GoNextScene. The flags received_ and leaving_ keep repeated taps and answers from claiming or
 * departing twice.
 */
#include "GiftScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/PointerTrigger.h"
#include "game/flow/GameManager.h"
#include "game/progression/FakeRewardUtil.h"
#include "game/progression/GiftManager.h"
#include "game/progression/RelationUtil.h"
#include "game/room/SkinMaster.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"

namespace Velmora::Scenes::Gift {
namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Reuses a trigger already on the object, so asking twice does not stack a second one.
Engine::PointerTrigger& TapsOf(Engine::GameObject& object) {
    if (auto* trigger = object.GetComponent<Engine::PointerTrigger>()) {
        return *trigger;
    }
    return object.AddComponent<Engine::PointerTrigger>();
}

} // namespace

void GiftScene::Start() {
    Engine::Audio::PlayMusic("drama");
    Engine::StartRoutine(*this, Run());
}

Engine::Routine GiftScene::Run() {
    // The ad answers later, when the scene may be gone, so the callbacks hold this reference and
    // test it instead of using a bare `this`.
    Engine::Ref<GiftScene> self = *this;
    if (claimButton) {
        claimButton->OnClickAsObservable()
            .Subscribe([self] {
                AdManager::ShowRewardedAd_GiftFromHer([self](bool rewarded) {
                    if (self) {
                        self->ReceiveGift(rewarded);
                    }
                });
            })
            .AddTo(*this);
    }
    SetActive(giftClaimObject, true);
    if (giftHerObject) {
        giftHerObject->gameObject().SetActive(true);
    }
    SetActive(receiveGiftObject, false);
    SetActive(receivedSkinObject, false);

    if (noThanksText) {
        noThanksText->gameObject().SetActive(false);
    }
    // Started on its own, so its delay counts from the opening and not from the end of the waits
    // below.
    Engine::StartRoutine(*this, NoThanks());

    // Without a pending skin, or a sprite for it, the image keeps what the content gave it.
    if (const SkinData* gift = GiftManager::GiftSkinData();
        gift != nullptr && giftSkinImage && Engine::Sprites::Has(gift->gaugeFill)) {
        giftSkinImage->sprite = Engine::Sprites::Get(gift->gaugeFill);
    }

    co_await Engine::WaitForSeconds(0.5f);
    if (giftHerObject) {
        giftHerObject->PlayAnimation("GiftPose", 1.0f);
    }
    // The balloon thus comes about 1.7 s after the opening: 0.5 s up to the pose and 1.2 s more.
    co_await Engine::WaitForSeconds(1.2f);
    if (giftBalloonAnimator) {
        giftBalloonAnimator->SetTrigger("GiftTrigger");
    }
}

Engine::Routine GiftScene::NoThanks() {
    co_await Engine::WaitForSeconds(static_cast<float>(RemoteConfigManager::nothanks_interval_master()));
    if (!noThanksText) {
        co_return;
    }
    noThanksText->gameObject().SetActive(true);
    Engine::Ref<GiftScene> self = *this;
    TapsOf(noThanksText->gameObject())
        .OnPointerClickAsObservable()
        .Subscribe([self](const Engine::PointerEventData&) {
            if (self) {
                Engine::Audio::Play("tap"); // tap areas, not buttons: their own tap
                self->OnNoThanksDown();
            }
        })
        .AddTo(*this);
}

void GiftScene::ReceiveGift(bool result) {
    if (!result || received_) {
        return;
    }
    // Set before the gift is taken, so a second rewarded answer cannot unlock and count another
    // one; by then the pending skin is already the next in the sequence.
    received_ = true;
    Engine::Audio::Play("gift_open");
    SetActive(giftClaimObject, false);
    if (giftHerObject) {
        giftHerObject->gameObject().SetActive(false);
    }
    SetActive(receiveGiftObject, true);
    // Decided before the gift is taken: taking it moves the pending skin on.
    const SkinData* gift = GiftManager::GiftSkinData();
    // With no pending skin both figures are hidden.
    SetActive(giftFemaleObject, gift != nullptr && gift->IsGirl());
    SetActive(giftMaleObject, gift != nullptr && gift->IsBoy());
    GiftManager::ReceiveGift();

    if (tapToNextText) {
        Engine::Ref<GiftScene> self = *this;
        TapsOf(tapToNextText->gameObject())
            .OnPointerClickAsObservable()
            .Subscribe([self](const Engine::PointerEventData&) {
                if (self) {
                    Engine::Audio::Play("tap");
                    self->ShowInterstitial();
                }
            })
            .AddTo(*this);
    }
    Engine::StartRoutine(*this, ShowReceived());
}

Engine::Routine GiftScene::ShowReceived() {
    // One frame for the couple to put the newly worn skin on.
    co_await Engine::WaitNextFrame();
    SetActive(receivedSkinObject, true);
    if (!confettiTemplate.empty()) {
        Engine::Instantiate(Engine::Prefabs::Get(confettiTemplate), &transform());
    }
}

void GiftScene::OnNoThanksDown() {
    // NoThanks can still show its text after a claim, and a tap on it must not run ResetGift
    // again, which would pass over the next pending skin unseen.
    if (leaving_ || received_) {
        return;
    }
    GiftManager::ResetGift();
    ShowInterstitial();
}

void GiftScene::ShowInterstitial() {
    if (leaving_) {
        return;
    }
    // Latched before the ad is requested, so further taps cannot start another ad or a second
    // scene change.
    leaving_ = true;
    if (RemoteConfigManager::interstitial_before_result() == 1) {
        GoNextScene();
        return;
    }
    Engine::Ref<GiftScene> self = *this;
    AdManager::ShowInterstitial([self] {
        if (self) {
            self->GoNextScene();
        }
    });
}

void GiftScene::GoNextScene() {
    // The relation scene wins when both are due; the fake reward scene can still follow it, since
    // RelationScene::GoNextScene asks the same question.
    if (Relation::RelationUtil::IsRelationSceneEnable()) {
        Game::GameManager::StartRelation();
    } else if (FakeReward::FakeRewardUtil::IsFakeRewardSceneEnable()) {
        Game::GameManager::StartFakeReward();
    } else {
        Game::GameManager::StartLevel();
    }
}

} // namespace Velmora::Scenes::Gift
