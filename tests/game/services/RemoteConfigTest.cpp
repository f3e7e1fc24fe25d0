#include "ServicesFixture.h"

#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ServicesKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Velmora::Testing {
namespace {

using Orrisk::Sdks::AppEventsSdk;
using Orrisk::Sdks::AttributionSdk;

class RemoteConfigTest : public ServicesTest {};

// The frame (counted from 1 after start-up) on which a condition first holds.
struct Firsts {
    std::optional<int> kit, attribution, appEvents, loaded;
};

Firsts RunFrames(int frames, const std::function<void()>& step) {
    Firsts firsts;
    auto mark = [](std::optional<int>& slot, bool now, int frame) {
        if (now && !slot) {
            slot = frame;
        }
    };
    for (int frame = 1; frame <= frames; ++frame) {
        step();
        mark(firsts.kit, Engine::ServicesKit::IsInitialized(), frame);
        mark(firsts.attribution, AttributionSdk::IsInitialized(), frame);
        mark(firsts.appEvents, AppEventsSdk::IsInitialized(), frame);
        mark(firsts.loaded, RemoteConfigManager::IsLoaded(), frame);
    }
    return firsts;
}

TEST_F(RemoteConfigTest, InitialisationFollowsTheProfileDelays) {
    struct Case {
        double servicesDelay, adsDelay;
        int kitFrame, loadedFrame;
    };
    // At 60 frames per second a delay of d seconds completes on frame 60 d (at least frame 1).
    const Case cases[] = {
        {0.5, 1.0, 30, 60},
        {0.0, 0.0, 1, 1},
        {2.0, 0.25, 120, 15}, // the ads layer may be ready before the kit
        {1.0, 1.0, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "services " << c.servicesDelay << " ads " << c.adsDelay);
        Restart();
        UseProfile({{"services_init_delay", c.servicesDelay}, {"ads_init_delay", c.adsDelay}});
        StartUp();
        EXPECT_FALSE(RemoteConfigManager::IsLoaded());
        Firsts firsts = RunFrames(150, [this] { Step(); });
        EXPECT_EQ(firsts.kit, c.kitFrame);
        // The attribution wrapper is ready inside the kit's notice; the app-events back end
        // completes its own initialisation one tick later.
        EXPECT_EQ(firsts.attribution, c.kitFrame);
        EXPECT_EQ(firsts.appEvents, c.kitFrame + 1);
        EXPECT_EQ(firsts.loaded, c.loadedFrame);
    }
}

TEST_F(RemoteConfigTest, RemoteValuesFillTheRecordButNotTheGamesTuning) {
    struct Case {
        const char* value;
        int levelMaster;    // record field for "level_master"
        float beeForkSpeed; // record field for "bee_fork_speed"
    };
    const Case cases[] = {
        {"3", 3, 3.0f}, {"0.9", 0, 0.9f}, {"", 0, 0.5f}, {"abc", 0, 0.5f}, {"7x", 0, 0.5f}, {"-2", -2, -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Restart();
        Engine::AdsMediation::SetRemoteVariables({{"level_master", c.value},
                                                  {"bee_fork_speed", c.value},
                                                  {"rating_dialog_level", "9"},
                                                  {"interstitial_before_result", "0"}});
        RemoteConfigManager::Initialize();
        EXPECT_EQ(RemoteConfigManager::Data().level_master, 0) << "filled before the ads layer was ready";
        StepSeconds(1.0);
        ASSERT_TRUE(RemoteConfigManager::IsLoaded());
        const RemoteConfigData& data = RemoteConfigManager::Data();
        EXPECT_EQ(data.level_master, c.levelMaster);
        EXPECT_FLOAT_EQ(data.bee_fork_speed, c.beeForkSpeed);
        EXPECT_EQ(data.rating_dialog_level, 9);
        EXPECT_EQ(data.interstitial_before_result, 0);
        EXPECT_EQ(data.find_test, 0) << "a key the service lacks keeps its default";
        // What the game reads stays fixed whatever the service sends.
        EXPECT_EQ(RemoteConfigManager::level_master(), 0);
        EXPECT_FLOAT_EQ(RemoteConfigManager::bee_fork_speed(), 0.7f);
        EXPECT_EQ(RemoteConfigManager::rating_dialog_level(), 4);
        EXPECT_EQ(RemoteConfigManager::interstitial_before_result(), 1);
    }
}

TEST_F(RemoteConfigTest, FillsOnceWhenTheAdsLayerIsReady) {
    RemoteConfigManager::Initialize();
    RemoteConfigManager::Initialize(); // a second call registers nothing more
    StepSeconds(1.0);
    ASSERT_TRUE(RemoteConfigManager::IsLoaded());
    Engine::AdsMediation::SetRemoteVariables({{"skin_master", "5"}});
    StepSeconds(1.0);
    EXPECT_EQ(RemoteConfigManager::Data().skin_master, 0) << "values arriving later are not read";
}

} // namespace
} // namespace Velmora::Testing
