/*
 * Brings the attribution back end up once the services kit is ready and turns user-acquisition
 * events into tracked ones. Earlier events wait in the base class queue until OnInitComplete sends
 * them through LogEvent, so InitSdk has to run before it.
 */
#include "AttributionSdk.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AttributionBackend.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/ServicesKit.h"
#include "game/services/ThirdPartySdkSettings.h"

namespace Orrisk::Sdks {
namespace {

// The back end's runtime lives on a persistent object, as its device component does.
class AttributionRuntime final : public Engine::Component {};

} // namespace

void AttributionSdk::Initialize() {
    AttachToServicesKit(Engine::ServicesKit::OnUserAcquisitionEvent());
}

void AttributionSdk::OnServicesKitInitialized() {
    InitSdk(ThirdPartySdkSettings::Instance().attribution.AppToken());
    (void)Engine::ConsentDialog::OnClosed().Subscribe([] {
        // Consent is read at each closing, not when subscribing, so a later withdrawal counts too.
        if (!Engine::ConsentDialog::HasAnalyticsConsent()) {
            Engine::AttributionBackend::GdprForgetMe();
        }
    });
    Engine::Log::Info("AttributionSdk initialized");
    OnInitComplete();
}

void AttributionSdk::InitSdk(const std::string& appToken) {
    Engine::AttributionBackend::Config config;
    config.appToken = appToken;
    config.environment = Engine::AttributionBackend::Environment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = Engine::AttributionBackend::LogLevel::Info;
    config.sendInBackground = true;
    config.logDelegate = [](const std::string& line) {
        Engine::Log::Debug(line);
    };

    Engine::GameObject& runtime = Engine::World::CreateGameObject("Attribution");
    runtime.AddComponent<AttributionRuntime>();
    Engine::World::DontDestroyOnLoad(runtime);

    Engine::AttributionBackend::Start(std::move(config));
}

void AttributionSdk::LogEvent(const Engine::AnalyticsEvent& event) {
    // Queued events pass this test because OnInitComplete sets the flag before draining the queue.
    if (!isInitialized_) {
        return;
    }
    Engine::AttributionBackend::Event tracked;
    tracked.token = event.name;
    // Params that are not a JSON object, null for example, add nothing, and the event is still
    // tracked.
    if (event.params.is_object()) {
        for (const auto& [key, value] : event.params.items()) {
            // Strings are taken bare because dump() would put quotes around them; other values
            // become JSON text, so the number 12 is sent as "12".
            tracked.AddCallbackParameter(key, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    Engine::Log::Info("AttributionSdk event: " + event.name);
    Engine::AttributionBackend::TrackEvent(tracked);
}

void AttributionSdk::Reset() {
    BaseSdk<AttributionSdk>::Reset();
}

} // namespace Orrisk::Sdks
