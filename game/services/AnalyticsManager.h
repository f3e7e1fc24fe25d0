#pragma once
// Level reporting to the analytics pipeline. The once-per-level guard lives in the flow (saved
// start and achieved levels); this only reports.
//
//   AnalyticsManager::LogStartLevel(std::to_string(level));   // "12": level-started + level_started_12
//   AnalyticsManager::LogAchieveLevel(std::to_string(level)); // level-complete
//
// Every event reaches the trace as `analytics {name, params, stream}`.

#include <string>

namespace Velmora {

class AnalyticsManager {
public:
    // Names of the pipeline's standard level events, and the prefix of the user-acquisition one.
    static constexpr const char* LevelStartedEvent = "level_started";
    static constexpr const char* LevelCompleteEvent = "level_complete";
    static constexpr const char* LevelParam = "level";
    static constexpr const char* UserAcquisitionLevelPrefix = "level_started_";

    // Standard level-started event with {level}, then the user-acquisition event
    // "level_started_<level>".
    static void LogStartLevel(std::string level);
    // Standard level-complete event with {level}.
    static void LogAchieveLevel(std::string level);
};

} // namespace Velmora
