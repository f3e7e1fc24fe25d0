/*
 * Checks how AdManager shows interstitials, rewarded videos, the banner and the cross-promotion
 * block through the ads layer, and what it traces for them. Tests that play an ad start the
 * services, usually step a second so that the ads layer becomes ready, ask for the ad and then
 * step past its play time. A full-screen ad answers through its callback, at once if it cannot be
 * shown and otherwise when it closes. The saved ads switch stops everything except rewarded
 * videos.
 */
#include "ServicesFixture.h"

#include "engine/platform/Screen.h"
#include "engine/sdk/AdsMediation.h"
#include "game/flow/LevelMasterPack.h"

#include <gtest/gtest.h>

namespace Velmora::Testing {
namespace {

// The tests here read the trace by kind, so that a banner's event does not upset the count of
// interstitial or rewarded ones.
class AdManagerTest : public ServicesTest {
protected:
    // The "ad" trace events of one kind (the banner writes its own beside the interstitials).
    [[nodiscard]] static std::vector<nlohmann::json> AdEvents(std::string_view kind) {
        std::vector<nlohmann::json> out;
        for (auto& e : Events("ad")) {
            if (e.at("kind") == kind) {
                out.push_back(e);
            }
        }
        return out;
    }
};

// The game waits on this callback, so it must come whether or not an ad appears: later for a shown
// ad, before ShowInterstitial returns for the others.
TEST_F(AdManagerTest, TheInterstitialCallbackRunsExactlyOnceInEveryCase) {
    struct Case {
        const char* name;
        bool enableAds, ready, adsInitialised;
        const char* result;
        bool atOnce;
    };
    // The third row has an ad available but skips the one-second step, so it is refused only
    // because the ads layer has not finished starting.
    const Case cases[] = {
        {"shown", true, true, true, "shown", false},
        {"no fill", true, false, true, "not_ready", true},
        {"ads layer not ready yet", true, true, false, "not_ready", true},
        {"ads disabled", false, true, true, "disabled", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile and the save are set after the restart and before StartUp, so each row
        // starts from its own settings.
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
        // All rows wait out the play time, also those answered at once, because a second call
        // would only show up here.
        StepSeconds(Engine::AdsMediation::AdSeconds + 1.0);
        EXPECT_EQ(calls, 1);

        const auto events = AdEvents("interstitial");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].at("kind"), "interstitial");
        EXPECT_EQ(events[0].at("placement"), "");
        // An interstitial reports the saved level itself, 7, and an empty placement.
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
    // The second request is turned down while the first ad plays, and its callback runs at once so
    // that its caller is not left waiting.
    EXPECT_EQ(second, 1) << "one full-screen ad at a time";
    // The two steps bracket the closing time: 0.1 s before AdSeconds nothing has run, and 0.1 s
    // after it the callback has run once.
    StepSeconds(Engine::AdsMediation::AdSeconds - 0.1);
    EXPECT_EQ(first, 0);
    StepSeconds(0.2);
    EXPECT_EQ(first, 1);
    AdManager::ShowInterstitial({}); // an empty callback is allowed
    StepSeconds(Engine::AdsMediation::AdSeconds + 0.1);
    // The last result is "shown", not "not_ready", which proves that the closed ad has freed the
    // place for a new one.
    EXPECT_EQ(AdEvents("interstitial").back().at("result"), "shown");
}

TEST_F(AdManagerTest, TheBannerFollowsTheAdsSwitch) {
    for (bool enableAds : {true, false}) {
        SCOPED_TRACE(enableAds);
        Restart();
        SaveData::SetEnableAds(enableAds);
        StartUp();
        // Even with ads on, the banner waits for the ads layer, which needs the step below.
        EXPECT_FALSE(Engine::AdsMediation::IsBannerShown());
        StepSeconds(1.0);
        EXPECT_EQ(Engine::AdsMediation::IsBannerShown(), enableAds);
    }
}

} // namespace
} // namespace Velmora::Testing

