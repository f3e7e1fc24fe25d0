#include "game/flow/GameManager.h"

#include "tests/support/GameTest.h"

#include "content/scenes/Introduction.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/time/Time.h"
#include "game/flow/SceneManager.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"
#include "game/progression/RelationMaster.h"
#include "game/services/RatingDialogController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Velmora::Game {
namespace {

using ::testing::ElementsAre;
using Testing::TestGameScene;

// Game time of the first load of `scene` in the trace; -1 when it never loaded.
double LoadTime(const std::string& scene) {
    for (const auto& e : Engine::Trace::EventsNamed("scene_loaded")) {
        if (e.at("scene") == scene) {
            return e.at("t").get<double>();
        }
    }
    return -1;
}

constexpr std::int64_t FirstFrameTicks = 639079488000000000 + 10'000'000 / 60;

class GameManagerTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Ten stages with plain names; no fake rewards unless a test sets some.
        Relation::RelationMaster relations;
        for (int i = 1; i <= 10; ++i) {
            relations.relations.push_back({"Stage" + std::to_string(i), "Drama"});
        }
        Relation::RelationMaster::SetInstance(relations);
        Scenes::FakeReward::FakeRewardMasterPack::SetInstance({{{}}});
        for (const char* scene : {"Kiss", "Pin", "Talk", "Find", "Taxi", "Gift", "Relation", "FakeReward"}) {
            RegisterTestScene(scene);
        }
    }

    // Boots on a save that has seen the introduction and taps the room to play.
    void BootIntoLevel() {
        SaveData::SetFirstLaunch(1);
        Boot();
        StepUntilScene("Room");
        Tap({540.0f, 960.0f}); // the room's tap to play is a pointer click: down, then up
        EXPECT_NE(ActiveScene(), "Room") << "the tap started the level";
    }

    // Clears the level on screen: result screen now, the player leaves it a second later.
    void ClearAndLeave() {
        TestGameScene* scene = GameScene();
        ASSERT_NE(scene, nullptr);
        scene->Clear();
        StepSeconds(1);
        scene->Finish(true);
        Step();
    }
    void LoseAndLeave() {
        TestGameScene* scene = GameScene();
        ASSERT_NE(scene, nullptr);
        scene->GameOver();
        StepSeconds(1);
        scene->Finish(false);
        Step();
    }
};

TEST_F(GameManagerTest, FirstLaunchStampsTheTimePlaysTheIntroductionThenLevelOne) {
    UseLevels({{{"Pin", 3}, {"Kiss", 1}}});
    Boot();
    ASSERT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    StepUntilScene("Introduction");
    // 2026-03-01T08:00:00Z in 100 ns ticks since 0001-01-01, plus the first frame: the loading
    // scene starts one frame after it loaded.
    EXPECT_EQ(SaveData::FirstLaunch(), FirstFrameTicks);
    const double introStart = Engine::Time::GameTime();

    StepUntilScene("Pin", Content::Scenes::IntroductionLength + 1);
    EXPECT_NEAR(Engine::Time::GameTime() - introStart, Content::Scenes::IntroductionLength, 0.05);
    EXPECT_THAT(GameScene()->initStages, ElementsAre(3));
    EXPECT_EQ(SaveData::StartLevel(), 1);
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("level_started 1", "level_started_1"));
    EXPECT_THAT(LoadedScenes(), ElementsAre("Loading", "Introduction", "Pin"));
    EXPECT_EQ(Velmora::SceneManager::PrevSceneName(), "Introduction");
}

