#pragma once
// Stand-in for the device's local notification service. Scheduled notifications are kept in
// <PersistentDataPath>/local_notifications.json, read on first use and rewritten on every change,
// so they survive a restart (as the device keeps them across launches). Changes made while a
// Batch is alive are written once, when the outermost batch ends:
//
//   { LocalNotifications::Batch batch; for (...) LocalNotifications::Schedule(n); } // one write
//
// Trace events: `notification_scheduled {title, message, seconds}` and
// `notifications_cleared {count}`.

#include <chrono>
#include <string>
#include <vector>

namespace Engine {

class LocalNotifications {
public:
    static constexpr const char* FileName = "local_notifications.json";

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3; // 4: high
        bool canShowBadge = true;
        bool enableLights = false;
        bool enableVibration = true;
        bool lockScreenPrivate = true;
        bool canBypassDnd = false;
    };

    struct Notification {
        std::string channelId;
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        // UTC, whole seconds since the epoch.
        long long fireTime = 0;
        friend bool operator==(const Notification&, const Notification&) = default;
    };

    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static void RegisterChannel(const Channel& channel);
    [[nodiscard]] static const std::vector<Channel>& Channels();

    // Keeps the notification until cancelled; `seconds` (fire time minus now) goes to the trace.
    static void Schedule(const Notification& notification);
    static void CancelAll();
    // Scheduled (and not cancelled) notifications, in the order scheduled.
    [[nodiscard]] static const std::vector<Notification>& Scheduled();

    // Forgets the in-memory state (a batch's pending write too); the file stays (a restart reads
    // it again).
    static void Reset();
};

} // namespace Engine
