#pragma once
// Forwards every analytics event of the general stream to the app-events back end once it has
// initialised; a failed initialisation is logged and its events stay queued.

#include "game/services/BaseSdk.h"

namespace Orrisk::Sdks {

class AppEventsSdk : public BaseSdk<AppEventsSdk> {
public:
    // Start-up hook: subscribes to the kit's initialised notice and general analytics stream.
    // Calling it again does nothing.
    static void Initialize();

    void OnServicesKitInitialized();
    void OnSdkInitialized();
    // Sends the event (name, no value, params unchanged) when the back end is initialised;
    // otherwise drops it.
    void LogEvent(const Engine::AnalyticsEvent& event) override;

    static void Reset();
};

} // namespace Orrisk::Sdks
