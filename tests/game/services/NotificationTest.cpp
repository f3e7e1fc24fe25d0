/*
 * Checks how reminders are scheduled and cancelled as the application is paused and resumed. After
 * NotificationManager::Initialize, SetPaused(true) turns the stored first-launch time into
 * reminders for what is left of the first week, and SetPaused(false) cancels them. The tests place
 * the first launch relative to the fixture's fixed clock, then read the result from trace events
 * and from LocalNotifications::Scheduled. Two further tests cover the file behind that list: it
 * carries reminders across a restart, and damaged content reads as empty.
 */
#include "ServicesFixture.h"

#include "engine/sdk/LocalNotifications.h"
#include "game/services/LocalNotificationManager.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace Velmora::Testing {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
// In whole seconds and even, so half days such as 3 * Day / 2 = 129600 stay exact in integer
// arithmetic.
constexpr std::int64_t Day = 86'400;

class NotificationTest : public ServicesTest {
protected:
    // Makes the first launch lie `secondsAgo` before the clock's now.
    static void LaunchedSecondsAgo(double secondsAgo) {
        // The product is cut to an integer only after scaling to ticks, so fractions of a second
        // survive: 0.75 s becomes 7,500,000 ticks.
        SaveData::SetFirstLaunch(SaveData::NowTicks() -
                                 static_cast<std::int64_t>(secondsAgo * TicksPerSecond));
    }
    // Reads the delays from the trace in the order they were logged, so a comparison with a list
    // checks order as well as values.
    static std::vector<long long> ScheduledSeconds() {
        std::vector<long long> seconds;
        for (const auto& e : Events("notification_scheduled")) {
            seconds.push_back(e.at("seconds").get<long long>());
        }
        return seconds;
    }
};

TEST_F(NotificationTest, GoingToTheBackgroundSchedulesTheRemainingDaysOfTheFirstWeek) {
    struct Case {
        const char* name;
        double secondsAgo;
        std::vector<long long> due;
    };
    // A reminder belongs to each full day 1 to 7 after the first launch, and its delay is that day
    // minus the time already elapsed. At 2.5 days, days 1 and 2 are past and day 3 is half a day
    // away. At 6 days and 0.75 s, day 7 is 86399.25 s away and is cut to 86399. A delay of exactly
    // 0 is still scheduled; a negative one is dropped.
    const Case cases[] = {
        {"just launched", 0, {Day, 2 * Day, 3 * Day, 4 * Day, 5 * Day, 6 * Day, 7 * Day}},
        {"2.5 days later", 2.5 * Day, {Day / 2, 3 * Day / 2, 5 * Day / 2, 7 * Day / 2, 9 * Day / 2}},
        {"fraction dropped", 6 * Day + 0.75, {Day - 1}},
        {"exactly 7 days later", 7 * Day, {0}},
        {"7 days and a second", 7 * Day + 1, {}},
        {"a month later", 30 * Day, {}},
    };
    NotificationManager::Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchedSecondsAgo(c.secondsAgo);
        // Without this the events of the previous case would be read again as part of this one.
        Engine::Trace::ClearEvents();
        Engine::Application::SetPaused(true);
        EXPECT_EQ(ScheduledSeconds(), c.due);
        EXPECT_EQ(Engine::LocalNotifications::Scheduled().size(), c.due.size());
        // Resuming empties the schedule, so the size check of the next case starts from zero.
        Engine::Application::SetPaused(false);
    }
}

TEST_F(NotificationTest, NeverLaunchedSchedulesNothing) {
    NotificationManager::Initialize();
    // Zero stands for a first launch that was never recorded. It is set after Initialize, which
    // works because the value is read at the moment of pausing.
    SaveData::SetFirstLaunch(0);
    Engine::Application::SetPaused(true);
    EXPECT_TRUE(Events("notification_scheduled").empty());
}

