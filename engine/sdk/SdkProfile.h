#pragma once
// How the local stand-ins for the outside SDKs behave: how long they take to initialise, whether
// ads are ready (fill), whether a rewarded video is watched to the end, whether consent rules
// apply. Set from the command line, a scenario file or a test fixture; the stand-ins read the
// current profile through Sdk::Profile() when they act.
//
//   Sdk::SetProfile(SdkProfile::FromJson({{"rewarded_ready", false}}));

#include <nlohmann/json.hpp>

namespace Engine {

struct SdkProfile {
    // Seconds of game time from the start-up call until the SDK reports it is initialised.
    double servicesInitDelay = 0.5;
    double adsInitDelay = 1.0;
    // Fill: whether an ad of that kind is available when asked.
    bool interstitialReady = true;
    bool rewardedReady = true;
    // Whether a shown rewarded video is watched to the end (earning the reward) or closed early.
    bool rewardedWatched = true;
    // Whether the player falls under consent rules (the consent dialog is shown).
    bool consentApplies = false;
    // The consent the player gives for analytics when asked.
    bool analyticsConsent = true;
    // Interstitial pacing: at least this many seconds of game time from the end of one
    // interstitial to the next, and none for this long after a rewarded video ends. An
    // interstitial asked for inside either window is skipped (see AdsMediation).
    double interstitialInterval = 30.0;
    double interstitialAfterRewarded = 30.0;

    // Reads the keys services_init_delay, ads_init_delay, interstitial_ready, rewarded_ready,
    // rewarded_watched, consent_applies, analytics_consent, interstitial_interval and
    // interstitial_after_rewarded; keys left out keep their value
    // from `base` (the defaults when not given). Throws std::invalid_argument naming the key for an unknown
    // key, a value of the wrong type or a negative delay, and for a value that is not an object.
    [[nodiscard]] static SdkProfile FromJson(const nlohmann::json& object, const SdkProfile& base);
    [[nodiscard]] static SdkProfile FromJson(const nlohmann::json& object);
    // Every key, as FromJson reads them.
    [[nodiscard]] nlohmann::json ToJson() const;

    // The defaults without interstitial pacing: every interstitial asked for plays when filled.
    [[nodiscard]] static SdkProfile Unpaced();

    friend bool operator==(const SdkProfile&, const SdkProfile&) = default;
};

} // namespace Engine
