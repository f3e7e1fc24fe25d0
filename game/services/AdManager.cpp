/*
 * Gates ad requests on the saved ads switch, on readiness or on both, traces the outcome and
 * passes the ads layer callbacks that report back to the caller. The per-placement rewarded
 * methods pick a level and a tag and funnel into ShowRewardedAd, which, like ShowInterstitial,
 * wraps the caller's callback so that it answers just once. Banner and cross-promotion calls read
 * the switch at the moment of showing. What must outlive a call sits in one static State, which
 * Reset replaces while advancing its generation.
 */
#include "AdManager.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Trace.h"
#include "engine/rx/Subscription.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/time/FrameLoop.h"
#include "game/flow/LevelMasterPack.h"
#include "game/persistence/SaveData.h"
#include "game/services/NoRewardVideoMessage.h"

#include <memory>
#include <utility>

namespace Velmora {
namespace {

struct State {
    bool initialized = false;
    // Kept so that Reset can end the subscription before a later Initialize subscribes again.
    Engine::Subscription consentClosed;
    // Counts resets, so it is the one field that Reset carries over instead of clearing.
    int generation = 0;
    bool crossPromoActive = false;
    AdManager::CrossPromoPlacement lastCrossPromo;
};

State& Current() {
    static State state;
    return state;
}

// The flag is a static of its own, not part of State, so it survives Reset and the hook is
// registered once per process.
void RegisterResetOnce() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::FrameLoop::RegisterReset([] { AdManager::Reset(); });
    }
}

void TraceAd(const char* kind, const std::string& placement, int level, const char* result) {
    Engine::Trace::Write("ad",
                         {{"kind", kind}, {"placement", placement}, {"level", level}, {"result", result}});
}

// Wraps a callback so that whichever of the ads layer's callbacks comes first calls it, once.
template <class... Args> auto Once(std::function<void(Args...)> callback) {
    // Held through a shared pointer because the returned lambda is copied into several callbacks,
    // and all copies must see the same slot emptied.
    auto pending = std::make_shared<std::function<void(Args...)>>(std::move(callback));
    return [pending](Args... args) {
        // Emptied before the call, so a callback that re-enters through another copy finds nothing
        // to run. The explicit null is needed because a moved-from std::function is left in an
        // unspecified state.
        auto call = std::move(*pending);
        *pending = nullptr;
        if (call) {
            call(args...);
        }
    };
}

} // namespace

void AdManager::Initialize() {
    RegisterResetOnce();
    State& state = Current();
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    // A Reset before the ads layer is ready makes this callback stale: it captured 0, the current
    // generation is 1, and no banner is shown. Only the callback of the latest Initialize matches.
    Engine::AdsMediation::WhenInitialized([generation = state.generation] {
        if (generation == Current().generation) {
            ShowBanner();
        }
    });
    state.consentClosed = Engine::ConsentDialog::OnClosed().Subscribe([] { ShowBanner(); });
}

void AdManager::ShowInterstitial(std::function<void()> onClosed) {
    RegisterResetOnce();
    const int level = SaveData::Level();
    if (!SaveData::EnableAds() || !Engine::AdsMediation::IsInterstitialReady()) {
        // The switch decides the reason first, so with ads off the result is "disabled" even if no
        // ad was ready either.
        TraceAd("interstitial", "", level, SaveData::EnableAds() ? "not_ready" : "disabled");
        if (onClosed) {
            onClosed();
        }
        return;
    }
    TraceAd("interstitial", "", level, "shown");
    auto close = Once<>(std::move(onClosed));
    Engine::AdsMediation::ShowInterstitial(close, [close, level] {
        TraceAd("interstitial", "", level, "failed");
        close();
    });
}

void AdManager::ShowRewardedAd(int level, const std::string& placement, RewardedCallback onClose) {
    RegisterResetOnce();
    if (!Engine::AdsMediation::IsRewardedReady()) {
        TraceAd("rewarded", placement, level, "not_ready");
        NoRewardVideoMessageUtil::Show();
        if (onClose) {
            onClose(false);
        }
        return;
    }
    TraceAd("rewarded", placement, level, "shown");
    auto close = Once<bool>(std::move(onClose));
    // The request's own flag: the result is decided when the video is hidden.
    auto rewarded = std::make_shared<bool>(false);
    // The first callback only sets the flag; the second reads it on hiding and answers the caller.
    // A reward notice must therefore arrive before the hiding to count.
    Engine::AdsMediation::ShowRewarded(
        {level, placement}, [rewarded] { *rewarded = true; },
        [close, rewarded, level, placement] {
            TraceAd("rewarded", placement, level, *rewarded ? "rewarded" : "not_rewarded");
            close(*rewarded);
        },
        [close, level, placement] {
            TraceAd("rewarded", placement, level, "failed");
            close(false);
        });
}

