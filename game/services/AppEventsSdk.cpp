/*
 * Starts the app-events back end when the services kit is ready and relays the kit's analytics
 * events to it.
 */
#include "AppEventsSdk.h"

#include "engine/platform/Log.h"
#include "engine/sdk/AppEventsBackend.h"
#include "engine/sdk/ServicesKit.h"

#include <optional>

namespace Orrisk::Sdks {

void AppEventsSdk::Initialize() {
    AttachToServicesKit(Engine::ServicesKit::OnAnalyticsEvent());
}

void AppEventsSdk::OnServicesKitInitialized() {
    if (Engine::AppEventsBackend::IsInitialized()) {
        Engine::AppEventsBackend::ActivateApp();
        return;
    }
    // Looks the instance up when the answer arrives instead of capturing this, which a Reset in
    // between would leave dangling.
    Engine::AppEventsBackend::Init([] { Singleton().OnSdkInitialized(); });
}

void AppEventsSdk::OnSdkInitialized() {
    if (!Engine::AppEventsBackend::IsInitialized()) {
        Engine::Log::Warning("AppEventsSdk failed to initialize; events stay queued");
        return;
    }
    Engine::AppEventsBackend::ActivateApp();
    Engine::Log::Info("AppEventsSdk initialized");
    // Comes after the check above because it flushes the queue through LogEvent, which drops
    // events while the back end is not initialised.
    OnInitComplete();
}

void AppEventsSdk::LogEvent(const Engine::AnalyticsEvent& event) {
    if (!Engine::AppEventsBackend::IsInitialized()) {
        return;
    }
    Engine::Log::Info("AppEventsSdk event: " + event.name);
    Engine::AppEventsBackend::LogAppEvent(event.name, std::nullopt, event.params);
}

void AppEventsSdk::Reset() {
    BaseSdk<AppEventsSdk>::Reset();
}

} // namespace Orrisk::Sdks
