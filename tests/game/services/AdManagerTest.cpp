#include "ServicesFixture.h"

#include "engine/sdk/AdsMediation.h"

#include <gtest/gtest.h>

namespace Velmora::Testing {
namespace {

class AdManagerTest : public ServicesTest {};

TEST_F(AdManagerTest, TheInterstitialCallbackRunsExactlyOnceInEveryCase) {
    struct Case {
        const char* name;
        bool enableAds, ready, adsInitialised;
        const char* result;
        bool atOnce;
    };
    const Case cases[] = {
        {"shown", true, true, true, "shown", false},
        {"no fill", true, false, true, "not_ready", true},
        {"ads layer not ready yet", true, true, false, "not_ready", true},
        {"ads disabled", false, true, true, "disabled", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        UseProfile({{"interstitial_ready", c.ready}});
        SaveData::SetEnableAds(c.enableAds);
        SaveData::SetLevel(7);
        StartUp();
        if (c.adsInitialised) {
            StepSeconds(1.0);
        }
        int calls = 0;
        AdManager::ShowInterstitial([&] { ++calls; });
        EXPECT_EQ(calls, c.atOnce ? 1 : 0);
        StepSeconds(Engine::AdsMediation::AdSeconds + 1.0);
        EXPECT_EQ(calls, 1);

        const auto events = Events("ad");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].at("kind"), "interstitial");
        EXPECT_EQ(events[0].at("placement"), "");
        EXPECT_EQ(events[0].at("level"), 7);
        EXPECT_EQ(events[0].at("result"), c.result);
    }
}

TEST_F(AdManagerTest, AShownInterstitialClosesAfterItsPlayTimeAndBlocksASecond) {
    StartUp();
    StepSeconds(1.0);
    int first = 0;
    int second = 0;
    AdManager::ShowInterstitial([&] { ++first; });
    AdManager::ShowInterstitial([&] { ++second; });
    EXPECT_EQ(second, 1) << "one full-screen ad at a time";
    StepSeconds(Engine::AdsMediation::AdSeconds - 0.1);
    EXPECT_EQ(first, 0);
    StepSeconds(0.2);
    EXPECT_EQ(first, 1);
    AdManager::ShowInterstitial({}); // an empty callback is allowed
    StepSeconds(Engine::AdsMediation::AdSeconds + 0.1);
    EXPECT_EQ(Events("ad").back().at("result"), "shown");
}

TEST_F(AdManagerTest, TheBannerFollowsTheAdsSwitch) {
    for (bool enableAds : {true, false}) {
        SCOPED_TRACE(enableAds);
        Restart();
        SaveData::SetEnableAds(enableAds);
        StartUp();
        EXPECT_FALSE(Engine::AdsMediation::IsBannerShown());
        StepSeconds(1.0);
        EXPECT_EQ(Engine::AdsMediation::IsBannerShown(), enableAds);
    }
}

} // namespace
} // namespace Velmora::Testing
