/*
 * Runs a result screen from opening to payout. InitResultUI fills the static parts, wires the
 * buttons and starts the arrow, then leaves the timed page sequence to the Opening routine while
 * Update keeps the claim text in step with the arrow. The player leaves by one of two paths, a
 * claim through Claim and PayOut or a decline through OnNoThanksDown; both test and set paid_, so
 * one screen pays once, and both end by firing nextLevelSubject_. Content references are tested
 * before use, so a variant may leave out pieces of the layout.
 */
#include "ResultObjectController.h"

#include "engine/async/Routines.h"
#include "engine/input/Input.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerTrigger.h"
#include "game/persistence/SaveData.h"
#include "game/progression/GiftManager.h"
#include "game/progression/RelationUtil.h"
#include "game/result/MoneyGetEffectController.h"
#include "game/result/ResultTexts.h"
#include "game/room/SkinMaster.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <cmath>
#include <string>

namespace Velmora::Result {

using Engine::Ref;

namespace {

// Chosen over the template below for a GameObject reference, which has no gameObject() step to go
// through. Both do nothing when the reference is empty.
void SetActive(const Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.Get()) {
        go->SetActive(active);
    }
}

template <class T> void SetActive(const Ref<T>& component, bool active) {
    if (T* c = component.Get()) {
        c->gameObject().SetActive(active);
    }
}

void SetText(const Ref<Engine::Label>& label, std::string text) {
    if (Engine::Label* l = label.Get()) {
        l->SetText(std::move(text));
    }
}

// An empty or unknown sprite name leaves the picture as the content set it.
void ShowSprite(const Ref<Engine::Image>& image, const std::string& spriteName) {
    Engine::Image* picture = image.Get();
    if (picture != nullptr && !spriteName.empty() && Engine::Sprites::Has(spriteName)) {
        picture->sprite = Engine::Sprites::Get(spriteName);
    }
}

} // namespace

// The watch on the relationship gauge starts when the screen wakes (the frame it is shown), not at
// Start: the flow raises the gauge one frame after the clear, which may come before a watch begun
// at Start would first look, and the wrap would then go unseen.
void ResultObjectController::Awake() {
    lastGaugeFull_ = Relation::RelationUtil::IsRelationGaugeFull();
}

// PrepareOpening has to run before StartGauge, because it records the arrow's resting place before
// the swing moves the arrow to the left edge.
void ResultObjectController::InitResultUI() {
    PrepareOpening();
    WireClicks();
    StartGauge();
    auto opening = Opening();
    Engine::StartRoutine(*this, std::move(opening));
}

// Without a pending gift the first page is hidden and the second follows with no wait. With one,
// the gauge is raised in the save before the first wait, so leaving early loses no progress; the
// waits and the animation merely replay the step from before to after.
Engine::Routine ResultObjectController::Opening() {
    if (SaveData::GiftSkin().empty()) {
        SetActive(firstPageRoot, false);
    } else {
        const float before = GiftManager::GiftGauge();
        UpdateGiftGauge(before);
        SetGiftSkinPictures();
        GiftManager::IncreaseGiftGauge();
        const float after = GiftManager::GiftGauge();
        co_await Engine::WaitForSeconds(1.0f);
        co_await AnimateGiftGauge(before, after);
        co_await Engine::WaitForSeconds(0.5f);
    }
    SetActive(secondPageRoot, true);
    if (Engine::Animator* animator = transitionAnimator.Get()) {
        animator->SetTrigger(NextPageTrigger);
    }
    co_await Engine::WaitForSeconds(1.0f);
    PlayRelationGauge();
    co_await Engine::WaitForSeconds(static_cast<float>(RemoteConfigManager::nothanks_interval_master()));
    ShowNoThanks();
}