TEST_F(GameManagerTest, OnlyAFreshSaveCountsAsAFirstLaunch) {
    struct Case {
        int startLevel;
        std::int64_t firstLaunch;
        const char* next;
        std::int64_t firstLaunchAfter;
    };
    const Case cases[] = {
        {0, 0, "Introduction", FirstFrameTicks},
        {0, 42, "Room", 42},
        {3, 0, "Room", 0}, // a player with a start level is never stamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next + std::to_string(c.startLevel));
        NewGame();
        UseLevels({{{"Kiss", 1}}});
        SaveData::SetStartLevel(c.startLevel);
        SaveData::SetFirstLaunch(c.firstLaunch);
        Boot();
        StepUntilScene(c.next);
        EXPECT_EQ(SaveData::FirstLaunch(), c.firstLaunchAfter);
    }
}

TEST_F(GameManagerTest, LoadingLeavesWhenTheTuningLoadsOrAfterFiveSeconds) {
    struct Case {
        double adsInitDelay;
        double leavesAt;
    };
    const Case cases[] = {{0.5, 0.5}, {2.0, 2.0}, {4.9, 4.9}, {7.0, 5.0}, {60.0, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adsInitDelay);
        NewGame();
        UseLevels({{{"Kiss", 1}}});
        SetProfile({{"ads_init_delay", c.adsInitDelay}});
        SaveData::SetFirstLaunch(1);
        Boot();
        StepUntilScene("Room", 6);
        // The load happens at the end of the frame in which the wait ended.
        EXPECT_NEAR(LoadTime("Room"), c.leavesAt, 1.5 / 60);
    }
}

TEST_F(GameManagerTest, ClearRecordsOneFrameLaterAndWrapsAfterTheLastLevelWithoutSecondReports) {
    UseLevels({{{"Kiss", 1}, {"Pin", 2}}});
    SaveData::SetRelation(11); // past the last stage: the relation scene never interrupts
    BootIntoLevel();
    ASSERT_EQ(ActiveScene(), "Kiss");

    // Called between frames, the clear belongs to the next frame; it is recorded one later.
    GameScene()->Clear();
    Step();
    EXPECT_EQ(SaveData::Level(), 1) << "recorded in the frame of the clear";
    Step();
    EXPECT_EQ(SaveData::Level(), 2);
    EXPECT_EQ(SaveData::AchieveLevel(), 1);
    StepSeconds(1);
    GameScene()->Finish(true);
    Step();
    ASSERT_EQ(ActiveScene(), "Pin");
    EXPECT_THAT(GameScene()->initStages, ElementsAre(2));

    ClearAndLeave();
    EXPECT_EQ(SaveData::Level(), 1);
    EXPECT_EQ(SaveData::AchieveLevel(), 2);
    ASSERT_EQ(ActiveScene(), "Kiss");
    ClearAndLeave(); // level 1 again: nothing more is reported
    ASSERT_EQ(ActiveScene(), "Pin");
    EXPECT_EQ(SaveData::StartLevel(), 2);
    EXPECT_EQ(SaveData::AchieveLevel(), 2);
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("level_started 1", "level_started_1", "level_complete 1",
                                               "level_started 2", "level_started_2", "level_complete 2"));
}

TEST_F(GameManagerTest, GameOverReplaysTheSameLevelAndRecordsNothing) {
    UseLevels({{{"Kiss", 1}, {"Pin", 2}}});
    BootIntoLevel();
    LoseAndLeave();
    ASSERT_EQ(ActiveScene(), "Kiss");
    EXPECT_EQ(Velmora::SceneManager::PrevSceneName(), "Kiss");
    // A clear after the game over of the same play does not count either.
    GameScene()->GameOver();
    GameScene()->Clear();
    Step(2);
    EXPECT_EQ(SaveData::Level(), 1);
    EXPECT_EQ(SaveData::AchieveLevel(), 0);
    EXPECT_EQ(SaveData::StartLevel(), 1);
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("level_started 1", "level_started_1"));
}

