#pragma once
// Stand-in for the ads mediation layer: initialised notice, remote variables, interstitial,
// rewarded video and banner. Started by the services kit (see ServicesKit.h for the timing).
//
//   AdsMediation::WhenInitialized([] { ... });   // at once if already initialised
//   std::string v = AdsMediation::GetRemoteVariable("level_master", "");
//   if (AdsMediation::IsInterstitialReady()) AdsMediation::ShowInterstitial(onHidden, onFailed);
//
// Fill follows SdkProfile::interstitialReady / rewardedReady, read when asked. A shown ad counts
// down AdSeconds of game time under a full-screen overlay (see engine/sdk/overlay/AdOverlay.h)
// that takes every tap while it is up. Then:
//   - not interactive (headless: tests, scenarios, bots): the ad hides itself when the countdown
//     ends; a rewarded video first grants its reward when SdkProfile::rewardedWatched;
//   - interactive (Sdk::Interactive, the window build): the ad stays until the player closes it
//     (CloseAd, the overlay's close button); a rewarded video closed after its countdown grants
//     the reward.
// In both modes a rewarded video can be closed before its countdown ends (no reward); an
// interstitial can be closed only once its countdown is over. Every shown ad ends with exactly
// one hidden callback, preceded by the reward callback when earned, and the trace line
// `ad_closed {kind, placement, watched, by}` (by "player" or "timer"). Only one full-screen ad
// plays at a time: asking to show another while one plays fails to display. Callbacks run from
// the routine scheduler's tick, never inside the Show or CloseAd call.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Engine {

class AdsMediation {
public:
    static constexpr float AdSeconds = 2.0f;

    [[nodiscard]] static bool IsInitialized();
    // Runs `action` at once (inside this call) when initialised, else once initialisation
    // completes, in the order registered. An empty action does nothing.
    static void WhenInitialized(std::function<void()> action);

    // The remote value under `key`, or `fallback` when the service has none.
    [[nodiscard]] static std::string GetRemoteVariable(const std::string& key, const std::string& fallback);
    // What the remote service serves (tests, scenarios). Replaces all values.
    static void SetRemoteVariables(std::map<std::string, std::string> values);

    // Pacing (SdkProfile::interstitialInterval / interstitialAfterRewarded, measured from the end
    // of the earlier ad): inside either window no interstitial is ready, and one asked for anyway
    // is skipped: its hidden callback runs at the next tick (as when the player closes it), with
    // the trace line `ad_skipped {kind, reason}` (reason "interval" or "after_rewarded").
    enum class PacingReason { Interval, AfterRewarded };
    [[nodiscard]] static std::optional<PacingReason> InterstitialPacing();
    [[nodiscard]] static bool IsInterstitialReady();
    static void ShowInterstitial(std::function<void()> onHidden, std::function<void()> onFailedToDisplay);

    struct RewardedRequest {
        int level = 0;
        std::string placement;
    };
    [[nodiscard]] static bool IsRewardedReady();
    static void ShowRewarded(const RewardedRequest& request, std::function<void()> onRewardReceived,
                             std::function<void()> onHidden, std::function<void()> onFailedToDisplay);
    // A full-screen ad is playing.
    [[nodiscard]] static bool IsShowing();

    enum class AdKind { Interstitial, Rewarded };
    // What the overlay shows of the playing ad, as of now.
    struct ShowingAd {
        AdKind kind = AdKind::Interstitial;
        std::string placement; // empty for interstitials
        // Game seconds until the countdown ends (0 once it has).
        float remainingSeconds = 0.0f;
        // CloseAd would close it now.
        bool closable = false;
    };
    [[nodiscard]] static std::optional<ShowingAd> CurrentAd();
    // The player closes the playing ad (the overlay's close button calls it). Nothing when no ad
    // plays, it is not closable yet, or a close is already under way. The callbacks follow in
    // the next scheduler tick (this frame's when called before it).
    static void CloseAd();

    static void ShowBanner();
    static void HideBanner();
    [[nodiscard]] static bool IsBannerShown();

    // The cross-promotion block, a medium rectangle placed in percentages of the screen: x and
    // y of its corner from the bottom-left, its width and height, its rotation in degrees.
    struct CrossPromoBlock {
        float horizontal = 0;
        float vertical = 0;
        float width = 0;
        float height = 0;
        float rotation = 0;
    };
    // Showing again moves the block; the trace gets `cross_promo {action, ...}`.
    static void ShowCrossPromo(const CrossPromoBlock& block);
    static void HideCrossPromo();
    // The block on screen, if any.
    [[nodiscard]] static std::optional<CrossPromoBlock> CrossPromoShown();

    // Not initialised, no remote values, nothing playing (part of Sdk::Reset).
    static void Reset();

private:
    friend class ServicesKit;
    static void CompleteInitialization();
    static void StartAd(AdKind kind, std::string placement, bool watchedWhenTimedOut,
                        std::function<void()> onReward, std::function<void()> onHidden);
    // Ends the playing ad: overlay gone, trace line, then the callbacks.
    static void FinishAd(bool watched, bool byPlayer);
};

} // namespace Engine
