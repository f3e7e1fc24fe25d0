#pragma once
// Shared state of the stand-in SDKs: the profile they all follow, whether a player is at the
// screen, and one reset for all of them (ServicesKit, AdsMediation, ConsentDialog,
// AttributionBackend, AppEventsBackend, Vibrator, LocalNotifications).
//
// Interactive is a property of the run, not of the profile: the window build played by a person
// sets it, so a shown ad waits for the close tap after its countdown and the consent dialog waits
// for an answer. Headless runs (tests, scenarios, bots) leave it off and the stand-ins answer
// themselves from the profile; taps on their overlays work in both.

#include "engine/sdk/SdkProfile.h"

namespace Engine {

class Sdk {
public:
    [[nodiscard]] static const SdkProfile& Profile();
    static void SetProfile(const SdkProfile& profile);
    // The profile Reset goes back to (SdkProfile{} unless set; test suites set their own).
    [[nodiscard]] static const SdkProfile& DefaultProfile();
    static void SetDefaultProfile(const SdkProfile& profile);

    // Read when an ad or the consent dialog opens; off after Reset.
    [[nodiscard]] static bool Interactive();
    static void SetInteractive(bool interactive);

    // Back to the default profile, not interactive; every stand-in back to its start-up state.
    static void Reset();
};

} // namespace Engine