void ResultObjectController::PrepareOpening() {
    SetActive(secondPageRoot, false);
    SetActive(noThanksText, false);
    // The resting x is taken as the gauge centre, and CurrentScale measures distances from it.
    if (Engine::RectTransform* arrow = gaugeArrowImage.Get()) {
        startArrowX_ = arrow->transform().LocalPosition().x;
    }
    const int relation = SaveData::Relation();
    SetText(relationLevelText, std::to_string(relation));
    SetText(relationNameText, RelationName(relation));
    // This shows the gauge as saved at this moment; PlayRelationGauge reads the save again later
    // and slides from here to the value it finds then.
    if (Engine::Slider* slider = relationGauge.Get()) {
        slider->SetValue(SaveData::RelationGauge());
    }
    const SkinMaster& skins = SkinMasterPack::Get();
    if (const SkinData* boy = skins.GetCurrentBoySkin()) {
        ShowSprite(boyIcon, boy->icon);
    }
    if (const SkinData* girl = skins.GetCurrentGirlSkin()) {
        ShowSprite(girlIcon, girl->icon);
    }
    SetActive(claimMovieIcon, !IsFreeAdditionalReward());
}

// The flag keeps a repeated opening from subscribing twice, which would make one tap ask for two
// videos.
void ResultObjectController::WireClicks() {
    if (clicksWired_) {
        return;
    }
    clicksWired_ = true;
    if (Engine::Button* button = claimButton.Get()) {
        button->OnClickAsObservable().Subscribe([this] { OnClaimButtonDown(); }).AddTo(*this);
    }
    if (Engine::Button* button = relationRewardButton.Get()) {
        button->OnClickAsObservable().Subscribe([this] { OnRelationRewardButtonDown(); }).AddTo(*this);
    }
}

void ResultObjectController::StartGauge() {
    claimFormat_ = LocalizeTextMaster::Get(ClaimKey);
    // Claims are multiples of ClaimRewardPerStep, so -1 matches none of them and the first
    // MoveGauge call is sure to write the text.
    shownClaim_ = -1;
    GaugeMoveTween();
    SetText(coinText, std::to_string(BaseReward));
    SetActive(bonusText, isVip_);
    gaugeMoving_ = true;
    MoveGauge();
}

void ResultObjectController::SetGiftSkinPictures() {
    if (const SkinData* gift = GiftManager::GiftSkinData()) {
        ShowSprite(skinFillImage, gift->gaugeFill);
        ShowSprite(skinBaseImage, gift->gaugeFill);
    }
}

// Drives giftShown_ with a tween and waits until that tween is no longer active, whether it ran
// out, was completed by a press or was killed from elsewhere.
Engine::Routine ResultObjectController::AnimateGiftGauge(float from, float to) {
    giftShown_ = from;
    Engine::Tween tween = Engine::Tweens::To([this] { return giftShown_; },
                                             [this](float value) {
                                                 giftShown_ = value;
                                                 UpdateGiftGauge(value);
                                             },
                                             to, 1.0f)
                              .SetLink(*this);
    while (tween.IsActive()) {
        // Waiting before the input test means the press is looked for from the next frame on, not
        // in the one that starts the animation.
        co_await Engine::WaitNextFrame();
        if (Engine::Input::GetPointerDown()) {
            tween.Complete();
        }
    }
    // A claim kills all tweens and can stop this one midway, so the end value is written here as
    // well.
    UpdateGiftGauge(to);
}

// May be called again: the label is shown each time, but its tap is wired once. After a claim
// noThanksText is empty, so a call that comes late from the opening routine does nothing.
void ResultObjectController::ShowNoThanks() {
    Engine::Label* label = noThanksText.Get();
    if (label == nullptr) {
        return;
    }
    label->gameObject().SetActive(true);
    if (noThanksWired_) {
        return;
    }
    noThanksWired_ = true;
    Engine::GameObject& go = label->gameObject();
    auto* trigger = go.GetComponent<Engine::PointerTrigger>();
    if (trigger == nullptr) {
        trigger = &go.AddComponent<Engine::PointerTrigger>();
    }
    trigger->OnPointerClickAsObservable()
        .Subscribe([this](const Engine::PointerEventData&) { OnNoThanksDown(); })
        .AddTo(*this);
}