TEST_F(GameManagerTest, FollowUpSceneAfterAFinishedLevel) {
    struct Case {
        const char* name;
        float giftGauge;
        float relationGauge; // before the clear; the first date has 2 levels, so +0.5
        bool fakeRewardForPin;
        bool cleared;
        const char* next;
    };
    const Case cases[] = {
        {"plain clear", 0.0f, 0.0f, false, true, "Pin"},
        {"full gift gauge", 1.0f, 0.5f, true, true, "Gift"},
        {"full gift gauge, game over", 1.0f, 0.0f, false, false, "Kiss"},
        {"relation stage up", 0.0f, 0.5f, true, true, "Relation"},
        {"fake reward due", 0.0f, 0.0f, true, true, "FakeReward"},
        {"game over", 0.0f, 0.5f, true, false, "Kiss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        UseLevels({{{"Kiss", 1}, {"Pin", 1}}, {{"Talk", 1}}});
        Scenes::FakeReward::FakeRewardMasterPack pack{{{}}};
        if (c.fakeRewardForPin) {
            pack.masters[0].data.push_back({"Pin", "Model", "KEY", true}); // stage 1 is odd
        }
        Scenes::FakeReward::FakeRewardMasterPack::SetInstance(pack);
        SaveData::SetRelation(1);
        SaveData::SetRelationGauge(c.relationGauge);
        BootIntoLevel();
        ASSERT_EQ(ActiveScene(), "Kiss");
        SaveData::SetGiftGauge(c.giftGauge); // the result screen fills it; a full one at start-up is reset
        if (c.cleared) {
            ClearAndLeave();
        } else {
            LoseAndLeave();
        }
        EXPECT_EQ(ActiveScene(), c.next);
        for (const auto& ad : Engine::Trace::EventsNamed("ad")) {
            EXPECT_NE(ad.at("kind"), "interstitial") << "the interstitial comes before the result screen";
        }
    }
}

TEST_F(GameManagerTest, RatingDialogOpensAtTheTunedPositionOfEveryDateUntilReviewed) {
    UseLevels({{{"Kiss", 1}, {"Kiss", 2}, {"Kiss", 3}, {"Pin", 1}, {"Kiss", 4}},
               {{"Talk", 1}, {"Talk", 2}, {"Talk", 3}, {"Find", 2}}});
    std::vector<int> due;
    for (int level = 1; level <= 10; ++level) {
        SaveData::SetLevel(level);
        if (GameManager::IsRatingDialogLevel()) {
            due.push_back(level);
        }
    }
    EXPECT_THAT(due, ElementsAre(4, 9));

    SaveData::SetLevel(4);
    BootIntoLevel();
    ASSERT_EQ(ActiveScene(), "Pin");
    EXPECT_TRUE(RatingDialogController::IsActive());

    // The dialog outlives the scene; once answered (Yes sets the flag) it must not open again.
    RatingDialogController::Answer(true);
    EXPECT_TRUE(SaveData::HasReviewed());
    Engine::SceneManager::LoadScene("Pin");
    Step();
    EXPECT_FALSE(RatingDialogController::IsActive());
    EXPECT_FALSE(GameManager::IsRatingDialogLevel());
}

TEST_F(GameManagerTest, BonusLevels) {
    UseLevels({{{"Find", 1}, {"Find", 2}, {"Taxi", 1}, {"TaxiToPark", 4}, {"Kiss", 1}}});
    const bool expected[] = {false, true, true, true, false};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        SaveData::SetLevel(level);
        EXPECT_EQ(GameManager::IsBonusLevelNext(), expected[level - 1]);
    }
}

TEST_F(GameManagerTest, ASavedLevelBeyondTheTableStartsAgainAtOne) {
    UseLevels({{{"Kiss", 2}, {"Pin", 1}}});
    SaveData::SetLevel(9);
    EXPECT_EQ(GameManager::GetCurrentLevelData(), nullptr);
    GameManager::StartLevel();
    Step();
    EXPECT_EQ(ActiveScene(), "Kiss");
    EXPECT_EQ(SaveData::Level(), 1);
    EXPECT_EQ(GameManager::Stage(), 2);
}

} // namespace
} // namespace Velmora::Game
