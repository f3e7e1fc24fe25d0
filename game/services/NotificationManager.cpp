/*
 * Schedules reminder notifications when the application pauses and cancels them when it resumes.
 * Initialize subscribes once to the pause signal, and the subscription is kept in the shared state
 * so that Reset can end it. Due times are worked out in ticks from the saved first launch and
 * handed on as a delay in whole seconds.
 */
#include "NotificationManager.h"

#include "engine/platform/Application.h"
#include "engine/rx/Subscription.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/time/FrameLoop.h"
#include "game/persistence/SaveData.h"
#include "game/services/LocalNotificationManager.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <cstdint>

namespace Velmora {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
// Equals 864,000,000,000, beyond 32 bits, so tick arithmetic has to stay in 64-bit integers.
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

struct State {
    bool initialized = false;
    Engine::Subscription paused;
};

State& Current() {
    static State state;
    return state;
}

void RegisterResetOnce() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::FrameLoop::RegisterReset([] { NotificationManager::Reset(); });
    }
}

std::string Localized(const char* key) {
    return LocalizeTextMaster::Get(key);
}

void ScheduleReminders() {
    const std::int64_t firstLaunch = SaveData::FirstLaunch();
    const std::int64_t now = SaveData::NowTicks();
    const std::string title = Localized(NotificationManager::TitleKey) + NotificationManager::TitleSuffix;
    const std::string message =
        Localized(NotificationManager::MessageKey) + NotificationManager::MessageSuffix;
    for (int day = 1; day <= NotificationManager::ReminderDays; ++day) {
        const std::int64_t due = firstLaunch + day * TicksPerDay;
        // With now 2.5 days after the first launch, days 1 and 2 are skipped and day 3 is due in
        // 43,200 seconds. A reminder due exactly now is kept, with a delay of 0. The delay fits an
        // int as long as now is not far before the first launch: seven days are 604,800 seconds.
        if (due < now) {
            continue;
        }
        // Whole seconds, the fraction dropped.
        NotificationManager::Set(title, message, static_cast<int>((due - now) / TicksPerSecond));
    }
}

void OnPauseChanged(bool paused) {
    // Every reminder of a pause reaches the device's store in one write.
    const Engine::LocalNotifications::Batch batch;
    if (paused) {
        ScheduleReminders();
    } else {
        LocalNotificationManager::RemoveAll();
    }
}

} // namespace

void NotificationManager::Initialize() {
    RegisterResetOnce();
    State& state = Current();
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    state.paused = Engine::Application::OnPaused().Subscribe([](bool paused) { OnPauseChanged(paused); });
}

void NotificationManager::Set(const std::string& title, const std::string& message, int elapsedTime) {
    LocalNotificationManager::Set(title, message, elapsedTime);
}

void NotificationManager::Reset() {
    // Ends the pause subscription before the state is replaced, so Initialize can subscribe afresh
    // without two handlers reacting to one pause.
    Current().paused.Dispose();
    Current() = State{};
}

} // namespace Velmora
