#pragma once
// Stand-in for the app-events back end: initialised on request (completion at the next routine
// tick), app activations and app events.
//
// Trace events: `app_activated`, `app_event {name, params}`.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Engine {

class AppEventsBackend {
public:
    [[nodiscard]] static bool IsInitialized();
    // Starts initialisation; `onComplete` runs at the next routine tick, after which
    // IsInitialized is true unless the initialisation was set to fail.
    static void Init(std::function<void()> onComplete);
    // Makes initialisation fail (tests): IsInitialized stays false after completion.
    static void SetInitFails(bool fails);

    static void ActivateApp();
    [[nodiscard]] static int ActivationCount();
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const nlohmann::json& params);
    [[nodiscard]] static int EventCount();

    static void Reset();
};

} // namespace Engine
