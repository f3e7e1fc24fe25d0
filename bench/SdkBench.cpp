// Stand-in SDKs: what a pause costs the local notification store. A pause schedules a week of
// reminders (seven notifications after clearing the old ones); each change written at once
// (argument 0) against one write for the whole batch (argument 1), as the game does.

#include "engine/platform/Application.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/time/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

namespace {

using namespace Engine;

void BM_SdkNotificationsOnePause(benchmark::State& state) {
    FrameLoop::ResetAll();
    const auto dir = std::filesystem::temp_directory_path() / "velmora-bench-notifications";
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir);
    LocalNotifications::Notification reminder{"channel", "Title", "Come back soon!", "small", "large", 0};
    for (auto _ : state) {
        std::optional<LocalNotifications::Batch> batch;
        if (state.range(0) == 1) {
            batch.emplace();
        }
        LocalNotifications::CancelAll();
        for (int day = 1; day <= 7; ++day) {
            reminder.fireTime = 1'800'000'000LL + day * 86'400LL;
            LocalNotifications::Schedule(reminder);
        }
    }
    FrameLoop::ResetAll();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SdkNotificationsOnePause)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
