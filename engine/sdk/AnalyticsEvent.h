#pragma once
// One analytics event as the game-services kit delivers it: a name and an optional parameter
// map (a JSON object; null when the event has none).

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

struct AnalyticsEvent {
    std::string name;
    nlohmann::json params; // an object or null

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

} // namespace Engine
