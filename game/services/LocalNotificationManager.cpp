/*
 * Forwards notification requests to an implementation that is built on first use and held in one
 * static slot. Building it registers the channel, so that happens before the first request is
 * passed on. After Reset the next call builds it, and registers the channel, again.
 */
#include "LocalNotificationManager.h"

#include "engine/sdk/LocalNotifications.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/services/NativeUtils.h"

#include <chrono>

namespace Velmora {
namespace {

std::unique_ptr<ILocalNotification>& Holder() {
    static std::unique_ptr<ILocalNotification> implementation;
    return implementation;
}

} // namespace

LocalNotification_Android::LocalNotification_Android() {
    Engine::LocalNotifications::Channel channel;
    // Set puts the same identifier on its notifications; the two must stay equal for them to land
    // in this channel.
    channel.id = Orrisk::NativeUtils::ApplicationIdentifier;
    channel.name = ProductName;
    channel.description = ProductName;
    channel.importance = 4;
    channel.canShowBadge = true;
    channel.enableLights = false;
    channel.enableVibration = true;
    channel.lockScreenPrivate = true;
    channel.canBypassDnd = false;
    Engine::LocalNotifications::RegisterChannel(channel);
}

void LocalNotification_Android::Set(const std::string& title, const std::string& message, int elapsedTime) {
    // Whole seconds, the unit of elapsedTime, which is added below: 1000.9 is cut to 1000, and a
    // delay of 60 gives 1060.
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(Engine::Time::UtcNow().time_since_epoch()).count();
    Engine::LocalNotifications::Notification notification;
    notification.channelId = Orrisk::NativeUtils::ApplicationIdentifier;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = SmallIcon;
    notification.largeIcon = LargeIcon;
    notification.fireTime = now + elapsedTime;
    Engine::LocalNotifications::Schedule(notification);
}

void LocalNotification_Android::RemoveAll() {
    Engine::LocalNotifications::CancelAll();
}

ILocalNotification& LocalNotificationManager::Implementation() {
    auto& implementation = Holder();
    if (!implementation) {
        // Separate from the holder, so it outlives Reset and rebuilding the implementation does
        // not register the hook twice.
        static bool registered = false;
        if (!registered) {
            registered = true;
            Engine::FrameLoop::RegisterReset([] { LocalNotificationManager::Reset(); });
        }
        implementation = std::make_unique<LocalNotification_Android>();
    }
    return *implementation;
}

void LocalNotificationManager::Set(const std::string& title, const std::string& message, int elapsedTime) {
    Implementation().Set(title, message, elapsedTime);
}

void LocalNotificationManager::RemoveAll() {
    Implementation().RemoveAll();
}

// Drops the implementation object only; it does not call RemoveAll, so nothing scheduled is
// cancelled here.
void LocalNotificationManager::Reset() {
    Holder().reset();
}

} // namespace Velmora
