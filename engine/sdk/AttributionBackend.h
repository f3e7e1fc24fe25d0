#pragma once
// Stand-in for the attribution back end: started with an app token, tracks events with callback
// parameters, forgets the device on request.
//
// The token is a secret: it is kept only to tell whether one was given and never written to the
// log or the trace (`attribution_started` carries the environment and "app_token":"***").
// Trace events: `attribution_started {environment, app_token}`, `attribution_event {name, params}`,
// `attribution_forget_device`.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AttributionBackend {
public:
    static constexpr const char* TokenMask = "***";

    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

    struct Config {
        std::string appToken;
        Environment environment = Environment::Sandbox;
        bool allowSuppressLogLevel = false;
        LogLevel logLevel = LogLevel::Info;
        bool sendInBackground = false;
        // Receives the back end's own log lines.
        std::function<void(const std::string&)> logDelegate;
    };

    struct Event {
        std::string token;
        std::vector<std::pair<std::string, std::string>> callbackParameters;
        void AddCallbackParameter(std::string key, std::string value) {
            callbackParameters.emplace_back(std::move(key), std::move(value));
        }
    };

    static void Start(Config config);
    [[nodiscard]] static bool IsStarted();
    [[nodiscard]] static Environment CurrentEnvironment();
    [[nodiscard]] static bool SendsInBackground();
    // Whether a non-empty token was given (the token itself is not handed out).
    [[nodiscard]] static bool HasAppToken();

    // Ignored (with a log line of its own) before Start.
    static void TrackEvent(const Event& event);
    // The events tracked since the last reset, oldest first: at most TrackedLimit.
    static constexpr std::size_t TrackedLimit = 1000;
    [[nodiscard]] static const std::vector<Event>& TrackedEvents();

    static void GdprForgetMe();
    [[nodiscard]] static int ForgetDeviceCount();

    static void Reset();
};

} // namespace Engine
