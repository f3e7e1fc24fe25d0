/*
 * Keeps the scheduled notifications in one in-memory state and mirrors them to a JSON file. Calls
 * that use the list go through Loaded, which reads the file on first use. A change then goes
 * through Save, which writes at once or, while a Batch is alive, leaves the write to the
 * destructor of the last one. Channels share the state but are not part of the file, so they have
 * to be registered again after a restart.
 */
#include "LocalNotifications.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/resources/JsonText.h"
#include "engine/time/Time.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Engine {
namespace {

struct NotificationState {
    bool loaded = false;
    // Number of live Batch objects, which may nest; just the step from 1 to 0 can write.
    int batchDepth = 0;
    bool savePending = false; // a change inside a batch waits for its end
    std::vector<LocalNotifications::Channel> channels;
    std::vector<LocalNotifications::Notification> scheduled;
};

NotificationState& State() {
    static NotificationState state;
    return state;
}

std::filesystem::path FilePath() {
    return Application::PersistentDataPath() / LocalNotifications::FileName;
}

long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Time::UtcNow().time_since_epoch()).count();
}

// The keys have to match those in FromJson, which requires all six.
nlohmann::json ToJson(const LocalNotifications::Notification& n) {
    return {{"channel", n.channelId},    {"title", n.title},          {"text", n.text},
            {"small_icon", n.smallIcon}, {"large_icon", n.largeIcon}, {"fire_time", n.fireTime}};
}

// A missing key or a value of the wrong type throws, and Loaded catches it.
LocalNotifications::Notification FromJson(const nlohmann::json& j) {
    LocalNotifications::Notification n;
    n.channelId = j.at("channel").get<std::string>();
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.smallIcon = j.at("small_icon").get<std::string>();
    n.largeIcon = j.at("large_icon").get<std::string>();
    n.fireTime = j.at("fire_time").get<long long>();
    return n;
}

// The device keeps its notifications across launches; so does this file. A damaged file is
// reported and treated as empty (the next change rewrites it).
NotificationState& Loaded() {
    NotificationState& state = State();
    if (state.loaded) {
        return state;
    }
    // Set before reading, so a missing or damaged file is not tried again until Reset.
    state.loaded = true;
    const std::filesystem::path path = FilePath();
    // The error_code overload does not throw, which matters outside the try block; a failed check
    // counts as no file.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return state;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const nlohmann::json list = ParseJsonText(text, path.string());
        for (const auto& item : list) {
            state.scheduled.push_back(FromJson(item));
        }
    } catch (const std::exception& e) {
        // Entries read before the bad one go too, so the list is never half loaded.
        state.scheduled.clear();
        Log::Warning("Local notifications: cannot read " + path.string() + ": " + e.what());
    }
    return state;
}

// Rewrites the whole file from State() without loading it first. The list must already have been
// through Loaded, as in Schedule and CancelAll, or the stored notifications would be replaced by
// an empty list.
void Write() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : State().scheduled) {
        list.push_back(ToJson(n));
    }
    const std::filesystem::path path = FilePath();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << list.dump(2) << '\n';
    if (!out) {
        Log::Error("Local notifications: cannot write " + path.string());
    }
}

void Save() {
    NotificationState& state = State();
    if (state.batchDepth > 0) {
        state.savePending = true;
        return;
    }
    Write();
}

} // namespace

LocalNotifications::Batch::Batch() {
    ++State().batchDepth;
}

LocalNotifications::Batch::~Batch() {
    NotificationState& state = State();
    if (state.batchDepth == 0) {
        return; // Reset ran while the batch was alive
    }
    // With two nested batches and three Schedule calls the depth goes 2, 1, 0 and the file is
    // written once, at 0. A batch without changes writes nothing.
    if (--state.batchDepth == 0 && state.savePending) {
        state.savePending = false;
        Write();
    }
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
    auto& channels = State().channels;
    for (auto& existing : channels) {
        // A known id is replaced in place and keeps its position, so ids stay unique.
        if (existing.id == channel.id) {
            existing = channel;
            return;
        }
    }
    channels.push_back(channel);
}

const std::vector<LocalNotifications::Channel>& LocalNotifications::Channels() {
    return State().channels;
}

void LocalNotifications::Schedule(const Notification& notification) {
    Loaded().scheduled.push_back(notification);
    Save();
    // A notification for 1060 scheduled at 1000 reports 60; a fire time already past gives a
    // negative number.
    Trace::Write("notification_scheduled", {{"title", notification.title},
                                            {"message", notification.text},
                                            {"seconds", notification.fireTime - NowSeconds()}});
}

void LocalNotifications::CancelAll() {
    NotificationState& state = Loaded();
    // Taken before the list is cleared, as the trace reports how many were dropped.
    const std::size_t count = state.scheduled.size();
    state.scheduled.clear();
    Save();
    Trace::Write("notifications_cleared", {{"count", count}});
}

// Refers to the live list: a later Schedule or CancelAll changes it, so don't call them while
// iterating over it.
const std::vector<LocalNotifications::Notification>& LocalNotifications::Scheduled() {
    return Loaded().scheduled;
}

void LocalNotifications::Reset() {
    // This also clears `loaded`, which makes the next use read the file, and drops the registered
    // channels.
    State() = NotificationState{};
}

} // namespace Engine
