/*
 * Records start settings, tracked events and forget requests in one static state and mirrors them
 * to the trace. Start must come before TrackEvent, which drops events until then. Log lines go
 * through BackendLog to the delegate given at Start, or else to the engine log.
 */
#include "AttributionBackend.h"

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

struct AttributionState {
    bool started = false;
    bool hasToken = false;
    AttributionBackend::Environment environment = AttributionBackend::Environment::Sandbox;
    bool sendInBackground = false;
    std::function<void(const std::string&)> logDelegate;
    std::vector<AttributionBackend::Event> tracked;
    int forgetCount = 0;
};

AttributionState& State() {
    static AttributionState state;
    return state;
}

void BackendLog(const std::string& line) {
    const auto& delegate = State().logDelegate;
    if (delegate) {
        delegate(line);
    } else {
        Log::Debug(line);
    }
}

const char* EnvironmentName(AttributionBackend::Environment environment) {
    return environment == AttributionBackend::Environment::Production ? "production" : "sandbox";
}

} // namespace

void AttributionBackend::Start(Config config) {
    AttributionState& state = State();
    state.started = true;
    // Only whether a token came is kept: the value is a secret.
    state.hasToken = !config.appToken.empty();
    state.environment = config.environment;
    state.sendInBackground = config.sendInBackground;
    // Installed before the BackendLog call below, so the delegate also receives the start line.
    // Starting again replaces the settings but keeps the tracked events.
    state.logDelegate = std::move(config.logDelegate);
    Trace::Write("attribution_started",
                 {{"environment", EnvironmentName(state.environment)}, {"app_token", TokenMask}});
    BackendLog(std::string("[attribution] started in ") + EnvironmentName(state.environment) +
               " with app token " + TokenMask);
}

bool AttributionBackend::IsStarted() {
    return State().started;
}

AttributionBackend::Environment AttributionBackend::CurrentEnvironment() {
    return State().environment;
}

bool AttributionBackend::SendsInBackground() {
    return State().sendInBackground;
}

bool AttributionBackend::HasAppToken() {
    return State().hasToken;
}

void AttributionBackend::TrackEvent(const Event& event) {
    if (!State().started) {
        BackendLog("[attribution] not started; event " + event.token + " dropped");
        return;
    }
    // Made an object at once, so an event without parameters is traced as {} and not null. A
    // repeated key keeps its last value here, while the tracked copy keeps both pairs.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : event.callbackParameters) {
        params[key] = value;
    }
    Trace::Write("attribution_event", {{"name", event.token}, {"params", params}});
    auto& tracked = State().tracked;
    // With 1000 events stored, the next one pushes out the oldest and the size stays at 1000.
    if (tracked.size() >= TrackedLimit) {
        tracked.erase(tracked.begin());
    }
    tracked.push_back(event);
}

// Refers to the live list, which later TrackEvent calls and Reset change; copy it to keep a
// snapshot.
const std::vector<AttributionBackend::Event>& AttributionBackend::TrackedEvents() {
    return State().tracked;
}

void AttributionBackend::GdprForgetMe() {
    ++State().forgetCount;
    Trace::Write("attribution_forget_device");
}

int AttributionBackend::ForgetDeviceCount() {
    return State().forgetCount;
}

void AttributionBackend::Reset() {
    State() = AttributionState{};
}

} // namespace Engine
