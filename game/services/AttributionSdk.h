#pragma once
// Forwards user-acquisition events to the attribution back end once the services kit is ready.
// When the consent dialog closes without analytics consent the back end forgets this device.

#include "game/services/BaseSdk.h"

#include <string>

namespace Orrisk::Sdks {

class AttributionSdk : public BaseSdk<AttributionSdk> {
public:
    // Start-up hook: subscribes to the kit's initialised notice and user-acquisition stream.
    // Calling it again does nothing.
    static void Initialize();

    void OnServicesKitInitialized();
    // Production environment, informational log level, sending in the background; the back end's
    // log lines go to the debug log. Creates the persistent runtime object.
    void InitSdk(const std::string& appToken);
    // Tracks the event (token = its name, callback parameters = its params as text); does
    // nothing before initialisation.
    void LogEvent(const Engine::AnalyticsEvent& event) override;

    static void Reset();
};

} // namespace Orrisk::Sdks
