/*
 * Opens the result screen in two steps divided by a tap. InitResultUI prepares both pages, stores
 * the gift gauge change and starts the arrow, and Opening then raises the relationship slider and
 * reveals the continue label. OnRelationNextClick brings in the second page and starts the gift
 * animation and the decline timer side by side. The base class supplies the claim, the payout and
 * the arrow.
 */
#include "ResultObjectController_Relation.h"

#include "engine/async/Routines.h"
#include "engine/ui/PointerTrigger.h"
#include "game/persistence/SaveData.h"
#include "game/progression/GiftManager.h"
#include "game/result/ResultTexts.h"
#include "game/services/RemoteConfigManager.h"

namespace Velmora::Result {

void ResultObjectController_Relation::InitResultUI() {
    PrepareOpening();
    if (Engine::Label* next = relationNextLabel.Get()) {
        next->gameObject().SetActive(false);
    }
    const bool hasGift = !SaveData::GiftSkin().empty();
    if (Engine::GameObject* gift = giftGaugeRoot.Get()) {
        gift->SetActive(hasGift);
    }
    if (hasGift) {
        // The old value has to be read before the raise, as the later animation needs both ends.
        // The display is set back to the old value until the player taps.
        giftBefore_ = GiftManager::GiftGauge();
        GiftManager::IncreaseGiftGauge();
        giftAfter_ = GiftManager::GiftGauge();
        UpdateGiftGauge(giftBefore_);
        SetGiftSkinPictures();
    }
    WireClicks();
    // An existing PointerTrigger on the label is reused, and nextWired_ keeps a second opening
    // from adding another subscription.
    if (Engine::Label* next = relationNextLabel.Get(); next != nullptr && !nextWired_) {
        nextWired_ = true;
        Engine::GameObject& go = next->gameObject();
        auto* trigger = go.GetComponent<Engine::PointerTrigger>();
        if (trigger == nullptr) {
            trigger = &go.AddComponent<Engine::PointerTrigger>();
        }
        trigger->OnPointerClickAsObservable()
            .Subscribe([this](const Engine::PointerEventData&) { OnRelationNextClick(); })
            .AddTo(*this);
    }
    StartGauge();
    auto opening = Opening();
    Engine::StartRoutine(*this, std::move(opening));
}

Engine::Routine ResultObjectController_Relation::Opening() {
    co_await Engine::WaitForSeconds(1.0f);
    PlayRelationGauge();
    // If the step to the second page has already been taken, the label must not come back.
    if (Engine::Label* next = relationNextLabel.Get(); next != nullptr && !nextClicked_) {
        next->gameObject().SetActive(true);
    }
}

// Takes effect once; a second call would restart the gift animation and the decline timer.
void ResultObjectController_Relation::OnRelationNextClick() {
    if (nextClicked_) {
        return;
    }
    nextClicked_ = true;
    if (Engine::Label* next = relationNextLabel.Get()) {
        next->gameObject().SetActive(false);
    }
    if (Engine::GameObject* second = secondPageRoot.Get()) {
        second->SetActive(true);
    }
    if (Engine::Animator* animator = transitionAnimator.Get()) {
        animator->SetTrigger(NextPageTrigger);
    }
    Engine::GameObject* gift = giftGaugeRoot.Get();
    // The root was made active only for a pending gift, so its state tells whether giftBefore_ and
    // giftAfter_ hold values to animate.
    if (gift != nullptr && gift->ActiveSelf()) {
        auto raise = NextPage();
        Engine::StartRoutine(*this, std::move(raise));
    }
    // The delay counts from the tap, not from the end of the gift animation, so a short interval
    // can show the decline text while the gauge is still rising.
    const auto interval = static_cast<float>(RemoteConfigManager::nothanks_interval_master());
    Engine::Routines::DelayCall(*this, interval, [this] { ShowNoThanks(); });
}

Engine::Routine ResultObjectController_Relation::NextPage() {
    co_await Engine::WaitForSeconds(1.0f);
    co_await AnimateGiftGauge(giftBefore_, giftAfter_);
}

} // namespace Velmora::Result
