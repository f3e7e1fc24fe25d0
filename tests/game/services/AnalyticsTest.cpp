/*
 * Follows analytics events from AnalyticsManager into the trace and on to two SDK wrappers. The
 * "ua" stream goes to attribution and the "standard" stream to app events. Each wrapper queues its
 * events until it is initialised, then runs the callbacks waiting for readiness and delivers the
 * queue in order. Whether an event is logged before or after the step that brings readiness
 * therefore decides if it is queued or passed straight on.
 */
#include "ServicesFixture.h"

#include "engine/platform/Log.h"
#include "engine/sdk/AppEventsBackend.h"
#include "engine/sdk/AttributionBackend.h"
#include "engine/sdk/ServicesKit.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ThirdPartySdkSettings.h"

#include <gtest/gtest.h>

namespace Velmora::Testing {
namespace {

using Orrisk::Sdks::AppEventsSdk;
using Orrisk::Sdks::AttributionSdk;

class AnalyticsTest : public ServicesTest {};

TEST_F(AnalyticsTest, LevelEventsReachTheTraceWithNamesAndParams) {
    struct Case {
        const char* level;
    };
    for (const Case& c : {Case{"1"}, Case{"12"}}) {
        SCOPED_TRACE(c.level);
        Engine::Trace::ClearEvents();
        AnalyticsManager::LogStartLevel(c.level);
        AnalyticsManager::LogAchieveLevel(c.level);
        const auto events = Events("analytics");
        // Starting a level logs two events, one for each stream, and completing it logs one, which
        // makes three.
        ASSERT_EQ(events.size(), 3u);
        // The JSON library reads a list of name and value pairs as an object, so this is {"level":
        // "1"} with the level kept as text.
        const nlohmann::json levelParams = {{"level", c.level}};
        EXPECT_EQ(events[0].at("name"), "level_started");
        EXPECT_EQ(events[0].at("params"), levelParams);
        EXPECT_EQ(events[0].at("stream"), "standard");
        // The user-acquisition event carries the level in its name, level_started_12 for example,
        // and so has no parameters.
        EXPECT_EQ(events[1].at("name"), std::string("level_started_") + c.level);
        EXPECT_TRUE(events[1].at("params").is_null());
        EXPECT_EQ(events[1].at("stream"), "ua");
        EXPECT_EQ(events[2].at("name"), "level_complete");
        EXPECT_EQ(events[2].at("params"), levelParams);
        EXPECT_EQ(events[2].at("stream"), "standard");
    }
}

TEST_F(AnalyticsTest, EventsBeforeReadinessAreDeliveredOnceInOrderAfterTheReadinessCallbacks) {
    StartUp();
    AnalyticsManager::LogStartLevel("1");
    AnalyticsManager::LogStartLevel("2");
    // Two level starts put two events into each queue, because each start feeds both streams.
    EXPECT_EQ(AttributionSdk::QueuedEventCount(), 2u);
    EXPECT_EQ(AppEventsSdk::QueuedEventCount(), 2u);

    std::vector<std::size_t> seenByCallbacks;
    // Each callback notes how many events had been delivered when it ran. Zero in both means that
    // the callbacks came before the queues were emptied.
    AttributionSdk::WhenInitialized([&] { seenByCallbacks.push_back(Events("attribution_event").size()); });
    AppEventsSdk::WhenInitialized([&] { seenByCallbacks.push_back(Events("app_event").size()); });
    StepSeconds(1.0);
    EXPECT_EQ(seenByCallbacks, (std::vector<std::size_t>{0, 0}));

    // Attribution hears the user-acquisition stream, app events the general one.
    EXPECT_EQ(EventNames("attribution_event"),
              (std::vector<std::string>{"level_started_1", "level_started_2"}));
    EXPECT_EQ(EventNames("app_event"), (std::vector<std::string>{"level_started", "level_started"}));
    EXPECT_EQ(Events("app_event")[1].at("params"), (nlohmann::json{{"level", "2"}}));
    EXPECT_EQ(AttributionSdk::QueuedEventCount(), 0u);
    EXPECT_EQ(AppEventsSdk::QueuedEventCount(), 0u);
    // Activation is reported once, however many events were waiting.
    EXPECT_EQ(Events("app_activated").size(), 1u);

    // From now on events pass straight through.
    AnalyticsManager::LogStartLevel("3");
    // There is no step between logging and checking, so after readiness delivery happens within
    // the call.
    EXPECT_EQ(EventNames("attribution_event").back(), "level_started_3");
    EXPECT_EQ(Events("app_event").size(), 3u);
}

TEST_F(AnalyticsTest, WhenInitializedAfterReadinessRunsAtOnceAndIgnoresNoAction) {
    StartUp();
    StepSeconds(1.0);
    ASSERT_TRUE(AttributionSdk::IsInitialized());
    bool ran = false;
    AttributionSdk::WhenInitialized([&] { ran = true; });
    EXPECT_TRUE(ran);
    // An empty function is accepted and skipped; calling it would throw.
    AttributionSdk::WhenInitialized({});
    AppEventsSdk::WhenInitialized(nullptr);
}

TEST_F(AnalyticsTest, WrappersHookedAfterTheKitsNoticeStillInitialise) {
    // Starts the kit alone instead of using StartUp, so its readiness notice has gone by before
    // either wrapper begins to listen.
    Engine::ServicesKit::Start();
    StepSeconds(1.0);
    ASSERT_TRUE(Engine::ServicesKit::IsInitialized());
    AttributionSdk::Initialize();
    AppEventsSdk::Initialize();
    EXPECT_TRUE(AttributionSdk::IsInitialized());
    // Attribution is ready as soon as Initialize returns here, while app events are checked after
    // one more step.
    Step();
    EXPECT_TRUE(AppEventsSdk::IsInitialized());
    AnalyticsManager::LogStartLevel("8");
    EXPECT_EQ(EventNames("attribution_event"), (std::vector<std::string>{"level_started_8"}));
    EXPECT_EQ(EventNames("app_event"), (std::vector<std::string>{"level_started"}));
}

TEST_F(AnalyticsTest, AttributionCallbackParametersAreTextInTheMapsOrder) {
    StartUp();
    StepSeconds(1.0);
    // A number, a text and a truth value go in; the backend gets texts only, so 3 becomes "3" and
    // true becomes "true".
    Engine::ServicesKit::LogUserAcquisitionEvent("purchase", {{"count", 3}, {"item", "sofa"}, {"ok", true}});
    const auto& tracked = Engine::AttributionBackend::TrackedEvents();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].token, "purchase");
    using Params = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(tracked[0].callbackParameters, (Params{{"count", "3"}, {"item", "sofa"}, {"ok", "true"}}));
}

