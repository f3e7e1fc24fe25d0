#include "AppEventsSdk.h"

#include "engine/platform/Log.h"
#include "engine/sdk/AppEventsBackend.h"
#include "engine/sdk/ServicesKit.h"

#include <optional>

namespace Orrisk::Sdks {
namespace {

bool& Hooked() {
    static bool hooked = false;
    return hooked;
}

} // namespace

void AppEventsSdk::Initialize() {
    (void)Singleton();
    if (Hooked()) {
        return;
    }
    Hooked() = true;
    // A hook that runs after the kit's notice (not the usual order) still gets the notice.
    if (Engine::ServicesKit::IsInitialized()) {
        Singleton().OnServicesKitInitialized();
    } else {
        (void)Engine::ServicesKit::OnInitialized().Subscribe([] { Singleton().OnServicesKitInitialized(); });
    }
    (void)Engine::ServicesKit::OnAnalyticsEvent().Subscribe(
        [](const Engine::AnalyticsEvent& event) { Singleton().OnEventLogged(event); });
}

void AppEventsSdk::OnServicesKitInitialized() {
    if (Engine::AppEventsBackend::IsInitialized()) {
        Engine::AppEventsBackend::ActivateApp();
        return;
    }
    Engine::AppEventsBackend::Init([] { Singleton().OnSdkInitialized(); });
}

void AppEventsSdk::OnSdkInitialized() {
    if (!Engine::AppEventsBackend::IsInitialized()) {
        Engine::Log::Warning("AppEventsSdk failed to initialize; events stay queued");
        return;
    }
    Engine::AppEventsBackend::ActivateApp();
    Engine::Log::Info("AppEventsSdk initialized");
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
    Hooked() = false;
}

} // namespace Orrisk::Sdks
