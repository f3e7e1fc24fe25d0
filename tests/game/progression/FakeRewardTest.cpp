/*
 * Checks which fake reward row applies to a scene at a relationship stage, when a fake reward is
 * due, and which row is then offered. The due check takes its level and stage from SaveData and
 * its rows from the installed pack, so the test sets all three before asking. Get, Pick and
 * FromJson are handed their data directly and need no save state.
 */
#include "tests/support/GameTest.h"

#include "engine/resources/ContentError.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"
#include "game/progression/FakeRewardUtil.h"

#include <gtest/gtest.h>

namespace Velmora::Scenes::FakeReward {
namespace {

class FakeRewardTest : public Testing::GameTest {};

TEST_F(FakeRewardTest, RowsApplyByRelationshipParity) {
    FakeRewardMaster master{{{"Pin", "Sword", "SWORD", true},
                             {"Pin", "Shield", "SHIELD", false},
                             {"Kiss", "Rose", "ROSE", false}}};
    // The bool at the end of a row is its parity: true matches odd stages, false even ones. Pin at
    // stage 1 finds Sword and at stage 4 Shield, while Kiss has just an even row, so stage 3 gives
    // null.
    EXPECT_EQ(master.Get("Pin", 1)->modelTemplate, "Sword");
    EXPECT_EQ(master.Get("Pin", 4)->modelTemplate, "Shield");
    EXPECT_EQ(master.Get("Kiss", 2)->modelTemplate, "Rose");
    EXPECT_EQ(master.Get("Kiss", 3), nullptr);
    EXPECT_EQ(master.Get("Taxi", 1), nullptr);
}

TEST_F(FakeRewardTest, DueBeforeThePinLevelOnlyOnOddStages) {
    UseLevels({{{"Kiss", 1}, {"Pin", 1}}});
    FakeRewardMasterPack::SetInstance({{{{{"Pin", "Sword", "SWORD", true}}}}});
    SaveData::SetLevel(2);
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, true}};
    for (const auto& [relation, due] : cases) {
        SaveData::SetRelation(relation);
        EXPECT_EQ(FakeRewardUtil::IsFakeRewardSceneEnable(), due) << relation;
    }
    // The stage is still 3 from the loop, which is odd, so the false result comes from level 1
    // being Kiss, a scene without a row.
    SaveData::SetLevel(1);
    EXPECT_FALSE(FakeRewardUtil::IsFakeRewardSceneEnable());
    SaveData::SetLevel(7); // beyond the table
    EXPECT_FALSE(FakeRewardUtil::IsFakeRewardSceneEnable());
}

TEST_F(FakeRewardTest, AnOfferNeverRepeatsTheLastItemWhileTheTableHasOthers) {
    const FakeRewardMaster table{{{"Pin", "Sword", "SWORD", true},
                                  {"Kiss", "Sword", "SWORD", true},
                                  {"Taxi", "Car", "CAR", true},
                                  {"Talk", "Rose", "ROSE", false}}};
    const FakeRewardMaster single{{{"Pin", "Sword", "SWORD", true}}};
    struct Case {
        const char* what;
        const FakeRewardMaster& table;
        std::size_t due;
        const char* last;
        const char* offered;
    };
    const Case cases[] = {
        {"first offer", table, 0, "", "Sword"},
        {"a different item last time", table, 0, "Car", "Sword"},
        {"same item: the next row with another", table, 0, "Sword", "Car"},
        {"the rotation wraps to the start", table, 3, "Rose", "Sword"},
        {"nothing else to offer", single, 0, "Sword", "Sword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument points at the due row inside the same table, and the search runs
        // forward from it. With row 0 due and Sword last, row 1 is passed over because it is Sword
        // too, and row 2 gives Car. A table holding nothing but the last item falls back to
        // repeating it.
        const FakeRewardData* row = FakeRewardUtil::Pick(c.table, &c.table.data[c.due], c.last);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->modelTemplate, c.offered);
    }
    EXPECT_EQ(FakeRewardUtil::Pick(table, nullptr, "Sword"), nullptr);
}

TEST_F(FakeRewardTest, ShippedPackLoadsAndBadRowsAreNamed) {
    EXPECT_FALSE(FakeRewardMasterPack::Get().data.empty());
    // The row lacks its parity field. The error has to carry the file name passed in, the indexed
    // path to the row and the field, so that a content author can find the spot.
    try {
        (void)FakeRewardMasterPack::FromJson(
            nlohmann::json::parse(
                R"({"masters": [{"data": [{"scene": "Pin", "modelTemplate": "M", "localizeKey": "K"}]}]})"),
            "f.json");
        ADD_FAILURE() << "no error";
    } catch (const Engine::ContentError& e) {
        EXPECT_NE(
            std::string(e.what()).find(R"(f.json: masters[0].data[0]: "oddRound" must be true or false)"),
            std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace Velmora::Scenes::FakeReward