TEST_F(NotificationTest, RemindersCarryTheTextsIconsAndFireTimes) {
    Engine::Application::SetLanguageCode("ja");
    NotificationManager::Initialize();
    // Only day 7 is still ahead, half a day away, so exactly one reminder carries all the fields
    // to compare.
    LaunchedSecondsAgo(6.5 * Day);
    Engine::Application::SetPaused(true);
    const auto& scheduled = Engine::LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    const std::string title = LocalizeTextMaster::Get("NOTIFICATION_TITLE", Engine::SystemLanguage::Japanese);
    const std::string message =
        LocalizeTextMaster::Get("NOTIFICATION_MESSAGE", Engine::SystemLanguage::Japanese);
    ASSERT_FALSE(title.empty());
    // Guards the checks below: if the Japanese title equalled the English one, they could not tell
    // which language was used.
    ASSERT_NE(title, LocalizeTextMaster::Get("NOTIFICATION_TITLE", Engine::SystemLanguage::English));
    EXPECT_EQ(scheduled[0].title, title + NotificationManager::TitleSuffix);
    EXPECT_EQ(scheduled[0].text, message + NotificationManager::MessageSuffix);
    EXPECT_EQ(scheduled[0].smallIcon, "icon_notification_small");
    EXPECT_EQ(scheduled[0].largeIcon, "icon_notification_large");
    EXPECT_EQ(scheduled[0].fireTime, UtcStart.count() + Day / 2);
    const auto event = Events("notification_scheduled").at(0);
    EXPECT_EQ(event.at("title"), scheduled[0].title);
    EXPECT_EQ(event.at("message"), scheduled[0].text);

    const auto& channels = Engine::LocalNotifications::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, scheduled[0].channelId);
    EXPECT_EQ(channels[0].id, "com.orrisk.velmora");
    EXPECT_EQ(channels[0].importance, 4);
    EXPECT_FALSE(channels[0].enableLights);
    EXPECT_TRUE(channels[0].enableVibration);
}

TEST_F(NotificationTest, ComingBackCancelsAllSoBackgroundSwitchesNeverAccumulate) {
    NotificationManager::Initialize();
    LaunchedSecondsAgo(2.5 * Day);
    for (int round = 0; round < 3; ++round) {
        Engine::Application::SetPaused(true);
        // Days 3 to 7 remain. The count staying at five in each round shows that earlier rounds
        // left nothing behind.
        EXPECT_EQ(Engine::LocalNotifications::Scheduled().size(), 5u);
        Engine::Application::SetPaused(false);
        EXPECT_TRUE(Engine::LocalNotifications::Scheduled().empty());
    }
    const auto cleared = Events("notifications_cleared");
    ASSERT_EQ(cleared.size(), 3u);
    EXPECT_EQ(cleared[0].at("count"), 5);
}

TEST_F(NotificationTest, ScheduledNotificationsSurviveARestart) {
    NotificationManager::Initialize();
    LaunchedSecondsAgo(2.5 * Day);
    Engine::Application::SetPaused(true);
    // A copy, not a reference, because Restart drops the in-memory list that it is compared with.
    const auto before = Engine::LocalNotifications::Scheduled();
    ASSERT_EQ(before.size(), 5u);
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / Engine::LocalNotifications::FileName));

    Restart();
    EXPECT_EQ(Engine::LocalNotifications::Scheduled(), before);

    // Returning to the app after the restart still cancels what the last run scheduled.
    NotificationManager::Initialize();
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    EXPECT_TRUE(Engine::LocalNotifications::Scheduled().empty());
    // Shows that the cancellation reached the file as well; otherwise this restart would bring the
    // old reminders back.
    Restart();
    EXPECT_TRUE(Engine::LocalNotifications::Scheduled().empty());
}

TEST_F(NotificationTest, ADamagedFileIsReportedAndReadAsEmpty) {
    {
        // The inner scope closes the stream, so the cut-off JSON is on disk before Scheduled reads
        // it.
        std::ofstream out(dataDir_ / Engine::LocalNotifications::FileName);
        out << "[{\"title\": ";
    }
    EXPECT_TRUE(Engine::LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(LoggedErrorContaining("Local notifications: cannot read"));
}

} // namespace
} // namespace Velmora::Testing
