#include "Autoplay.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Trace.h"
#include "engine/rx/Subscription.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/time/Time.h"
#include "game/flow/IGameScene.h"
#include "game/persistence/SaveData.h"
#include "game/services/RatingDialogController.h"
#include "game/toolkit/SceneObjectExtensions.h"

#include <cmath>
#include <deque>
#include <utility>

namespace Velmora::App::Autoplay {
namespace {

using namespace Engine;

// A player's pause after something appears before acting on it, in seconds.
constexpr double LookTime = 0.6;
// After a tap, time for the screen to answer before the next decision.
constexpr double AfterTapTime = 0.4;
// No scene load this long after a choice that should lead to one: the run is stuck.
constexpr double StuckTime = 20.0;

const char* IntentName(int intent) {
    switch (intent) {
    case 0:
        return "clear";
    case 1:
        return "fail";
    default:
        return "skip";
    }
}

bool Shown(const char* name) {
    return Find(name) != nullptr;
}

// How far the multiplier arrow is from the centre of its gauge, in canvas units (the arrow swings
// across the gauge; the closer to the centre, the larger the multiplier). nullopt when either is
// not on screen.
std::optional<float> ArrowOffset() {
    GameObject* arrow = Find("GaugeArrow");
    Transform* parent = arrow != nullptr ? arrow->transform().Parent() : nullptr;
    Transform* gauge = parent != nullptr ? parent->Find("Gauge") : nullptr;
    if (gauge == nullptr) {
        return std::nullopt;
    }
    const auto a = ScreenPoints::Resolve(*arrow);
    const auto g = ScreenPoints::Resolve(gauge->gameObject());
    if (!a || !g || Screen::Width() <= 0) {
        return std::nullopt;
    }
    return std::abs(a->x - g->x) * 1080.0f / static_cast<float>(Screen::Width());
}

// The follow-up and menu scenes the bot plays itself; every other scene is a level or unknown.
bool IsMiniGameLoaded() {
    return SceneObjectExtensions::FindObjectOfInterface<Game::IGameScene>() != nullptr;
}

} // namespace

GameObject* Find(const std::string& name) {
    GameObject* found = World::Find(name);
    return found != nullptr && found->ActiveInHierarchy() ? found : nullptr;
}

// Taps are played over two frames (down, up); drags inject one sample per call.
class Bot::BotFinger final : public Finger {
public:
    [[nodiscard]] bool Busy() const override { return !queue_.empty(); }
    void Tap(Vector2 screenPoint) override {
        if (Busy() || held_) {
            return;
        }
        queue_.push_back({screenPoint, true});
        queue_.push_back({screenPoint, false});
    }
    void TapObject(GameObject& object) override {
        if (const std::optional<Vector2> point = ScreenPoints::Resolve(object)) {
            Tap(*point);
        }
    }
    void Press(Vector2 screenPoint) override {
        queue_.clear();
        held_ = true;
        position_ = screenPoint;
        Input::InjectPointer(position_, true);
    }
    void MoveTo(Vector2 screenPoint) override {
        if (!held_) {
            return;
        }
        position_ = screenPoint;
        Input::InjectPointer(position_, true);
    }
    void Release() override {
        if (!held_) {
            return;
        }
        held_ = false;
        Input::InjectPointer(position_, false);
    }
    [[nodiscard]] bool Held() const override { return held_; }
    [[nodiscard]] Vector2 Position() const override { return position_; }

