#pragma once
// Reminder notifications for the first week after the first launch.
//
//   NotificationManager::Initialize();   // start-up hook
//
// Going to the background (Engine::Application::SetPaused(true)) schedules one reminder for
// each of the days 1..7 after SaveData::FirstLaunch whose moment is not yet past, due at the
// first launch's time of day; coming back cancels every notification. A first launch of 0
// (never set) lies far in the past, so nothing is scheduled.

#include <string>

namespace Velmora {

class NotificationManager {
public:
    static constexpr const char* TitleKey = "NOTIFICATION_TITLE";
    static constexpr const char* MessageKey = "NOTIFICATION_MESSAGE";
    static constexpr const char* TitleSuffix = "\U0001F469";   // woman
    static constexpr const char* MessageSuffix = "\U0001F495"; // two hearts
    static constexpr int ReminderDays = 7;

    // Start-up hook: subscribes to the application's pause notification. Calling it again does
    // nothing.
    static void Initialize();
    // A notification due after `elapsedTime` seconds (LocalNotificationManager::Set).
    static void Set(const std::string& title, const std::string& message, int elapsedTime);

    static void Reset();
};

} // namespace Velmora
