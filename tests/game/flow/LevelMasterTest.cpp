/*
 * Checks how a running level number is resolved through masters, dates and levels, and how a
 * one-based stage number picks a layout. Tables are built in memory, parsed from JSON text or
 * loaded from a file. UsePack and UseFile decide which pack the shared accessors answer from, so
 * they run before those reads; the shipped tables are read with neither call.
 */
#include "tests/support/GameTest.h"

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "game/flow/LevelMasterPack.h"
#include "game/flow/StageMaster.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace Velmora::Game {
namespace {

using nlohmann::json;

class LevelMasterTest : public Testing::GameTest {};

// The counter runs on across dates instead of restarting, so level k has the scene "Scene<k>".
// Sizes {5, 8, 3} give the dates levels 1-5, 6-13 and 14-16.
LevelMaster Table(const std::vector<int>& dateSizes) {
    LevelMaster master;
    int n = 0;
    for (int size : dateSizes) {
        DateData& date = master.dates.emplace_back();
        for (int i = 0; i < size; ++i) {
            date.levels.push_back({"Scene" + std::to_string(++n), n});
        }
    }
    return master;
}

TEST_F(LevelMasterTest, QueriesWalkTheDatesInOrder) {
    const LevelMaster table = Table({5, 8, 3});
    struct Case {
        int level;
        bool found;
        int indexInDate, numInDate, dateIndex;
    };
    // Both edges of the dates are probed: level 6 is the first after the five of date 0, hence
    // index 0 of 8 in date 1. Numbers outside 1 to 16 find no level, yet the other queries still
    // answer, with index 0, size 1 and date 0.
    const Case cases[] = {
        {1, true, 0, 5, 0},  {5, true, 4, 5, 0},   {6, true, 0, 8, 1},   {13, true, 7, 8, 1},
        {14, true, 0, 3, 2}, {16, true, 2, 3, 2},  {17, false, 0, 1, 0}, {100, false, 0, 1, 0},
        {0, false, 0, 1, 0}, {-3, false, 0, 1, 0},
    };
    EXPECT_EQ(table.Max(), 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelData* level = table.Get(c.level);
        ASSERT_EQ(level != nullptr, c.found);
        if (level != nullptr) {
            EXPECT_EQ(level->scene, "Scene" + std::to_string(c.level));
        }
        EXPECT_EQ(table.GetLevelIndexInDate(c.level), c.indexInDate);
        EXPECT_EQ(table.GetLevelNumInDate(c.level), c.numInDate);
        EXPECT_EQ(table.GetDateIndex(c.level), c.dateIndex);
    }
}

TEST_F(LevelMasterTest, PackIndexIsClampedToItsTables) {
    // Two tables of one date with one level each, so the valid indexes are 0 and 1: 7 falls back
    // to 1, and -2 to 0.
    UsePack({{{{"A", 1}}}, {{{"B", 1}}}});
    const LevelMasterPack& pack = LevelMasterPack::Instance();
    EXPECT_EQ(pack.GetMaster(7).Get(1)->scene, "B");
    EXPECT_EQ(pack.GetMaster(1).Get(1)->scene, "B");
    EXPECT_EQ(pack.GetMaster(-2).Get(1)->scene, "A");
    EXPECT_EQ(LevelMasterPack::Get().Get(1)->scene, "A"); // the tuning value is 0
}

TEST_F(LevelMasterTest, ShippedPackHasTwoTablesThatTogetherPlayEveryMiniGame) {
    const LevelMasterPack& pack = LevelMasterPack::Instance();
    ASSERT_EQ(pack.masters.size(), 2u);
    std::set<std::string> scenes;
    for (const LevelMaster& master : pack.masters) {
        EXPECT_GE(master.dates.size(), 3u);
        for (const DateData& date : master.dates) {
            EXPECT_GE(date.Max(), 3);
            for (const LevelData& level : date.levels) {
                scenes.insert(level.scene);
            }
        }
    }
    const std::set<std::string> miniGames{
        "Kiss", "PickFlower", "PourDrinks",  "Pin",  "MealsPayment", "Shopping", "Talk", "Chat",
        "Taxi", "TaxiToPark", "ExitParking", "Find", "Vendor",       "Bee",      "Can",  "UnLock"};
    // Equality works both ways: a scene missing from the tables fails, and so does one missing
    // from this list, so a new mini-game must be added here too.
    EXPECT_EQ(scenes, miniGames);
}

TEST_F(LevelMasterTest, MalformedTablesNameTheRowAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Paths in the messages count from 0, unlike stages. The fourth case puts a valid master
    // first, so the error must carry masters[1].
    const Case cases[] = {
        {R"({"masters": []})", R"(t.json: "masters" must be a non-empty array)"},
        {R"({"master": []})", R"(t.json: unknown key "master")"},
        {R"({"masters": [{"dates": []}]})", R"(t.json: masters[0]: "dates" must be a non-empty array)"},
        {R"({"masters": [{"dates": [{"levels": [{"scene": "Kiss", "stage": 1}]}]}, {"dates": [{}]}]})",
         R"(t.json: masters[1].dates[0]: missing "levels")"},
        {R"({"masters": [{"dates": [{"levels": [{"scene": "Kiss", "stage": 0}]}]}]})",
         R"(t.json: masters[0].dates[0].levels[0]: "stage" must be a whole number from 1, got 0)"},
        {R"({"masters": [{"dates": [{"levels": [{"scene": "Kiss", "stage": 1}, {"stage": 2}]}]}]})",
         R"(t.json: masters[0].dates[0].levels[1]: "scene" must be a non-empty text, got nothing)"},
        {R"({"masters": [{"dates": [{"levels": [{"scene": "Kiss", "stage": 1.5}]}]}]})",
         R"("stage" must be a whole number from 1, got 1.5)"},
        {R"({"masters": [{"dates": [{"levels": ["Kiss"]}]}]})",
         R"(masters[0].dates[0].levels[0]: expected an object, got string)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)LevelMasterPack::FromJson(json::parse(c.text), "t.json");
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            // A substring match, which lets the last two cases leave out the start of the message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(LevelMasterTest, LoadFileReportsSyntaxErrorsWithLineAndColumn) {
    const auto file = DataDir() / "levels.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile reads it. The stray brace sits on the second line, hence Line() 2.
    std::ofstream(file) << "{\"masters\": [\n  {\"dates\": [}\n]}\n";
    try {
        (void)LevelMasterPack::LoadFile(file);
        ADD_FAILURE() << "no error";
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.File(), file.string());
        EXPECT_EQ(e.Line(), 2);
        EXPECT_NE(e.Problem().find("malformed JSON"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)LevelMasterPack::LoadFile(DataDir() / "missing.json"), Engine::ContentError);

    std::ofstream(file, std::ios::trunc)
        << R"({"masters": [{"dates": [{"levels": [{"scene": "Pin", "stage": 3}]}]}]})";
    // Level 1 is the first entry whatever its stage, so level number 1 yields stage 3.
    LevelMasterPack::UseFile(file);
    EXPECT_EQ(LevelMasterPack::Get().Get(1)->stage, 3);
}

TEST_F(LevelMasterTest, StageMasterPicksTheLayoutOfAOneBasedStage) {
    for (const char* name : {"Stage_A", "Stage_B"}) {
        // The explicit return type keeps the reference; a deduced one would be a copy. The
        // captured name points to a string literal, which outlives the loop.
        Engine::Prefabs::Register({name, [name](Engine::Transform* parent) -> Engine::GameObject& {
                                       return Engine::World::CreateGameObject(name, parent);
                                   }});
    }
    const StageMaster master{{"Stage_A", "Stage_B"}};
    EXPECT_EQ(master.Max(), 2);
    EXPECT_EQ(Engine::Instantiate(master.Get(2)).name, "Stage_B");
    EXPECT_EQ(master.Get(1).name, "Stage_A");
    EXPECT_THROW((void)master.Get(0), std::out_of_range);
    EXPECT_THROW((void)master.Get(3), std::out_of_range);
}

} // namespace
} // namespace Velmora::Game