// The percentage is cut, not rounded: a rate of 0.296 shows as 29 %.
void ResultObjectController::UpdateGiftGauge(float rate) {
    SetText(currentGiftPercentText, std::to_string(static_cast<int>(rate * 100.0f)) + " %");
    if (Engine::Image* fill = skinFillImage.Get()) {
        fill->fillAmount = rate;
    }
}

// Needs both the remote switch at 1 and no earlier claim payout in the save. PayOut sets that
// mark, so declining does not use up the free claim.
bool ResultObjectController::IsFreeAdditionalReward() {
    return RemoteConfigManager::free_additional_reward() == 1 && !SaveData::AdditionalReward();
}

void ResultObjectController::GaugeMoveTween() {
    Engine::RectTransform* gauge = gaugeImageRect.Get();
    Engine::RectTransform* arrow = gaugeArrowImage.Get();
    if (gauge == nullptr || arrow == nullptr) {
        return;
    }
    const float half = gauge->Width() * 0.5f;
    Engine::Transform& t = arrow->transform();
    Engine::Vector3 position = t.LocalPosition();
    // The swing starts at the left edge and takes ArrowSwingSeconds for one crossing: a gauge 600
    // wide moves the arrow from -300 to 300 in 1.5 seconds, then back.
    position.x = -half;
    t.SetLocalPosition(position);
    Engine::Tweens::LocalMoveX(t, half, ArrowSwingSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

// Runs each frame but rebuilds the text only when the multiplier under the arrow has changed.
void ResultObjectController::MoveGauge() {
    const int claim = CurrentScale() * ClaimRewardPerStep;
    if (claim == shownClaim_ || !claimText) {
        return;
    }
    shownClaim_ = claim;
    SetText(claimText, FormatFirst(claimFormat_, std::to_string(claim)));
}

// Tests the outermost band first, since a far arrow passes the nearer limits too. With a maximum
// of 5, a distance of 170 fails 220 but passes 160 and gives 3, while anything below 80 gives 5.
// The limits belong to the lower multiplier, so exactly 80 gives 4.
int ResultObjectController::DetermineScale(float pos) {
    const float p = std::fabs(pos);
    const int largest = RemoteConfigManager::result_multiplier_max();
    if (p >= static_cast<float>(GaugePositions[2])) {
        return largest - 3;
    }
    if (p >= static_cast<float>(GaugePositions[1])) {
        return largest - 2;
    }
    if (p >= static_cast<float>(GaugePositions[0])) {
        return largest - 1;
    }
    return largest;
}

int ResultObjectController::CurrentScale() const {
    const Engine::RectTransform* arrow = gaugeArrowImage.Get();
    const float x = arrow != nullptr ? arrow->transform().LocalPosition().x : startArrowX_;
    return DetermineScale(startArrowX_ - x);
}

// The tweens must stop before Claim runs, for two reasons. Claim reads the multiplier from the
// arrow's position, possibly after a long video, so the arrow has to stand still until then; and
// the bill flights that Claim starts would be ended by a later kill.
void ResultObjectController::OnClaimButtonDown() {
    // Freezes the arrow where the player stopped it, along with every other running tween.
    Engine::Tweens::KillAll(false);
    if (IsFreeAdditionalReward()) {
        Claim(true);
        return;
    }
    Ref<ResultObjectController> self = this;
    AdManager::ShowRewardedAd_AdditionalReward([self](bool rewarded) {
        if (ResultObjectController* ctrl = self.Get()) {
            ctrl->Claim(rewarded);
        }
    });
}

// An unsuccessful video changes nothing here, so the claim button stays available. The paid_ test
// covers a reward that arrives after the screen has already paid.
void ResultObjectController::Claim(bool isSuccess) {
    if (!isSuccess || paid_) {
        return;
    }
    paid_ = true;
    // The amount is fixed now and carried through the bill flight. An arrow 170 units off centre
    // with a maximum of 5 gives 3 * 10 = 30 coins, or 80 for a VIP clear.
    const int coins = CurrentScale() * ClaimRewardPerStep + (isVip_ ? VipClaimBonus : 0);
    SetActive(claimButton, false);
    SetActive(noThanksText, false);
    SetActive(relationRewardButton, false);
    // Hiding the label is not enough, because the opening routine may still be waiting to show it;
    // dropping the reference turns that ShowNoThanks call into a no-op.
    noThanksText.Reset();
    MoneyGetEffectController* effect = moneyGetEffect.Get();
    if (effect == nullptr) {
        PayOut(coins);
        return;
    }
    Ref<ResultObjectController> self = this;
    effect->Play([self, coins] {
        if (ResultObjectController* ctrl = self.Get()) {
            ctrl->PayOut(coins);
        }
    });
}

// The balance is saved before the delay, so the payout does not depend on the screen living
// through it. The second also leaves time for the coin counter's half-second count.
void ResultObjectController::PayOut(int coins) {
    SaveData::SetCoin(SaveData::Coin() + coins);
    SaveData::SetAdditionalReward(true);
    Engine::Routines::DelayCall(*this, 1.0f, [this] { nextLevelSubject_.OnNext(); });
}

void ResultObjectController::OnNoThanksDown() {
    // The scene may stay a moment after the choice (an interstitial first): a second tap must
    // not pay again.
    if (paid_) {
        return;
    }
    paid_ = true;
    SaveData::SetCoin(SaveData::Coin() + (isVip_ ? VipBaseReward : BaseReward));
    nextLevelSubject_.OnNext();
}

// The reward raises the relationship gauge and pays no coins, so paid_ is not involved and the
// player can still claim or decline. The button goes away after one rewarded video.
void ResultObjectController::OnRelationRewardButtonDown() {
    Ref<ResultObjectController> self = this;
    AdManager::ShowRewardedAd_RelationReward([self](bool rewarded) {
        ResultObjectController* ctrl = self.Get();
        if (ctrl == nullptr || !rewarded) {
            return;
        }
        SetActive(ctrl->relationRewardButton, false);
        Relation::RelationUtil::IncreaseRelationGauge();
        ctrl->PlayRelationGauge();
    });
}

void ResultObjectController::PlayRelationGauge() {
    Engine::Slider* slider = relationGauge.Get();
    if (slider == nullptr) {
        return;
    }
    float target = SaveData::RelationGauge();
    if (target == 0.0f) {
        target = 1.0f; // the gauge has just wrapped to a new stage: show it full
    }
    Ref<Engine::Slider> gauge = slider;
    Engine::Tweens::To([gauge] { return gauge ? gauge->Value() : 0.0f; },
                       [gauge](float value) {
                           if (gauge) {
                               gauge->SetValue(value);
                           }
                       },
                       target, 1.0f)
        .SetLink(gameObject());
}

// Looks for the change from not full to full, not for the full state itself. A gauge already at 0
// when the screen wakes also reads as full, and the button must stay in that case until the gauge
// has risen and wrapped again.
void ResultObjectController::Update() {
    if (!gaugeWatchDone_) {
        const bool full = Relation::RelationUtil::IsRelationGaugeFull();
        if (full && !lastGaugeFull_) {
            // The stage has just been reached, so the relationship video is no longer offered.
            gaugeWatchDone_ = true;
            SetActive(relationRewardButton, false);
        }
        lastGaugeFull_ = full;
    }
    if (gaugeMoving_) {
        MoveGauge();
    }
}

} // namespace Velmora::Result
