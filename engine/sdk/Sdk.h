#pragma once
// Shared state of the stand-in SDKs: the profile they all follow, and one reset for all of them
// (ServicesKit, AdsMediation, ConsentDialog, AttributionBackend, AppEventsBackend, Vibrator,
// LocalNotifications).

#include "engine/sdk/SdkProfile.h"

namespace Engine {

class Sdk {
public:
    [[nodiscard]] static const SdkProfile& Profile();
    static void SetProfile(const SdkProfile& profile);

    // Back to the default profile; every stand-in back to its start-up state.
    static void Reset();
};

} // namespace Engine
