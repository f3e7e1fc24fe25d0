/*
 * Runs the kit's start-up on two delayed calls and passes analytics events to the trace and to one
 * of two streams. The public calls other than Reset go through Start, so the first of them sets
 * both delays running. The subjects and flags live in one state object that Reset replaces whole,
 * while a generation number outlives it to disarm calls still waiting.
 */
#include "ServicesKit.h"

#include "engine/async/Routines.h"
#include "engine/platform/Trace.h"
#include "engine/rx/Subject.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/Sdk.h"

#include <memory>
#include <utility>

namespace Engine {
namespace {

struct KitState {
    bool started = false;
    bool initialized = false;
    Subject<Unit> initializedSubject;
    Subject<AnalyticsEvent> general;
    Subject<AnalyticsEvent> userAcquisition;
};

std::unique_ptr<KitState>& State() {
    static auto state = std::make_unique<KitState>();
    return state;
}

// Bumped by every reset, so a delayed call scheduled before it does nothing.
int& Generation() {
    static int generation = 0;
    return generation;
}

void Emit(Subject<AnalyticsEvent>& stream, const char* streamName, AnalyticsEvent event) {
    // Traced before subscribers run, so an event that a subscriber logs in response comes after
    // this one in the trace.
    Trace::Write("analytics", {{"name", event.name}, {"params", event.params}, {"stream", streamName}});
    stream.OnNext(event);
}

void CompleteKit() {
    KitState& state = *State();
    // Set before the signal, so a subscriber that asks IsInitialized already gets true.
    state.initialized = true;
    state.initializedSubject.OnNext();
    // Checked after the subscribers have run, so one that hooks up to the dialog's opening while
    // handling the signal is in time.
    if (ConsentDialog::ConsentRulesApply()) {
        ConsentDialog::Open();
    }
}

} // namespace

void ServicesKit::Start() {
    KitState& state = *State();
    if (state.started) {
        return;
    }
    state.started = true;
    // The delays are taken from the profile at this moment; a profile set after the start does not
    // move them.
    const SdkProfile& profile = Sdk::Profile();
    // Captured by value. If the kit starts at generation 0 and is then reset, the old calls
    // compare 0 with 1 and do nothing.
    const int generation = Generation();
    // Both delays count from the start; with equal delays the kit reports first (earlier call).
    (void)Routines::DelayCall(static_cast<float>(profile.servicesInitDelay), [generation] {
        if (generation == Generation()) {
            CompleteKit();
        }
    });
    (void)Routines::DelayCall(static_cast<float>(profile.adsInitDelay), [generation] {
        if (generation == Generation()) {
            AdsMediation::CompleteInitialization();
        }
    });
}

bool ServicesKit::IsInitialized() {
    // Even this query starts the kit, so polling it is enough to get it initialised.
    Start();
    return State()->initialized;
}

Observable<Unit> ServicesKit::OnInitialized() {
    Start();
    return State()->initializedSubject.AsObservable();
}

void ServicesKit::LogLevelStarted(const std::string& level) {
    // For level "3" the parameters are {"level": "3"}; the value stays a string.
    LogEvent(StandardLevelStarted, {{LevelParam, level}});
}

void ServicesKit::LogLevelComplete(const std::string& level) {
    LogEvent(StandardLevelComplete, {{LevelParam, level}});
}

void ServicesKit::LogEvent(const std::string& name, nlohmann::json params) {
    // Starts the kit but does not wait for it: the event goes out at once, even before
    // initialisation completes.
    Start();
    Emit(State()->general, "standard", AnalyticsEvent{name, std::move(params)});
}

void ServicesKit::LogUserAcquisitionEvent(const std::string& name, nlohmann::json params) {
    Start();
    Emit(State()->userAcquisition, "ua", AnalyticsEvent{name, std::move(params)});
}

Observable<AnalyticsEvent> ServicesKit::OnAnalyticsEvent() {
    Start();
    return State()->general.AsObservable();
}

Observable<AnalyticsEvent> ServicesKit::OnUserAcquisitionEvent() {
    Start();
    return State()->userAcquisition.AsObservable();
}

void ServicesKit::Reset() {
    ++Generation();
    // A fresh state brings new subjects, which is how the old subscribers are dropped.
    State() = std::make_unique<KitState>();
}

} // namespace Engine
