#pragma once
// The game's single entry to advertising. Every operation answers its caller through its
// callback exactly once, whether or not an ad was shown.
//
//   AdManager::ShowInterstitial([] { StartNextScene(); });
//
// Each request writes `ad {kind, placement, level, result}` to the trace: kind "interstitial",
// placement "" (interstitials carry none), level = the saved current level, result "shown",
// "not_ready" (no fill, paced out, or the ads layer not initialised yet) or "disabled" (ads
// switched off by a purchase); a shown ad that then fails to display adds a second event with
// result "failed".
// The rewarded placements come with the full ad set later.

#include <functional>

namespace Velmora {

class AdManager {
public:
    // Start-up hook: shows the banner once the ads layer is initialised and again every time the
    // consent dialog closes. Calling it again does nothing.
    static void Initialize();

    // Shows an interstitial when ads are enabled (SaveData::EnableAds) and one is ready;
    // `onClosed` runs when it is hidden or fails to display. Otherwise `onClosed` runs before this
    // returns. `onClosed` may be empty.
    static void ShowInterstitial(std::function<void()> onClosed);

    // Banner: shown only with ads enabled; hiding is unconditional.
    static void ShowBanner();
    static void HideBanner();

    static void Reset();
};

} // namespace Velmora