namespace Velmora::Testing {
namespace {

using Game::LevelMasterPack;

// A level table of `levels` levels in one date.
void UseLevelTable(int levels) {
    // Builds one master with one date whose levels are numbered from 1, then moves the pack into
    // the shared instance. The tests here depend on how many levels there are, not on their name.
    LevelMasterPack pack;
    auto& date = pack.masters.emplace_back().dates.emplace_back();
    for (int i = 1; i <= levels; ++i) {
        date.levels.push_back({"Kiss", i});
    }
    LevelMasterPack::SetInstance(std::move(pack));
}

TEST_F(AdManagerTest, EveryPlacementSendsItsNameAndItsLevel) {
    using Show = void (*)(AdManager::RewardedCallback);
    // clearedLevel marks the placements that report the level just finished instead of the saved
    // one, which has already moved on: with 5 saved they send 4.
    struct Case {
        Show show;
        const char* placement;
        bool clearedLevel;
    };
    const Case cases[] = {
        {&AdManager::ShowRewardedAd_AdditionalReward, "additional_reward", true},
        {&AdManager::ShowRewardedAd_GiftFromHer, "gift_from_her", true},
        {&AdManager::ShowRewardedAd_FakeReward, "fake_reward", true},
        {&AdManager::ShowRewardedAd_GameClearReward, "game_clear_reward", true},
        {&AdManager::ShowRewardedAd_BonusLevelReward, "bonus_level_reward", false},
        {&AdManager::ShowRewardedAd_FurnitureInShop, "furniture_in_shop", false},
        {&AdManager::ShowRewardedAd_MaleSkinInSkinScreen, "male_skin_in_skin_screen", false},
        {&AdManager::ShowRewardedAd_FemaleSkinInSkinScreen, "female_skin_in_skin_screen", false},
        {&AdManager::ShowRewardedAd_RelationReward, "relation_reward", false},
        {&AdManager::ShowRewardedAd_PickFlower, "pick_flower", false},
        {&AdManager::ShowRewardedAd_Shopping, "shopping", false},
    };
    UseLevelTable(7);
    SaveData::SetLevel(5);
    StartUp();
    StepSeconds(1.0);
    // The services are not restarted between rows, so each video has to play out before the next
    // is asked for; the step past AdSeconds sees to that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        Engine::Trace::ClearEvents();
        // A list records both the answer and how often it came, so {true} means one call with a
        // reward.
        std::vector<bool> results;
        c.show([&](bool rewarded) { results.push_back(rewarded); });
        // Stops the test before the next line reads through an empty optional.
        ASSERT_TRUE(Engine::AdsMediation::CurrentAd().has_value());
        EXPECT_EQ(Engine::AdsMediation::CurrentAd()->placement, c.placement);
        StepSeconds(Engine::AdsMediation::AdSeconds + 0.1);
        EXPECT_EQ(results, std::vector<bool>{true});
        const auto events = AdEvents("rewarded");
        // A watched video leaves two events, one when it opens and one with its outcome, both with
        // the same placement and level.
        ASSERT_EQ(events.size(), 2u);
        for (const auto& e : events) {
            EXPECT_EQ(e.at("placement"), c.placement);
            EXPECT_EQ(e.at("level"), c.clearedLevel ? 4 : 5);
        }
        EXPECT_EQ(events[0].at("result"), "shown");
        EXPECT_EQ(events[1].at("result"), "rewarded");
    }
}

TEST_F(AdManagerTest, TheClearedLevelWrapsToTheTableSize) {
    UseLevelTable(7);
    // The cleared level is one below the saved one: 5 gives 4 and 2 gives 1. From 1 there is no
    // level 0 to go back to, so it wraps to the table's last level, 7.
    for (auto [level, cleared] : {std::pair{5, 4}, std::pair{2, 1}, std::pair{1, 7}}) {
        SaveData::SetLevel(level);
        EXPECT_EQ(AdManager::GetClearLevel(), cleared) << "level " << level;
    }
}

TEST_F(AdManagerTest, ARewardCountsOnlyWhenItsNoticeComesBeforeTheVideoCloses) {
    struct Case {
        const char* name;
        bool ready, watched, anotherAdPlaying;
        std::vector<bool> results; // after the play time
        bool atOnce;
        std::vector<std::string> trace;
    };
    // A refused request answers false at once and traces one event. A video that opens answers
    // only when it ends, and its second event tells whether the reward was earned.
    const Case cases[] = {
        {"watched to the end", true, true, false, {true}, false, {"shown", "rewarded"}},
        {"closed before the reward", true, false, false, {false}, false, {"shown", "not_rewarded"}},
        {"another ad playing", true, true, true, {false}, true, {"not_ready"}},
        {"no video ready", false, true, false, {false}, true, {"not_ready"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        UseProfile({{"rewarded_ready", c.ready}, {"rewarded_watched", c.watched}});
        StartUp();
        StepSeconds(1.0);
        if (c.anotherAdPlaying) {
            // The interstitial takes the one full-screen place, so the rewarded request below is
            // refused although a video is ready.
            AdManager::ShowInterstitial({});
        }
        Engine::Trace::ClearEvents();
        std::vector<bool> results;
        AdManager::ShowRewardedAd(3, "shopping", [&](bool rewarded) { results.push_back(rewarded); });
        EXPECT_EQ(results.size(), c.atOnce ? 1u : 0u);
        // In the row with the other ad this also lets the interstitial close, which must not bring
        // a second answer.
        StepSeconds(Engine::AdsMediation::AdSeconds + 0.1);
        EXPECT_EQ(results, c.results);
        std::vector<std::string> trace;
        for (const auto& e : AdEvents("rewarded")) {
            trace.push_back(e.at("result"));
        }
        EXPECT_EQ(trace, c.trace);
    }
}

TEST_F(AdManagerTest, WithAdsOffOnlyRewardedVideosRemain) {
    StartUp();
    StepSeconds(1.0);
    AdManager::ShowCrossPromo();
    // Both must be up first, or the checks after DisableAds would pass without it taking anything
    // down.
    ASSERT_TRUE(Engine::AdsMediation::IsBannerShown());
    ASSERT_TRUE(AdManager::IsCrossPromoActive());

    // Does two things at once: saves the switch as off and removes the banner and the block
    // already on the screen.
    AdManager::DisableAds();
    EXPECT_FALSE(SaveData::EnableAds());
    EXPECT_FALSE(Engine::AdsMediation::IsBannerShown());
    EXPECT_FALSE(AdManager::IsCrossPromoActive());
    EXPECT_FALSE(Engine::AdsMediation::CrossPromoShown().has_value());

    Engine::Trace::ClearEvents();
    int closed = 0;
    AdManager::ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1) << "before returning";
    // Later requests must be refused as well, and each leaves a "disabled" event that the list at
    // the end expects.
    AdManager::ShowBanner();
    AdManager::ShowCrossPromo();
    EXPECT_FALSE(Engine::AdsMediation::IsBannerShown());
    EXPECT_FALSE(AdManager::IsCrossPromoActive());
    bool rewarded = false;
    // A video the player asks for still plays and pays out with ads off.
    AdManager::ShowRewardedAd_Shopping([&](bool r) { rewarded = r; });
    StepSeconds(Engine::AdsMediation::AdSeconds + 0.1);
    EXPECT_TRUE(rewarded);

    std::vector<std::string> trace;
    for (const auto& e : Events("ad")) {
        trace.push_back(e.at("kind").get<std::string>() + " " + e.at("result").get<std::string>());
    }
    // All kinds are read together here, so the list also fixes the order of the events across
    // them.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"interstitial disabled", "banner disabled", "cross_promo disabled",
                                        "rewarded shown", "rewarded rewarded"}));
}

