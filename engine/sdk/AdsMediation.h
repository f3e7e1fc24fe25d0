#pragma once
// Stand-in for the ads mediation layer: initialised notice, remote variables, interstitial,
// rewarded video and banner. Started by the services kit (see ServicesKit.h for the timing).
//
//   AdsMediation::WhenInitialized([] { ... });   // at once if already initialised
//   std::string v = AdsMediation::GetRemoteVariable("level_master", "");
//   if (AdsMediation::IsInterstitialReady()) AdsMediation::ShowInterstitial(onHidden, onFailed);
//
// Fill follows SdkProfile::interstitialReady / rewardedReady, read when asked. A shown ad plays
// for AdSeconds of game time, then is hidden (a rewarded video first grants its reward when
// SdkProfile::rewardedWatched). Only one full-screen ad plays at a time: asking to show another
// while one plays fails to display. Callbacks run from the routine scheduler's tick, never
// inside the Show call.

#include <functional>
#include <map>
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

    static void ShowBanner();
    static void HideBanner();
    [[nodiscard]] static bool IsBannerShown();

    // Not initialised, no remote values, nothing playing (part of Sdk::Reset).
    static void Reset();

private:
    friend class ServicesKit;
    static void CompleteInitialization();
};

} // namespace Engine
