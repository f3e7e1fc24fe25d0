#pragma once
// One variant of the result screen: the multiplier gauge with its swinging arrow, the claim and
// decline choices, the gift gauge page and the relationship page.
//
//   ctrl.SetIsVip();      // a bonus clear pays more
//   ctrl.InitResultUI();  // opens the screen (a routine on this component)
//   ctrl.OnNextLevelAsObservable().Subscribe([] { ... });  // the player is done
//
// Payout: declining pays BaseReward (VipBaseReward for a VIP clear); claiming pays
// ClaimRewardPerStep times the multiplier under the arrow, plus VipClaimBonus for a VIP clear.
// The first claim of an installation is free; later ones cost a rewarded video.
//
// Opening (this variant, gift first; all waits in game time): the arrow starts swinging at once;
// with a gift skin pending, the gift gauge is raised, and after 1 s its display rises over 1 s
// (a press jumps to the end); 0.5 s later the second page slides in ("next_page"), 1 s later the
// relationship slider rises, and then the decline text appears (unless a claim came first).
// Claiming stops every tween of the game (the arrow freezes where the player stopped it), pays
// when the first flying coin reaches the counter and moves on one second later.
//
// Every field is content except those marked run time; subclasses reuse the operations below.

#include "engine/anim/Animator.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <array>
#include <string>

class MoneyGetEffectController;

namespace Velmora::Result {

class ResultObjectController : public Engine::Component {
public:
    static constexpr int BaseReward = 10;
    static constexpr int VipBaseReward = 60;
    static constexpr int ClaimRewardPerStep = 10;
    static constexpr int VipClaimBonus = 50;
    // Distances of the arrow from the gauge centre (canvas units) where the multiplier drops.
    static constexpr std::array<int, 3> GaugePositions{80, 160, 220};
    static constexpr float ArrowSwingSeconds = 1.5f;

    Engine::Ref<Engine::Label> currentGiftPercentText;
    Engine::Ref<Engine::Label> coinText;
    Engine::Ref<Engine::Label> claimText;
    Engine::Ref<Engine::Image> skinFillImage; // Filled
    Engine::Ref<Engine::Image> skinBaseImage;
    Engine::Ref<Engine::Label> noThanksText; // its object is tapped to decline
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::GameObject> claimMovieIcon;
    Engine::Ref<Engine::Button> relationRewardButton;
    Engine::Ref<Engine::RectTransform> gaugeImageRect; // its width bounds the arrow
    Engine::Ref<Engine::RectTransform> gaugeArrowImage;
    Engine::Ref<Engine::Animator> transitionAnimator; // trigger "next_page"
    Engine::Ref<Engine::GameObject> firstPageRoot;
    Engine::Ref<Engine::GameObject> secondPageRoot;
    Engine::Ref<Engine::Label> relationLevelText;
    Engine::Ref<Engine::Label> relationNameText;
    Engine::Ref<Engine::Slider> relationGauge; // 0..1
    Engine::Ref<Engine::Image> boyIcon;
    Engine::Ref<Engine::Image> girlIcon;
    Engine::Ref<::MoneyGetEffectController> moneyGetEffect;
    Engine::Ref<Engine::GameObject> bonusText;

    // Opens the screen, as above; called in the frame the screen is shown.
    virtual void InitResultUI();
    [[nodiscard]] Engine::Observable<Engine::Unit> OnNextLevelAsObservable() const {
        return nextLevelSubject_.AsObservable();
    }
    void SetIsVip() { isVip_ = true; }
    [[nodiscard]] bool IsVip() const { return isVip_; }

    // Shows rate (0..1) as "40 %" and as the fill of the gift skin picture.
    void UpdateGiftGauge(float rate);
    [[nodiscard]] static bool IsFreeAdditionalReward();

    // The arrow swings across the gauge width, back and forth, endlessly.
    void GaugeMoveTween();
    // Refreshes the claim text from the arrow; runs every frame once the screen is open.
    void MoveGauge();
    // The multiplier for an arrow `pos` units from the gauge centre (either side).
    [[nodiscard]] static int DetermineScale(float pos);
    // The multiplier under the arrow now.
    [[nodiscard]] int CurrentScale() const;

    void OnClaimButtonDown();
    void Claim(bool isSuccess);
    void OnNoThanksDown();
    void OnRelationRewardButtonDown();
    // Slides the relationship slider to the saved gauge (to full when it has just wrapped).
    void PlayRelationGauge();

    void Awake() override;
    void Update() override;

protected:
    // The shared first steps of opening: hide the second page and the decline text, remember
    // the arrow's centre, fill the relationship page and the claim button's video icon.
    void PrepareOpening();
    // The shared last steps of opening: the arrow, the base coin text, the bonus mark, and the
    // claim text every frame.
    void StartGauge();
    void SetGiftSkinPictures();
    // Animates the shown gift gauge from `from` to `to` over a second; a fresh press of the
    // primary pointer jumps to the end.
    Engine::Routine AnimateGiftGauge(float from, float to);
    // Shows the decline text (unless a claim took it away) and wires its tap.
    void ShowNoThanks();
    void WireClicks();

    float startArrowX_ = 0.0f; // run time
    Engine::Subject<Engine::Unit> nextLevelSubject_;
    bool isVip_ = false;       // run time
    bool gaugeMoving_ = false; // run time: MoveGauge runs every frame

private:
    Engine::Routine Opening();
    void PayOut(int coins);

    std::string claimFormat_;
    int shownClaim_ = -1;
    float giftShown_ = 0.0f;
    bool clicksWired_ = false;
    bool noThanksWired_ = false;
    bool paid_ = false; // claimed or declined: the screen pays once
    bool lastGaugeFull_ = false;
    bool gaugeWatchDone_ = false;
};

} // namespace Velmora::Result