TEST_F(AdManagerTest, TheCrossPromotionBlockIsPlacedByTheScreensShape) {
    struct Case {
        float width, height, safeAreaY;
        float vertical, blockWidth;
    };
    // Values are percentages of the screen. At 1080 wide, 270 px is 25 %; at 1536 it is 270 / 1536
    // * 100, about 17.58 %. A safe area of 117 px on a height of 2340 is 5 %, which takes the
    // vertical place from 38 to 33.
    const Case cases[] = {
        {1080, 1920, 0, 38.0f, 25.0f},                     // exactly 16:9
        {1080, 2340, 0, 38.0f, 25.0f},                     // taller
        {1536, 2048, 0, 38.0f, 270.0f / 1536.0f * 100.0f}, // 4:3 tablet: 270 px (~17.58 %)
        {1080, 2340, 117, 33.0f, 25.0f},                   // safe area 5 % up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " safe " << c.safeAreaY);
        const auto p = AdManager::ComputeCrossPromoPlacement(c.width, c.height, c.safeAreaY);
        EXPECT_FLOAT_EQ(p.horizontal, 2.0f);
        EXPECT_NEAR(p.vertical, c.vertical, 1e-4);
        EXPECT_NEAR(p.width, c.blockWidth, 1e-4);
        // The block is always 5 points higher than it is wide, in numbers of percent: 25 gives 30.
        EXPECT_NEAR(p.height, c.blockWidth + 5.0f, 1e-4);
        EXPECT_FLOAT_EQ(p.rotation, 0.0f);
    }
    EXPECT_NEAR(AdManager::ComputeCrossPromoPlacement(1536, 2048, 0).width, 17.58f, 0.01f);

    // Showing uses the current screen and safe area.
    Engine::Screen::SetSize(1536, 2048);
    AdManager::ShowCrossPromo();
    EXPECT_TRUE(AdManager::IsCrossPromoActive());
    ASSERT_TRUE(Engine::AdsMediation::CrossPromoShown().has_value()) << "the ads layer shows the block";
    EXPECT_NEAR(Engine::AdsMediation::CrossPromoShown()->width, 17.578f, 0.01f);
    // The same rule seen in the ads layer: 17.578 + 5 = 22.578.
    EXPECT_NEAR(Engine::AdsMediation::CrossPromoShown()->height, 22.578f, 0.01f);
    AdManager::HideCrossPromo();
    EXPECT_FALSE(AdManager::IsCrossPromoActive());
    EXPECT_FALSE(Engine::AdsMediation::CrossPromoShown().has_value());
}

} // namespace
} // namespace Velmora::Testing
