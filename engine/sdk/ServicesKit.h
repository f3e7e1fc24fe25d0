#pragma once
// Stand-in for the game-services kit: it starts the ads mediation layer, the consent dialog and
// the analytics pipeline, and announces when it is ready.
//
//   ServicesKit::OnInitialized().Subscribe([] { ... });          // once, after the profile's delay
//   ServicesKit::OnAnalyticsEvent().Subscribe([](const AnalyticsEvent& e) { ... });
//   ServicesKit::LogLevelStarted("3");
//
// The kit starts itself on first use of anything here (or of AdsMediation / ConsentDialog): the
// start-up hooks that subscribe are that first use. From the start, in game time:
//   - after SdkProfile::servicesInitDelay: the kit is initialised (OnInitialized emits once);
//     then, when consent rules apply, the consent dialog opens;
//   - after SdkProfile::adsInitDelay: the ads mediation layer is initialised.
//
// Every analytics event is written to the trace as `analytics {name, params, stream}` with
// stream "standard" or "ua" (user acquisition). The general stream carries every standard and
// custom event; the user-acquisition stream only the user-acquisition ones.

#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"
#include "engine/sdk/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

class ServicesKit {
public:
    static constexpr const char* StandardLevelStarted = "level_started";
    static constexpr const char* StandardLevelComplete = "level_complete";
    static constexpr const char* LevelParam = "level";

    // Idempotent; also happens on first use.
    static void Start();
    [[nodiscard]] static bool IsInitialized();
    // Emits once when the kit is ready. A subscriber arriving later gets nothing: check
    // IsInitialized first.
    [[nodiscard]] static Observable<Unit> OnInitialized();

    // Standard events: {level} as the parameter.
    static void LogLevelStarted(const std::string& level);
    static void LogLevelComplete(const std::string& level);
    // A custom event on the general stream.
    static void LogEvent(const std::string& name, nlohmann::json params = nullptr);
    // A user-acquisition event: on the user-acquisition stream only.
    static void LogUserAcquisitionEvent(const std::string& name, nlohmann::json params = nullptr);

    [[nodiscard]] static Observable<AnalyticsEvent> OnAnalyticsEvent();
    [[nodiscard]] static Observable<AnalyticsEvent> OnUserAcquisitionEvent();

    // Not started, no subscribers (part of Sdk::Reset).
    static void Reset();
};

} // namespace Engine
