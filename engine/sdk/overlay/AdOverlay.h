#pragma once
// AdOverlay: what the stand-in ads mediation shows while an interstitial or a rewarded video
// plays. AdsMediation opens it when an ad starts and closes it when the ad ends; nothing else
// needs to call these.
//
// The overlay is one root canvas (ObjectName) above every game canvas, in the scene that survives
// scene loads, built when the ad starts and destroyed (end of that frame) when it ends:
//   - a dark backdrop over the whole screen that takes every tap, so the game below gets none;
//   - a rounded card: a "TEST AD" badge, the title ("Test ad", or "Rewarded video"), the
//     placement of a rewarded video, a stand-in picture;
//   - the countdown (CountdownName: whole seconds left, rounded up) and a status line
//     (StatusName) saying what closing does now;
//   - the close button (CloseButtonName, a cross in a circle at the card's top-right): shown
//     from the start for a rewarded video (closing early forfeits the reward), after the
//     countdown for an interstitial. A tap calls AdsMediation::CloseAd.
// The names let a scenario's `tap_object` step and tests find the parts.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

class AdOverlay {
public:
    static constexpr const char* ObjectName = "AdOverlay";
    static constexpr const char* CloseButtonName = "AdCloseButton";
    static constexpr const char* CountdownName = "AdCountdown";
    static constexpr const char* StatusName = "AdStatus";
    static constexpr const char* TitleName = "AdTitle";

    // Builds the overlay for AdsMediation::CurrentAd() (nothing when no ad plays or it is up).
    static void Open();
    // Destroys it (at the end of the frame); nothing when it is not up.
    static void Close();
    // The overlay's root while it is up (not once closed, even before the end of the frame).
    [[nodiscard]] static GameObject* Root();

    // Forgets the overlay (part of AdsMediation::Reset, after the world is torn down).
    static void Reset();
};

} // namespace Engine