// With a saved level of 8 this sends 7, while the placements that pass SaveData::Level() send 8.
void AdManager::ShowRewardedAd_AdditionalReward(RewardedCallback onClose) {
    ShowRewardedAd(GetClearLevel(), "additional_reward", std::move(onClose));
}
void AdManager::ShowRewardedAd_GiftFromHer(RewardedCallback onClose) {
    ShowRewardedAd(GetClearLevel(), "gift_from_her", std::move(onClose));
}
void AdManager::ShowRewardedAd_FakeReward(RewardedCallback onClose) {
    ShowRewardedAd(GetClearLevel(), "fake_reward", std::move(onClose));
}
void AdManager::ShowRewardedAd_GameClearReward(RewardedCallback onClose) {
    ShowRewardedAd(GetClearLevel(), "game_clear_reward", std::move(onClose));
}
void AdManager::ShowRewardedAd_BonusLevelReward(RewardedCallback onClose) {
    ShowRewardedAd(SaveData::Level(), "bonus_level_reward", std::move(onClose));
}
void AdManager::ShowRewardedAd_FurnitureInShop(RewardedCallback onClose) {
    ShowRewardedAd(SaveData::Level(), "furniture_in_shop", std::move(onClose));
}
void AdManager::ShowRewardedAd_MaleSkinInSkinScreen(RewardedCallback onClose) {
    ShowRewardedAd(SaveData::Level(), "male_skin_in_skin_screen", std::move(onClose));
}
void AdManager::ShowRewardedAd_FemaleSkinInSkinScreen(RewardedCallback onClose) {
    ShowRewardedAd(SaveData::Level(), "female_skin_in_skin_screen", std::move(onClose));
}
void AdManager::ShowRewardedAd_RelationReward(RewardedCallback onClose) {
    ShowRewardedAd(SaveData::Level(), "relation_reward", std::move(onClose));
}
void AdManager::ShowRewardedAd_PickFlower(RewardedCallback onClose) {
    ShowRewardedAd(SaveData::Level(), "pick_flower", std::move(onClose));
}
void AdManager::ShowRewardedAd_Shopping(RewardedCallback onClose) {
    ShowRewardedAd(SaveData::Level(), "shopping", std::move(onClose));
}

// Saved level 8 gives 7. Saved level 1 gives 0, which is no level, so the table's Max() is
// returned instead.
int AdManager::GetClearLevel() {
    const int level = SaveData::Level() - 1;
    return level > 0 ? level : Game::LevelMasterPack::Get().Max();
}

// Initialize's hooks also come through here, long after they were registered. Reading the switch
// on each call keeps a consent dialog closed after DisableAds from bringing the banner back.
void AdManager::ShowBanner() {
    const bool enabled = SaveData::EnableAds();
    TraceAd("banner", "", SaveData::Level(), enabled ? "shown" : "disabled");
    if (enabled) {
        Engine::AdsMediation::ShowBanner();
    }
}

void AdManager::HideBanner() {
    Engine::AdsMediation::HideBanner();
}

AdManager::CrossPromoPlacement AdManager::ComputeCrossPromoPlacement(float width, float height,
                                                                     float safeAreaY) {
    CrossPromoPlacement p;
    // Narrower than 16:9 (tablets): a fixed 270 pixels, else a quarter of the width.
    p.width = height / width < 1.7777778f ? 270.0f / width * 100.0f : 25.0f;
    // Worked out in pixels, then turned back into percent: height 2400 with a safe area of 120
    // gives 912 - 120 = 792, which is 33 percent.
    p.vertical = (height * 38.0f / 100.0f - safeAreaY) / height * 100.0f;
    p.horizontal = 2.0f;
    // Follows the width, so 25 gives 30 and 17.6 gives 22.6.
    p.height = p.width + 5.0f;
    p.rotation = 0.0f;
    return p;
}

void AdManager::ShowCrossPromo() {
    RegisterResetOnce();
    const bool enabled = SaveData::EnableAds();
    TraceAd("cross_promo", "", SaveData::Level(), enabled ? "shown" : "disabled");
    // Leaves the flag and the last placement as they were; taking down a block already on screen
    // is up to HideCrossPromo.
    if (!enabled) {
        return;
    }
    State& state = Current();
    state.lastCrossPromo = ComputeCrossPromoPlacement(static_cast<float>(Engine::Screen::Width()),
                                                      static_cast<float>(Engine::Screen::Height()),
                                                      Engine::Screen::SafeArea().y);
    const CrossPromoPlacement& p = state.lastCrossPromo;
    Engine::AdsMediation::ShowCrossPromo({p.horizontal, p.vertical, p.width, p.height, p.rotation});
    state.crossPromoActive = true;
}

void AdManager::HideCrossPromo() {
    RegisterResetOnce();
    Engine::AdsMediation::HideCrossPromo();
    Current().crossPromoActive = false;
}

bool AdManager::IsCrossPromoActive() {
    return Current().crossPromoActive;
}

void AdManager::SetIsCrossPromoActive(bool active) {
    RegisterResetOnce();
    Current().crossPromoActive = active;
}

// Hiding the block keeps this value; Reset returns it to zeros.
AdManager::CrossPromoPlacement AdManager::LastCrossPromoPlacement() {
    return Current().lastCrossPromo;
}

void AdManager::DisableAds() {
    // Saved before the hiding, so a later ShowBanner or ShowCrossPromo already finds ads off.
    SaveData::SetEnableAds(false);
    HideBanner();
    HideCrossPromo();
}

void AdManager::Reset() {
    State& state = Current();
    state.consentClosed.Dispose();
    // Read before the state is overwritten, because State{} would set it back to 0 and let
    // callbacks from before the reset match again.
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

} // namespace Velmora
