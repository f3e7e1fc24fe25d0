#pragma once
// OverlayTexts: the words the stand-in SDKs' overlays show (the test ad, the consent dialog, the
// banner and cross-promotion markers). English by default; the game hands in its own, localized
// ones through a provider, asked each time an overlay is built, so the engine needs no table:
//
//   OverlayTexts::SetProvider([] {
//       OverlayTexts t;
//       t.consentTitle = LocalizeTextMaster::Get("SDK_CONSENT_TITLE");
//       return t;
//   });
//
// "{0}" in a text is replaced by the value it stands for (seconds, a placement name). An empty
// text from the provider keeps the English default.

#include <functional>
#include <string>

namespace Engine {

struct OverlayTexts {
    std::string adBadge = "TEST AD";
    std::string adTitle = "Test ad";
    std::string rewardedTitle = "Rewarded video";
    std::string interstitial = "Interstitial";
    std::string watchToTheEnd = "Watch to the end for a reward";
    std::string placement = "Placement: {0}";
    std::string rewardIn = "Reward in {0} s";
    std::string rewardEarned = "Reward earned! Close the video";
    std::string closeIn = "Close in {0} s";
    std::string canClose = "You can close the ad";
    std::string consentTitle = "Your privacy";
    std::string consentText = "We use analytics to learn how the game is played and to make it better. "
                              "You can change your choice later in the settings.";
    std::string consentDecline = "Decline";
    std::string consentAccept = "Accept";
    std::string banner = "TEST BANNER";
    std::string crossPromo = "TEST PROMO";

    // The provider's texts (defaults where it gives none), or the defaults without one.
    [[nodiscard]] static OverlayTexts Current();
    static void SetProvider(std::function<OverlayTexts()> provider);
    // `text` with "{0}" replaced by `value`.
    [[nodiscard]] static std::string Format(std::string text, const std::string& value);

    // Drops the provider (FrameLoop::ResetAll).
    static void Reset();
};

} // namespace Engine