    // Input phase: the next queued tap sample.
    void Flush() {
        if (queue_.empty()) {
            return;
        }
        const auto [point, held] = queue_.front();
        queue_.pop_front();
        position_ = point;
        Input::InjectPointer(point, held);
    }

private:
    std::deque<std::pair<Vector2, bool>> queue_;
    bool held_ = false;
    Vector2 position_{0, 0};
};

Bot::Bot(Settings settings)
    : settings_(settings), finger_(std::make_unique<BotFinger>()),
      random_(static_cast<std::uint64_t>(settings.seed) * 0x9E3779B97F4A7C15ULL + 1) {
    // A retry reloads the same scene, so loads are counted, not names compared.
    sceneLoaded_ = SceneManager::OnSceneLoaded().Subscribe([this](const std::string&) { loadSeen_ = true; });
}

Bot::~Bot() = default;

void Bot::Tick() {
    if (done_) {
        return;
    }
    const std::string active = SceneManager::ActiveSceneName();
    if (loadSeen_) {
        loadSeen_ = false;
        OnSceneLoaded(active);
    }
    if (done_) {
        return;
    }
    if (finger_->Busy()) {
        finger_->Flush();
        return;
    }
    Act(active);
    finger_->Flush();
}

void Bot::OnSceneLoaded(const std::string& scene) {
    if (resultCleared_ && choiceMade_) {
        // What the result screen paid, as the coin counter saw it.
        Trace::Write("autoplay",
                     {{"action", "paid"}, {"level", level_}, {"coins", SaveData::Coin() - coinsAtResult_}});
    }
    scene_ = scene;
    level_ = SaveData::Level();
    declinedAfterClaim_ = false;
    claimAim_.reset();
    aimFrames_ = 0;
    calmUntil_ = Time::UnscaledTime() + LookTime;
    if (finger_->Held()) {
        finger_->Release();
    }
    player_.reset();
    shopper_ = settings_.shop && scene == "Room" ? MakeRoomShopper() : nullptr;
    inLevel_ = IsMiniGameLoaded();
    attemptBegun_ = false;
    resultSeen_ = false;
    resultCleared_ = false;
    choiceMade_ = false;
    nextTapped_ = false;
    skipTapped_ = false;
    offerTake_.reset();
    offerTapped_ = false;
    bonusOfferTaps_ = 0;
    if (stopAfterLeaving_ && scene == "Room") {
        Stop("unknown_scene");
        return;
    }
    if (inLevel_ && settings_.levels && cleared_ >= *settings_.levels) {
        Stop("levels");
        return;
    }
    if (inLevel_) {
        if (scene == "Kiss") {
            player_ = MakeKissPlayer();
        } else if (scene == "Bee") {
            player_ = MakeBeePlayer();
        } else if (scene == "Can") {
            player_ = MakeCanPlayer();
        } else if (scene == "MealsPayment") {
            player_ = MakeMealsPaymentPlayer();
        } else if (scene == "UnLock") {
            player_ = MakeUnLockPlayer();
        } else if (scene == "ExitParking") {
            player_ = MakeExitParkingPlayer();
        } else if (scene == "Pin") {
            player_ = MakePinPlayer(Coin());
        } else if (scene == "Talk") {
            player_ = MakeTalkPlayer();
        } else if (scene == "Chat") {
            player_ = MakeChatPlayer();
        } else if (scene == "PickFlower") {
            player_ = MakePickFlowerPlayer();
        } else if (scene == "Shopping") {
            player_ = MakeShoppingPlayer();
        } else if (scene == "Taxi" || scene == "TaxiToPark") {
            player_ = MakeTaxiPlayer();
        } else if (scene == "Find") {
            player_ = MakeFindPlayer();
        } else if (scene == "Vendor") {
            player_ = MakeVendorPlayer();
        } else if (scene == "PourDrinks") {
            player_ = MakePourDrinksPlayer();
        }
        intent_ = PickIntent();
        attemptBegun_ = true;
        Trace::Write("autoplay", {{"action", "play"},
                                  {"scene", scene},
                                  {"level", level_},
                                  {"intent", IntentName(static_cast<int>(intent_))}});
    }
}

void Bot::Act(const std::string& scene) {
    // A level table may name a scene the game cannot load: the flow then stays where it is,
    // and so would the bot. Nothing loading long after the last choice means stuck.
    if (choiceMade_ && Time::UnscaledTime() - choiceTime_ > StuckTime) {
        Stop("stuck");
        return;
    }
    // Overlays first: an ad plays out by itself (the bot's runs are not interactive, and a
    // video closed early would earn nothing), the consent dialog is accepted, the rating prompt
    // declined.
    if (AdsMediation::IsShowing()) {
        calmUntil_ = Time::UnscaledTime() + LookTime; // then a look at what the video earned
        return;
    }
    // The dialogs are answered with a tap like everything else (headless, the consent dialog
    // may also answer itself first).
    if (ConsentDialog::IsOpen()) {
        if (Time::UnscaledTime() >= calmUntil_ && TapIfShown("ConsentAccept")) {
            Trace::Write("autoplay", {{"action", "consent"}, {"answer", "accept"}});
        }
        return;
    }
    if (RatingDialogController::IsActive()) {
        if (Time::UnscaledTime() >= calmUntil_ && TapIfShown("RatingNoButton")) {
            Trace::Write("autoplay", {{"action", "rating"}, {"answer", "no"}});
        }
        return;
    }
    if (Time::UnscaledTime() < calmUntil_) {
        // A drag in progress goes on through the pause; a new decision waits.
        if (player_ && finger_->Held() && !resultSeen_) {
            player_->Update(*finger_, intent_ == Attempt::Fail ? Intent::Fail : Intent::Clear);
        }
        return;
    }

    if (scene == "Room") {
        if (shopper_ && !shopper_->Done()) {
            shopper_->Update(*finger_);
            if (finger_->Busy()) {
                calmUntil_ = Time::UnscaledTime() + AfterTapTime;
            }
            return;
        }
        TapIfShown("TapToPlay");
    } else if (scene == "Gift") {
        if (!choiceMade_ && (Shown("ClaimButton") || Shown("NoThanksText"))) {
            const bool take = Coin();
            if (take ? TapIfShown("ClaimButton") : TapIfShown("NoThanksText")) {
                MadeChoice();
                Trace::Write("autoplay", {{"action", "gift"}, {"take", take}});
            }
        } else {
            // A declined video leaves the offer: skip the gift then.
            if (!TapIfShown("TapToNextText") && choiceMade_ && Shown("NoThanksText")) {
                TapIfShown("NoThanksText");
            }
        }
    } else if (scene == "FakeReward") {
        if (!choiceMade_) {
            const bool take = Coin();
            if (take ? TapIfShown("ClaimButton") : TapIfShown("NoThanksText")) {
                MadeChoice();
                Trace::Write("autoplay", {{"action", "fake_reward"}, {"take", take}});
            }
        } else {
            TapIfShown("NoThanksText");
        }
    } else if (scene == "Relation") {
        if (TapIfShown("TouchArea")) {
            Trace::Write("autoplay", {{"action", "relation_continue"}});
        }
    } else if (inLevel_) {
        PlayLevel(scene);
    }
}

void Bot::PlayLevel(const std::string& scene) {
    if (Shown("GameOverUI")) {
        OnGameOverScreen();
        return;
    }
    if (Shown("ResultUI")) {
        OnResultScreen();
        return;
    }
    if (OnSceneOffer()) {
        return;
    }
    if (resultSeen_) {
        return; // the screen is on its way out
    }
    if (!player_) {
        // A date still being made offers to skip it; the bot takes that like a player would.
        if (!skipTapped_ && TapIfShown("SkipThisDate")) {
            skipTapped_ = true;
            Trace::Write("autoplay", {{"action", "skip_unfinished"}, {"scene", scene}, {"level", level_}});
            return;
        }
        if (skipTapped_) {
            return;
        }
        if (!leaving_ && TapIfShown("RoomButton")) {
            leaving_ = true;
            stopAfterLeaving_ = true;
            Trace::Write("autoplay", {{"action", "leave_unknown"}, {"scene", scene}});
        }
        return;
    }
    if (settings_.shop && level_ % 5 == 0 && homeFor_ != level_ && !leaving_) {
        if (TapIfShown("RoomButton")) {
            homeFor_ = level_;
            Trace::Write("autoplay", {{"action", "home"}, {"level", level_}});
        }
        return;
    }
    if (AnswerBonusOffer()) {
        return;
    }
    // A bonus offer covers the level until it is answered (above).
    if (intent_ == Attempt::Skip && !skipTapped_ && !Shown("BonusRoot")) {
        if (TapIfShown("SkipButton")) {
            skipTapped_ = true;
            Trace::Write("autoplay", {{"action", "skip"}, {"level", level_}});
            return;
        }
    }
    player_->Update(*finger_, intent_ == Attempt::Fail ? Intent::Fail : Intent::Clear);
}

// The bonus levels open with the bonus offer: its video is claimed or declined as the result
// choice says, except that a loss on purpose declines (the VIP version cannot be lost). A video
// that earned nothing leaves the offer up: then it is declined.
bool Bot::AnswerBonusOffer() {
    if (!Shown("BonusRoot")) {
        return false;
    }
    if (bonusOfferTaps_ == 0 && intent_ != Attempt::Fail && Coin() && TapIfShown("BonusRewardButton")) {
        ++bonusOfferTaps_;
        Trace::Write("autoplay", {{"action", "bonus_offer"}, {"level", level_}, {"take", true}});
    } else if (TapIfShown("BonusNoThanks")) {
        ++bonusOfferTaps_;
        Trace::Write("autoplay", {{"action", "bonus_offer"}, {"level", level_}, {"take", false}});
    }
    return true;
}

void Bot::OnResultScreen() {
    if (finger_->Held()) {
        finger_->Release();
        return;
    }
    if (!resultSeen_) {
        resultSeen_ = true;
        resultCleared_ = true;
        ++cleared_;
        coinsAtResult_ = SaveData::Coin();
        Trace::Write("autoplay", {{"action", "result"}, {"level", level_}, {"cleared", true}});
        calmUntil_ = Time::UnscaledTime() + LookTime;
        return;
    }
    // The relationship-first screen raises the gift gauge on its continue label; the choice is
    // offered once the screen has opened (the no-thanks text appears last).
    if (!nextTapped_ && TapIfShown("RelationNextLabel")) {
        nextTapped_ = true;
        return;
    }
    if (choiceMade_) {
        // One claim attempt: when its video was not watched the claim button stays, and the
        // coins on offer are taken instead.
        if (!declinedAfterClaim_ && Shown("ClaimButton") && TapIfShown("NoThanksText")) {
            declinedAfterClaim_ = true;
            Trace::Write("autoplay", {{"action", "decline"}, {"level", level_}});
        }
        return;
    }
    if (!Shown("NoThanksText")) {
        return;
    }
    const bool claim = claimAim_ ? true : Coin();
    if (claim && !claimAim_) {
        // A player aims for the centre; in a mixed run, somewhere across the gauge.
        claimAim_ =
            settings_.result == Choice::Mixed ? std::uniform_real_distribution<float>(0, 260)(random_) : 0;
    }
    if (claim) {
        const std::optional<float> offset = ArrowOffset();
        // The tap lands two frames later; the arrow covers about 20 units in that time.
        if (offset && std::abs(*offset - *claimAim_) > 20 && aimFrames_++ < 600) {
            return;
        }
    }
    if (claim && TapIfShown("ClaimButton")) {
        Trace::Write("autoplay", {{"action", "claim"}, {"level", level_}});
    } else if (TapIfShown("NoThanksText")) {
        Trace::Write("autoplay", {{"action", "decline"}, {"level", level_}});
    } else {
        return;
    }
    MadeChoice();
}

void Bot::OnGameOverScreen() {
    if (finger_->Held()) {
        finger_->Release();
        return;
    }
    if (!resultSeen_) {
        resultSeen_ = true;
        Trace::Write("autoplay", {{"action", "result"}, {"level", level_}, {"cleared", false}});
        calmUntil_ = Time::UnscaledTime() + LookTime;
        return;
    }
    if (!choiceMade_ && TapIfShown("GameOverUI")) {
        MadeChoice();
    }
}

bool Bot::OnSceneOffer() {
    // The flower for the room, the outfit from the shop.
    const bool flower = Shown("FlowerClaimUI") || Shown("FlowerClaimedUI");
    const char* claimed = flower ? "FlowerClaimedUI" : "ClothesClaimedUI";
    const char* offer = flower ? "FlowerClaimUI" : "ClothesClaimUI";
    const char* claim = flower ? "FlowerClaimButton" : "ClothesClaimButton";
    const char* decline = flower ? "FlowerNoThanks" : "ClothesNoThanks";
    if (Shown(claimed)) {
        if (Time::UnscaledTime() >= calmUntil_) {
            TapIfShown(claimed);
        }
        return true;
    }
    if (!Shown(offer)) {
        return false;
    }
    if (Time::UnscaledTime() < calmUntil_) {
        return true;
    }
    if (!offerTake_) {
        offerTake_ = Coin();
        Trace::Write("autoplay", {{"action", "offer"}, {"scene", scene_}, {"take", *offerTake_}});
    }
    // One try at the video; when it earns nothing the offer stays and is declined.
    if (*offerTake_ && !offerTapped_) {
        offerTapped_ = TapIfShown(claim);
        return true;
    }
    TapIfShown(decline);
    return true;
}

void Bot::MadeChoice() {
    choiceMade_ = true;
    choiceTime_ = Time::UnscaledTime();
}

bool Bot::TapIfShown(const char* name) {
    GameObject* object = Find(name);
    if (object == nullptr || finger_->Busy()) {
        return false;
    }
    finger_->TapObject(*object);
    if (!finger_->Busy()) {
        return false; // nothing knows where it is on screen
    }
    calmUntil_ = Time::UnscaledTime() + AfterTapTime;
    return true;
}

bool Bot::Coin() {
    switch (settings_.result) {
    case Choice::Claim:
        return true;
    case Choice::Decline:
        return false;
    case Choice::Mixed:
        break;
    }
    return std::uniform_int_distribution<int>(0, 1)(random_) == 0;
}

Bot::Attempt Bot::PickIntent() {
    switch (settings_.mode) {
    case Mode::Clear:
        return Attempt::Clear;
    case Mode::Fail:
        return Attempt::Fail;
    case Mode::Skip:
        return Attempt::Skip;
    case Mode::Mixed:
        break;
    }
    // Mostly played clears, with some losses and skips among them.
    const int roll = std::uniform_int_distribution<int>(0, 9)(random_);
    return roll < 6 ? Attempt::Clear : roll < 8 ? Attempt::Fail : Attempt::Skip;
}

void Bot::Stop(const char* reason) {
    done_ = true;
    Trace::Write("autoplay", {{"action", "done"}, {"cleared", cleared_}, {"reason", reason}});
    Application::Quit();
}

} // namespace Velmora::App::Autoplay
