/*
 * Keeps an initialised flag and two counters for app events, and writes each activation and event
 * to the trace. Init finishes on a later routine tick, and a generation number lets Reset cancel
 * one still pending. Activating and logging do not wait for Init.
 */
#include "AppEventsBackend.h"

#include "engine/async/Routines.h"
#include "engine/platform/Trace.h"

#include <utility>

namespace Engine {
namespace {

struct AppEventsState {
    bool initialized = false;
    bool initFails = false;
    int activations = 0;
    int events = 0;
};

AppEventsState& State() {
    static AppEventsState state;
    return state;
}

int& Generation() {
    static int generation = 0;
    return generation;
}

} // namespace

bool AppEventsBackend::IsInitialized() {
    return State().initialized;
}

void AppEventsBackend::Init(std::function<void()> onComplete) {
    (void)Routines::DelayCall(0.0f, [generation = Generation(), onComplete = std::move(onComplete)] {
        if (generation != Generation()) {
            return;
        }
        // Read when the tick runs, so SetInitFails still counts if called after Init but before
        // completion. The callback runs on failure too.
        State().initialized = !State().initFails;
        if (onComplete) {
            onComplete();
        }
    });
}

void AppEventsBackend::SetInitFails(bool fails) {
    State().initFails = fails;
}

void AppEventsBackend::ActivateApp() {
    ++State().activations;
    Trace::Write("app_activated");
}

int AppEventsBackend::ActivationCount() {
    return State().activations;
}

void AppEventsBackend::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const nlohmann::json& params) {
    nlohmann::json fields = {{"name", name}, {"params", params}};
    // A sum of 0 is still written; only an absent one leaves the field out.
    if (valueToSum) {
        fields["value"] = *valueToSum;
    }
    ++State().events;
    Trace::Write("app_event", std::move(fields));
}

int AppEventsBackend::EventCount() {
    return State().events;
}

void AppEventsBackend::Reset() {
    ++Generation();
    State() = AppEventsState{};
}

} // namespace Engine