TEST_F(AnalyticsTest, TheAppTokenIsUsedButNeverLoggedOrTraced) {
    std::vector<std::string> lines;
    // The sink is added before StartUp to catch the lines written while starting. It writes into a
    // local list, so it is removed before that list goes out of scope.
    const int sink =
        Engine::Log::AddSink([&](Engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    StartUp();
    StepSeconds(1.0);
    AnalyticsManager::LogStartLevel("4");
    Engine::Log::RemoveSink(sink);

    const auto& settings = Orrisk::Sdks::ThirdPartySdkSettings::Instance().attribution;
    // An empty token would be found at position 0 of any text and make the searches below
    // meaningless.
    ASSERT_FALSE(settings.AppToken().empty());
    EXPECT_EQ(settings.AppToken(), settings.androidAppToken);
    EXPECT_TRUE(Engine::AttributionBackend::HasAppToken());
    EXPECT_EQ(Engine::AttributionBackend::CurrentEnvironment(),
              Engine::AttributionBackend::Environment::Production);
    EXPECT_TRUE(Engine::AttributionBackend::SendsInBackground());
    const auto started = Events("attribution_started");
    ASSERT_EQ(started.size(), 1u);
    // The start event still has the field, but filled with the mask in place of the token.
    EXPECT_EQ(started[0].at("app_token"), Engine::AttributionBackend::TokenMask);

    // Both platforms' tokens are searched for, not only the one in use, in whole trace events and
    // in the log lines.
    for (const std::string& token : {settings.androidAppToken, settings.iosAppToken}) {
        for (const auto& event : Engine::Trace::Events()) {
            EXPECT_EQ(event.dump().find(token), std::string::npos) << event.dump();
        }
        for (const auto& line : lines) {
            EXPECT_EQ(line.find(token), std::string::npos) << line;
        }
    }
}

TEST_F(AnalyticsTest, AFailedAppEventsInitialisationKeepsItsEventsQueued) {
    // Has to be set before StartUp, which begins the initialisation.
    Engine::AppEventsBackend::SetInitFails(true);
    StartUp();
    AnalyticsManager::LogAchieveLevel("5");
    StepSeconds(1.0);
    AnalyticsManager::LogAchieveLevel("6");
    EXPECT_FALSE(AppEventsSdk::IsInitialized());
    // One event was logged before the failure and one after it; neither is dropped or sent.
    EXPECT_EQ(AppEventsSdk::QueuedEventCount(), 2u);
    EXPECT_TRUE(Events("app_event").empty());
    EXPECT_TRUE(LoggedErrorContaining("AppEventsSdk failed to initialize"));
    EXPECT_TRUE(AttributionSdk::IsInitialized()) << "the other wrapper is not held up";
}

} // namespace
} // namespace Velmora::Testing
