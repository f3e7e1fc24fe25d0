#pragma once
// Local notifications: one implementation, created on first use. On this platform it is the
// device implementation over the notification stand-in (Engine::LocalNotifications), which keeps
// the scheduled notifications in a file in the data directory.

#include <memory>
#include <string>

namespace Velmora {

class ILocalNotification {
public:
    virtual ~ILocalNotification() = default;
    virtual void Set(const std::string& title, const std::string& message, int elapsedTime) = 0;
    virtual void RemoveAll() = 0;
};

class LocalNotification_Android final : public ILocalNotification {
public:
    static constexpr const char* SmallIcon = "icon_notification_small";
    static constexpr const char* LargeIcon = "icon_notification_large";
    static constexpr const char* ProductName = "Velmora";

    // Registers the game's one channel (id = the application identifier).
    LocalNotification_Android();
    // Fires at the current UTC time plus `elapsedTime` seconds.
    void Set(const std::string& title, const std::string& message, int elapsedTime) override;
    // Cancels every notification of the application, scheduled or shown.
    void RemoveAll() override;
};

class LocalNotificationManager {
public:
    static void Set(const std::string& title, const std::string& message, int elapsedTime);
    static void RemoveAll();

    static void Reset();

private:
    static ILocalNotification& Implementation();
};

} // namespace Velmora
