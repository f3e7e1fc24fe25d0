/*
 * Checks the skin and furniture catalogues: the shipped JSON must load with the expected rows,
 * rows must answer "current" and "unlocked" from the saved profile, and bad rows must raise errors
 * that say where the problem is. Tests start on the shipped data with a scratch save directory,
 * and one that needs its own rows writes them with UseData() before asking for the table. Row
 * references are held while SaveData changes, so the later checks see the same rows answer from
 * the live save state.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "game/persistence/SaveData.h"
#include "game/room/FurnitureMaster.h"
#include "game/room/SkinMaster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Velmora;

namespace {

class CatalogueTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep concurrent runs and different tests out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("velmora-catalogue-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "data");
        Engine::Application::SetPersistentDataPath(dir_ / "save");
        Engine::Resources::SetDataRoot(fs::path(VELMORA_SOURCE_DIR) / "data");
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(dir_);
    }
    // Writes one table and moves the whole data root to the scratch directory, so the shipped
    // tables are out of reach afterwards. The temporary stream closes at the end of its statement,
    // so the JSON is complete on disk before the root changes.
    void UseData(const char* name, const std::string& json) {
        std::ofstream(dir_ / "data" / (std::string(name) + ".json")) << json;
        Engine::Resources::SetDataRoot(dir_ / "data");
    }
    fs::path dir_;
};

TEST_F(CatalogueTest, ShippedTablesLoadWithStartingSkinsAndEverySlot) {
    const SkinMaster& skins = SkinMasterPack::Get();
    ASSERT_NE(skins.Get("boy_01"), nullptr);
    ASSERT_NE(skins.Get("girl_01"), nullptr);
    EXPECT_EQ(skins.GetCurrentBoySkin(), skins.Get("boy_01"));
    EXPECT_EQ(skins.GetCurrentGirlSkin(), skins.Get("girl_01"));
    for (const SkinMaster& master : SkinMasterPack::Instance().masters) {
        // The set starts empty for each master, so a name may recur across masters but not inside
        // one.
        std::set<std::string> names;
        for (const SkinData& skin : master.All())
            EXPECT_TRUE(names.insert(skin.name).second) << "duplicate skin " << skin.name;
    }

    std::set<FurnitureEnum> slots;
    for (const FurnitureData& piece : FurnitureMaster::Instance().All())
        slots.insert(piece.type);
    // Several pieces of one type count once, so 5 means that five different types occur.
    EXPECT_EQ(slots.size(), 5u);
    const FurnitureData* prize = FurnitureMaster::Instance().Get(FurnitureEnum::Interior, "04");
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->IsGift()); // handed out by a mini-game, never sold
    // Values 0 to 3 are the slots besides Interior, whose number is 4; each of them must offer a
    // piece "01".
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_NE(FurnitureMaster::Instance().Get(static_cast<FurnitureEnum>(slot), "01"), nullptr);
}

TEST_F(CatalogueTest, CurrentSkinFollowsOnlyItsOwnCharacter) {
    // The first girl_02 row leaves out the price and the second says 5, so reading 0 below shows
    // both the default and which row is kept.
    UseData("SkinMasterPack", R"({"masters": [{"skins": [
        {"name": "boy_02", "modelTemplate": "m", "gaugeFill": "g", "icon": "i"},
        {"name": "girl_02", "modelTemplate": "m", "gaugeFill": "g", "icon": "i"},
        {"name": "girl_02", "price": 5, "modelTemplate": "m", "gaugeFill": "g", "icon": "i"}]}]})");
    const SkinMaster& skins = SkinMasterPack::Get();
    SaveData::SetBoySkin("boy_02");
    EXPECT_TRUE(skins.Get("boy_02")->IsCurrentSkin());
    EXPECT_FALSE(skins.Get("girl_02")->IsCurrentSkin()); // the girl still wears girl_01
    SaveData::SetGirlSkin("girl_02");
    EXPECT_TRUE(skins.Get("girl_02")->IsCurrentSkin());
    EXPECT_EQ(skins.Get("girl_02")->price, 0); // the first row of a name wins
    EXPECT_EQ(skins.Get("nobody"), nullptr);
    // boy_02 is already the current skin here, yet still locked: wearing a skin does not add it to
    // the owned ones.
    EXPECT_FALSE(skins.Get("boy_02")->IsUnlocked());
    SaveData::UnlockSkin("boy_02");
    EXPECT_TRUE(skins.Get("boy_02")->IsUnlocked());
}

TEST_F(CatalogueTest, CurrentFurnitureReadsTheSlotValueOrThePlacedInteriors) {
    // A type may be given by name or by number; the row with 4 is fetched below as Interior.
    UseData("FurnitureMaster", R"({"furnitures": [
        {"type": "Table", "name": "03", "gaugeFill": "g", "icon": "i"},
        {"type": 4, "name": "04", "gaugeFill": "g", "icon": "i", "giftOrder": 1}]})");
    const FurnitureData& table = *FurnitureMaster::Instance().Get(FurnitureEnum::Table, "03");
    const FurnitureData& interior = *FurnitureMaster::Instance().Get(FurnitureEnum::Interior, "04");
    EXPECT_FALSE(table.IsCurrentSelectedFurniture());
    // The saved value has a prefix in front of the piece's name, and "furniture_Table03" still
    // selects the row named "03".
    SaveData::SetFurniture(FurnitureEnum::Table, "furniture_Table03");
    EXPECT_TRUE(table.IsCurrentSelectedFurniture());

    SaveData::SetFurniture(FurnitureEnum::Interior, "furniture_Interior04"); // never consulted
    EXPECT_FALSE(interior.IsCurrentSelectedFurniture());
    SaveData::ToggleInterior("04");
    EXPECT_TRUE(interior.IsCurrentSelectedFurniture());
}

TEST_F(CatalogueTest, MalformedRowsNameTheRowAndTheProblem) {
    struct Case {
        const char* table;
        const char* json;
        const char* message;
    } cases[] = {
        {"SkinMasterPack", R"({"masters": []})", "holds no skin table"},
        {"SkinMasterPack",
         R"({"masters": [{"skins": [{"name": "cat_01", "modelTemplate": "m", "gaugeFill": "g", "icon": "i"}]}]})",
         "masters[0].skins[0] name \"cat_01\" starts with neither"},
        {"SkinMasterPack",
         R"({"masters": [{"skins": [{"name": "boy_09", "price": "cheap", "modelTemplate": "m", "gaugeFill": "g", "icon": "i"}]}]})",
         "\"price\" must be an integer"},
        {"FurnitureMaster",
         R"({"furnitures": [{"type": "Sofa", "name": "01", "gaugeFill": "g", "icon": "i"}]})",
         "furnitures[0] \"type\" must be"},
        {"FurnitureMaster",
         R"({"furnitures": [{"type": "Wall", "name": "1", "gaugeFill": "g", "icon": "i"}]})",
         "must be two characters"},
    };
    for (const Case& c : cases) {
        // All cases share one test, so both tables are dropped first; otherwise Instance() could
        // hand back an earlier case's table without reading the new JSON.
        SkinMasterPack::Reset();
        FurnitureMaster::Reset();
        UseData(c.table, c.json);
        try {
            if (std::string(c.table) == "SkinMasterPack")
                (void)SkinMasterPack::Instance();
            else
                (void)FurnitureMaster::Instance();
            // Reached only when loading did not throw. ADD_FAILURE does not leave the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Engine::ContentError& e) {
            // Only a fragment of the message is compared, so its wording may grow around it, but
            // the table's name must appear too.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.table), std::string::npos) << e.what();
        }
    }
}

} // namespace
