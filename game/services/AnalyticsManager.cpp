/*
 * Passes level starts and completions to the services kit, and fails to compile if the names in
 * the header differ from the kit's.
 */
#include "AnalyticsManager.h"

#include "engine/sdk/ServicesKit.h"

#include <string_view>
#include <utility>

namespace Velmora {

// string_view makes this compare the text, not the pointers.
static_assert(std::string_view(AnalyticsManager::LevelStartedEvent) ==
              Engine::ServicesKit::StandardLevelStarted);
static_assert(std::string_view(AnalyticsManager::LevelCompleteEvent) ==
              Engine::ServicesKit::StandardLevelComplete);
static_assert(std::string_view(AnalyticsManager::LevelParam) == Engine::ServicesKit::LevelParam);

void AnalyticsManager::LogStartLevel(std::string level) {
    Engine::ServicesKit::LogLevelStarted(level);
    // The last use of level, so only here may it be moved.
    Engine::ServicesKit::LogUserAcquisitionEvent(UserAcquisitionLevelPrefix + std::move(level));
}

void AnalyticsManager::LogAchieveLevel(std::string level) {
    Engine::ServicesKit::LogLevelComplete(level);
}

} // namespace Velmora
