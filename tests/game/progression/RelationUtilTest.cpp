/*
 * Checks how cleared levels turn into relationship stages. Each clear adds one step to the saved
 * gauge, and a filled gauge returns to 0 while the stage goes up by one. The relation scene is due
 * when that has just happened and the stage table still has a row for the new stage. Initialize
 * rebuilds stage and gauge from the saved level when no stage is stored. Level lists and stage
 * tables are small made-up ones, installed before the calls that read them.
 */
#include "game/progression/RelationUtil.h"

#include "tests/support/GameTest.h"

#include "engine/resources/ContentError.h"
#include "game/persistence/SaveData.h"
#include "game/progression/RelationMaster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Velmora::Relation {
namespace {

using Game::LevelData;
using ::testing::ElementsAre;

class RelationUtilTest : public Testing::GameTest {
protected:
    // Only the number of levels matters to the gauge, so every entry is the same.
    static std::vector<LevelData> Date(int size) {
        return std::vector<LevelData>(static_cast<std::size_t>(size), {"Kiss", 1});
    }
    // Names count from 1 to match stage numbers, so Stage2 is what a lookup of stage 2 returns.
    static RelationMaster Stages(int count) {
        RelationMaster master;
        for (int i = 0; i < count; ++i) {
            master.relations.push_back({"Stage" + std::to_string(i + 1), "Drama"});
        }
        return master;
    }
};

TEST_F(RelationUtilTest, FiveClearsOfAFiveLevelDateRaiseTheStageOnce) {
    UseLevels({Date(5), Date(8)});
    RelationMaster::SetInstance(Stages(5));
    SaveData::SetRelation(1);
    std::vector<float> gauges;
    std::vector<bool> full;
    std::vector<bool> sceneDue;
    for (int i = 0; i < 5; ++i) {
        RelationUtil::IncreaseRelationGauge();
        gauges.push_back(SaveData::RelationGauge());
        full.push_back(RelationUtil::IsRelationGaugeFull());
        sceneDue.push_back(RelationUtil::IsRelationSceneEnable());
    }
    // The gauge reads full at 0 and not at 1: the fifth clear brings it to 1, which wraps to 0 and
    // raises the stage. Sums that pick up rounding are compared with a tolerance.
    EXPECT_THAT(gauges, ElementsAre(0.2f, 0.4f, testing::FloatEq(0.6f), testing::FloatEq(0.8f), 0.0f));
    EXPECT_THAT(full, ElementsAre(false, false, false, false, true));
    EXPECT_EQ(sceneDue, full);
    EXPECT_EQ(SaveData::Relation(), 2);

    // In the second date (8 levels) the step is still the first date's.
    SaveData::SetLevel(9);
    RelationUtil::IncreaseRelationGauge();
    // Level 9 lies in the eight-level date, whose own step would be 1/8 = 0.125; the expected 0.2
    // is 1/5.
    EXPECT_FLOAT_EQ(SaveData::RelationGauge(), 0.2f);
}

TEST_F(RelationUtilTest, BeyondTheLastStageTheSceneIsNeverDueButTheStageGrows) {
    UseLevels({Date(2)});
    RelationMaster::SetInstance(Stages(3));
    SaveData::SetRelation(3);
    // Two clears of a two-level date take stage 3 to 4, one past the three stages in the table.
    // The stage is not clamped, but there is nothing to show for it.
    RelationUtil::IncreaseRelationGauge();
    RelationUtil::IncreaseRelationGauge();
    EXPECT_EQ(SaveData::Relation(), 4);
    EXPECT_TRUE(RelationUtil::IsRelationGaugeFull());
    EXPECT_FALSE(RelationUtil::IsRelationSceneEnable());
}

TEST_F(RelationUtilTest, InitializeDerivesAMissingStageFromTheSavedLevel) {
    UseLevels({Date(5), Date(8)});
    struct Case {
        int savedRelation;
        int level;
        int relation;
        float gauge;
    };
    // A stored 0 means no stage. Level 7 has the five-level date behind it, which gives stage 2,
    // and one of eight levels done, which gives 0.125. Level 5 has four of five done, so stage 1
    // at 0.8.
    const Case cases[] = {
        {0, 1, 1, 0.0f},   // a fresh install
        {0, 7, 2, 0.125f}, // second date, second level
        {0, 5, 1, 0.8f},
        {3, 7, 3, 0.5f}, // a saved stage is left alone (gauge as saved)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        NewGame();
        UseLevels({Date(5), Date(8)});
        SaveData::SetRelation(c.savedRelation);
        SaveData::SetRelationGauge(c.savedRelation == 0 ? 0.0f : 0.5f);
        SaveData::SetLevel(c.level);
        RelationUtil::Initialize();
        EXPECT_EQ(SaveData::Relation(), c.relation);
        EXPECT_FLOAT_EQ(SaveData::RelationGauge(), c.gauge);
    }
}

TEST_F(RelationUtilTest, StageTableClampsAndTheShippedTableLoads) {
    RelationMaster::SetInstance(Stages(3));
    EXPECT_EQ(RelationMaster::Get(0).name, "Stage1");
    EXPECT_EQ(RelationMaster::Get(2).name, "Stage2");
    EXPECT_EQ(RelationMaster::Get(99).name, "Stage3");

    // Drops the three-row table installed above so that the checks below read the shipped one.
    RelationMaster::Reset();
    EXPECT_GE(RelationMaster::Max(), 5);
    EXPECT_EQ(RelationMaster::Get(6).dramaTemplate, "RelationDrama_Engaged");

    // A row without its drama template is rejected on load.
    EXPECT_THROW(
        (void)RelationMaster::FromJson(nlohmann::json::parse(R"({"relations": [{"name": "A"}]})"), "r.json"),
        Engine::ContentError);
}

} // namespace
} // namespace Velmora::Relation
