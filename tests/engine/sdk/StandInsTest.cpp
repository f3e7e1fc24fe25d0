/*
 * Runs the simulated ads, consent, analytics, notification, vibration and attribution layers frame
 * by frame and checks what they call back, trace and keep. A typical test sets a profile on Sdk,
 * lets the kit become ready, makes calls and steps the clock, then reads the collected callbacks
 * and the events in Trace. The layers hold process-wide state, so order matters: the profile comes
 * before the start, and tests that loop over profiles call FrameLoop::ResetAll first in each
 * round. Notifications also live in a file below a temporary data directory, which lets tests tell
 * what was written from what is merely in memory.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/AttributionBackend.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/ServicesKit.h"
#include "engine/sdk/Vibrator.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace Engine {
namespace {

class StandInsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The random suffix keeps the directories of parallel runs apart, so they do not read one
        // another's notifications file.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("velmora-sdk-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataDir_);
        Application::SetPersistentDataPath(dataDir_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    // Starts the kit and steps until the ads layer is ready.
    void InitialiseAds() {
        // The wait is read from the current profile, so set that before calling. A failed ASSERT
        // leaves just this helper, and the calling test runs on.
        ServicesKit::Start();
        StepSeconds(Sdk::Profile().adsInitDelay);
        ASSERT_TRUE(AdsMediation::IsInitialized());
    }
    std::filesystem::path dataDir_;
};

TEST_F(StandInsTest, TheKitAnnouncesItselfOnceAfterItsDelay) {
    int notices = 0;
    (void)ServicesKit::OnInitialized().Subscribe([&] { ++notices; });
    // The default delay of 0.5 s is 30 frames of 1/60 s; 29 of them leave the kit one frame short,
    // and the next Step makes it ready.
    StepSeconds(0.5 - 1.0 / 60);
    EXPECT_FALSE(ServicesKit::IsInitialized());
    Step();
    EXPECT_TRUE(ServicesKit::IsInitialized());
    StepSeconds(2.0);
    EXPECT_EQ(notices, 1);
}

TEST_F(StandInsTest, WhenInitializedRunsWaitingActionsInOrderThenLaterOnesAtOnce) {
    std::string order;
    AdsMediation::WhenInitialized([&] { order += "a"; });
    AdsMediation::WhenInitialized([&] {
        order += "b";
        AdsMediation::WhenInitialized([&] { order += "c"; }); // registered while running: at once
    });
    AdsMediation::WhenInitialized({});
    StepSeconds(1.0);
    EXPECT_EQ(order, "abc");
    AdsMediation::WhenInitialized([&] { order += "d"; });
    EXPECT_EQ(order, "abcd");
}

TEST_F(StandInsTest, RemoteVariablesFallBackWhenMissing) {
    AdsMediation::SetRemoteVariables({{"level_master", "2"}});
    EXPECT_EQ(AdsMediation::GetRemoteVariable("level_master", ""), "2");
    EXPECT_EQ(AdsMediation::GetRemoteVariable("skin_master", "none"), "none");
}

TEST_F(StandInsTest, RewardedVideoCallbacksFollowFillAndWatching) {
    struct Case {
        bool ready, watched;
        const char* expected; // callbacks in order: r(eward), h(idden), f(ailed)
    };
    // A watched video gives the reward before the hidden call; one closed unwatched gives hidden
    // alone; with no fill only failed comes, whatever watched says.
    const Case cases[] = {{true, true, "rh"}, {true, false, "h"}, {false, true, "f"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        FrameLoop::ResetAll();
        SdkProfile profile;
        profile.rewardedReady = c.ready;
        profile.rewardedWatched = c.watched;
        Sdk::SetProfile(profile);
        InitialiseAds();
        std::string calls;
        AdsMediation::ShowRewarded(
            {3, "gift_from_her"}, [&] { calls += "r"; }, [&] { calls += "h"; }, [&] { calls += "f"; });
        EXPECT_EQ(calls, "") << "never inside the show call";
        StepSeconds(AdsMediation::AdSeconds + 0.1);
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(AdsMediation::IsShowing());
    }
}

TEST_F(StandInsTest, InterstitialsArePacedAfterEachOtherAndAfterRewardedVideos) {
    struct Case {
        const char* name;
        bool rewardedFirst;
        double interval, afterRewarded;
        // Seconds waited after the first ad ends before the interstitial is asked for.
        double wait;
        const char* skippedReason; // nullptr: the interstitial plays
    };
    // The wait starts about 0.1 s after the first ad ended, as the test steps that far past it. So
    // 29.5 makes 29.6 s, inside the 30 s interval, and 30.1 makes 30.2 s, outside it. A rewarded
    // video opens its own window and not the interstitial one: with 30 and 10, an ad asked for
    // after 10.2 s plays although a 30 s interval would still have 19.8 s to go.
    const Case cases[] = {
        {"right after an interstitial", false, 30, 30, 0.0, "interval"},
        {"just inside the interval", false, 30, 30, 29.5, "interval"},
        {"once the interval is over", false, 30, 30, 30.1, nullptr},
        {"right after a rewarded video", true, 30, 30, 0.0, "after_rewarded"},
        {"after a rewarded video, own window", true, 0, 10, 9.5, "after_rewarded"},
        {"after a rewarded video's window", true, 30, 10, 10.1, nullptr},
        {"unpaced", false, 0, 0, 0.0, nullptr},
        {"unpaced after a rewarded video", true, 0, 0, 0.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the trace along with the layers, which the later check for a single ad_skipped
        // event relies on, since several cases record one.
        FrameLoop::ResetAll();
        SdkProfile profile;
        profile.interstitialInterval = c.interval;
        profile.interstitialAfterRewarded = c.afterRewarded;
        Sdk::SetProfile(profile);
        InitialiseAds();
        // Capital letters belong to the first ad and small ones to the second, so "Hh" shows that
        // both closed and neither failed.
        std::string calls;
        if (c.rewardedFirst) {
            AdsMediation::ShowRewarded(
                {1, "gift_from_her"}, {}, [&] { calls += "H"; }, [&] { calls += "F"; });
        } else {
            AdsMediation::ShowInterstitial([&] { calls += "H"; }, [&] { calls += "F"; });
        }
        StepSeconds(AdsMediation::AdSeconds + 0.1);
        ASSERT_EQ(calls, "H");
        StepSeconds(c.wait);

        EXPECT_EQ(AdsMediation::IsInterstitialReady(), c.skippedReason == nullptr);
        AdsMediation::ShowInterstitial([&] { calls += "h"; }, [&] { calls += "f"; });
        EXPECT_EQ(calls, "H") << "never inside the show call";
        // Read before the next Step, so a skip has to be traced inside the show call, while its
        // callback comes a frame later.
        const auto skipped = Trace::EventsNamed("ad_skipped");
        if (c.skippedReason != nullptr) {
            EXPECT_FALSE(AdsMediation::IsShowing()) << "no overlay for a skipped ad";
            Step();
            EXPECT_EQ(calls, "Hh") << "closed at once, not failed";
            ASSERT_EQ(skipped.size(), 1u);
            EXPECT_EQ(skipped[0]["reason"], c.skippedReason);
        } else {
            EXPECT_TRUE(AdsMediation::IsShowing());
            EXPECT_TRUE(skipped.empty());
            StepSeconds(AdsMediation::AdSeconds + 0.1);
            EXPECT_EQ(calls, "Hh");
        }
    }
}

TEST_F(StandInsTest, TheConsentDialogAnswersWithTheProfileUnlessAnsweredFirst) {
    SdkProfile profile;
    profile.consentApplies = true;
    profile.analyticsConsent = false;
    Sdk::SetProfile(profile);
    int closed = 0;
    (void)ConsentDialog::OnClosed().Subscribe([&] { ++closed; });
    StepSeconds(0.5);
    EXPECT_TRUE(ConsentDialog::IsOpen()) << "opened by the kit once it is ready";
    StepSeconds(ConsentDialog::AnswerSeconds);
    EXPECT_FALSE(ConsentDialog::IsOpen());
    EXPECT_FALSE(ConsentDialog::HasAnalyticsConsent());
    EXPECT_EQ(closed, 1);

    // Reopened and answered by hand: the automatic answer of that opening does not follow.
    ConsentDialog::Open();
    ConsentDialog::Answer(true);
    // Twice the answer time is long enough for a leftover timer to fire; it would turn consent
    // back to the profile's false and raise closed to 3.
    StepSeconds(ConsentDialog::AnswerSeconds * 2);
    EXPECT_TRUE(ConsentDialog::HasAnalyticsConsent());
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Trace::EventsNamed("consent_closed").back().at("analytics"), true);
}

TEST_F(StandInsTest, AnalyticsEventsAreTracedWithTheirStream) {
    std::vector<std::string> general, ua;
    (void)ServicesKit::OnAnalyticsEvent().Subscribe(
        [&](const AnalyticsEvent& e) { general.push_back(e.name); });
    (void)ServicesKit::OnUserAcquisitionEvent().Subscribe(
        [&](const AnalyticsEvent& e) { ua.push_back(e.name); });
    // LogLevelStarted goes to the general stream as an event with the level as a parameter. The
    // user acquisition event stays out of that stream and has its own subscribers, while the trace
    // holds all three in call order.
    ServicesKit::LogLevelStarted("2");
    ServicesKit::LogEvent("shop_open");
    ServicesKit::LogUserAcquisitionEvent("level_started_2");
    EXPECT_EQ(general, (std::vector<std::string>{"level_started", "shop_open"}));
    EXPECT_EQ(ua, (std::vector<std::string>{"level_started_2"}));
    const auto events = Trace::EventsNamed("analytics");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].at("params"), (nlohmann::json{{"level", "2"}}));
    EXPECT_EQ(events[1].at("stream"), "standard");
    EXPECT_EQ(events[2].at("stream"), "ua");
}

TEST_F(StandInsTest, NotificationsAreKeptInTheDataDirectoryAcrossAReset) {
    Time::SetUtcStart(Time::UtcTimePoint(std::chrono::seconds(1'000'000)));
    // The last field is the moment to fire in UTC seconds: 1'000'090 less the start of 1'000'000
    // gives the 90 seconds traced below.
    LocalNotifications::Notification n{"ch", "Title", "Text", "small", "large", 1'000'090};
    LocalNotifications::Schedule(n);
    EXPECT_EQ(Trace::EventsNamed("notification_scheduled").at(0).at("seconds"), 90);

    // Reset forgets the list in memory, so what Scheduled returns next was read back from the
    // file.
    LocalNotifications::Reset();
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0], n);

    LocalNotifications::CancelAll();
    LocalNotifications::Reset();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(Trace::EventsNamed("notifications_cleared").at(0).at("count"), 1);
}

TEST_F(StandInsTest, ABatchOfNotificationChangesIsWrittenOnceAtItsEnd) {
    Time::SetUtcStart(Time::UtcTimePoint(std::chrono::seconds(1'000'000)));
    LocalNotifications::Schedule({"ch", "Before", "Text", "small", "large", 1'000'010});
    {
        LocalNotifications::Batch outer;
        LocalNotifications::CancelAll();
        {
            LocalNotifications::Batch inner;
            for (int day = 1; day <= 3; ++day) {
                LocalNotifications::Schedule(
                    {"ch", "Day", "Text", "small", "large", 1'000'000 + day * 86'400});
            }
        }
        EXPECT_EQ(LocalNotifications::Scheduled().size(), 3u) << "memory is current at once";
        // The inner batch has ended, but the outer one still holds back the write: memory has the
        // three days, the file still has "Before", and Reset replaces the first with the second.
        LocalNotifications::Reset();
        ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u) << "the file waits for the outer batch";
        EXPECT_EQ(LocalNotifications::Scheduled()[0].title, "Before");
        LocalNotifications::Schedule({"ch", "After", "Text", "small", "large", 1'000'020});
    } // Reset dropped the batch: its end writes nothing more, later changes write at once
    LocalNotifications::Reset();
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    EXPECT_EQ(LocalNotifications::Scheduled()[1].title, "After");

    {
        LocalNotifications::Batch batch;
        LocalNotifications::CancelAll();
        LocalNotifications::Schedule({"ch", "Only", "Text", "small", "large", 1'000'030});
    }
    LocalNotifications::Reset();
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].title, "Only");
    // One for "Before", three for the days, one for "After" and one for "Only" make 6: a batch
    // delays the file and not the trace.
    EXPECT_EQ(Trace::EventsNamed("notification_scheduled").size(), 6u) << "every change still traced";
}

TEST_F(StandInsTest, ADamagedNotificationsFileIsReportedNamingItsPlace) {
    const auto file = dataDir_ / "local_notifications.json";
    // Deep nesting must end in a reported error and not exhaust the stack, and 1e400 lies beyond
    // the range of a double, about 1.8e308. Both texts are a single line, hence ":1:" in the
    // message.
    for (const std::string& text : {std::string(200000, '['), std::string("[{\"fireAt\": 1e400}]")}) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the list is read again.
        std::ofstream(file, std::ios::trunc) << text;
        LocalNotifications::Reset();
        EXPECT_TRUE(LocalNotifications::Scheduled().empty());
        EXPECT_TRUE(LoggedErrorContaining(file.string() + ":1:")) << text.substr(0, 20);
    }
}

TEST_F(StandInsTest, EveryVibrationReachesTheTrace) {
    Vibrator::Vibrate(5, "ImpactMedium");
    Vibrator::VibratePattern({0, 5, 100, 5}, -1, "NotificationSuccess");
    const auto events = Trace::EventsNamed("haptic");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("ms"), 5);
    EXPECT_EQ(events[1].at("pattern"), (std::vector<int>{0, 5, 100, 5}));
    EXPECT_EQ(Vibrator::History().size(), 2u);
}

TEST_F(StandInsTest, TheStandInsRememberOnlyTheirMostRecentCalls) {
    AttributionBackend::Start({});
    for (int i = 0; i < 1200; ++i) {
        Vibrator::Vibrate(i);
        AttributionBackend::TrackEvent({"level_" + std::to_string(i), {}});
    }
    ASSERT_EQ(Vibrator::History().size(), Vibrator::HistoryLimit);
    // After 1200 calls numbered from 0 the oldest one kept is 200, so 1000 remain, 200 to 1199. A
    // single vibration is stored as a pattern of one entry.
    EXPECT_EQ(Vibrator::History().front().pattern, std::vector<int>{200});
    EXPECT_EQ(Vibrator::History().back().pattern, std::vector<int>{1199});
    ASSERT_EQ(AttributionBackend::TrackedEvents().size(), AttributionBackend::TrackedLimit);
    EXPECT_EQ(AttributionBackend::TrackedEvents().back().token, "level_1199");
}

} // namespace
} // namespace Engine
