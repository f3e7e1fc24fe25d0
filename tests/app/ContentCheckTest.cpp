// `velmora check` and the start-up checks: every table in data/, and --levels against the
// registered scenes and their stage tables.

#include "tests/support/RunApp.h"
#include "tests/support/engine/EngineTest.h"

#include "app/App.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Velmora::App {
namespace {

namespace fs = std::filesystem;

// Each test works on a private copy of the shipped tables, damages one and runs the app on it
// in-process. CopyOfData must come before Run, because the run finds the copy through an
// environment variable. out_ and err_ hold the output of the latest Run.
class ContentCheckTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = fs::temp_directory_path() / ("velmora-check-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed earlier process with the same id may have left this directory behind; its
        // files must not mix with the new ones.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // The environment variable outlives the test object, so it is removed here. Otherwise later
    // tests of this process would look for their tables in a directory that has been deleted.
    void TearDown() override {
        ::unsetenv("VELMORA_DATA_DIR");
        Engine::Resources::Reset();
        Engine::Application::Reset();
        Engine::Trace::Reset();
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    // A copy of the shipped data/ to break, served as the data root.
    fs::path CopyOfData() {
        const fs::path data = dir_ / "data";
        // Callers that loop over broken tables call this once per case. Deleting the old copy
        // undoes the previous damage, and fs::copy would report an error on files that already
        // exist.
        fs::remove_all(data);
        fs::copy(fs::path(VELMORA_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
        // The run resets the engine, data root included; the environment outlives that.
        ::setenv("VELMORA_DATA_DIR", data.c_str(), 1);
        return data;
    }
    // A file that cannot be opened gives an empty string; Edit then fails because it does not find
    // its text.
    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the first `from` in the file with `to` (the whole text when `from` is empty);
    // fails the test if `from` is not there.
    static void Edit(const fs::path& path, const std::string& from, const std::string& to) {
        // An empty search text would be found at position 0, and the replacement would be inserted
        // before the old text instead of taking its place.
        if (from.empty()) {
            std::ofstream(path, std::ios::trunc) << to;
            return;
        }
        std::string text = ReadText(path);
        const auto at = text.find(from);
        // ASSERT_NE returns from the function it stands in, which is why Edit returns void. It
        // does not leave the calling test, which goes on with the unchanged file and records
        // further failures.
        ASSERT_NE(at, std::string::npos) << from << " not in " << path;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << text;
    }
    // Unlike a run with a default save directory, this passes the arguments as they are, so tests
    // that start the game name a --data-dir under dir_ themselves.
    int Run(std::vector<std::string> args) {
        Testing::AppRun run = Testing::RunApp(std::move(args));
        out_ = std::move(run.out);
        err_ = std::move(run.err);
        return run.code;
    }

    fs::path dir_;
    std::string out_, err_;
};

TEST_F(ContentCheckTest, TheShippedContentPasses) {
    CopyOfData();
    EXPECT_EQ(Run({"check"}), 0) << err_;
    EXPECT_NE(out_.find("content ok"), std::string::npos);
    // A "note:" line marks a table that was read but has no check of its own, so a new shipped
    // table without one fails here.
    EXPECT_EQ(out_.find("note:"), std::string::npos) << "every shipped table has a check: " << out_;
}

TEST_F(ContentCheckTest, EachBrokenTableIsNamedWithThePlaceAndStopsTheGame) {
    // Each case changes the first match of `from` in one file. Several faults lie between tables
    // or entries: stage 9 parses but Kiss has 8 stages, and renaming boy_01 to girl_01 makes the
    // existing girl_01, at index 1, the duplicate. An empty `from` replaces the whole file. The
    // message is a part of the error, so some cases give just the place, such as ":4:" for a
    // syntax error on the fourth line.
    struct Case {
        const char* file;
        std::string from, to;
        const char* message; // after the file name
    } cases[] = {
        {"KissStageMaster.json", R"({"obstacleTemplate": "", "isBigMoveGirl": false},)",
         R"({"obstacleTemplate": "KissObstacles_Nowhere", "isBigMoveGirl": false},)",
         R"(stages[0]: no prefab is registered as "KissObstacles_Nowhere")"},
        {"LevelMasterPack.json", R"({"scene": "Kiss", "stage": 1})", R"({"scene": "Kiss", "stage": 9})",
         R"(masters[0].dates[0].levels[0]: stage 9 is beyond the 8 stages of "Kiss")"},
        {"LevelMasterPack.json", R"({"scene": "Kiss", "stage": 1})", R"({"scene": "Room", "stage": 1})",
         R"(masters[0].dates[0].levels[0]: "Room" is not a mini-game scene)"},
        {"RelationMaster.json", R"("RelationDrama_Engaged")", R"("RelationDrama_Engagd")",
         R"(relations[5]: no prefab is registered as "RelationDrama_Engagd")"},
        {"RelationMaster.json", R"("relations": [)", R"("relations": [[],)", "relations[0]"},
        {"FakeRewardMasterPack.json", R"("localizeKey": "FAKE_REWARD_TEDDY")",
         R"("localizeKey": "FAKE_REWARD_TEDY")",
         R"(masters[0].data[0]: no text has the key "FAKE_REWARD_TEDY")"},
        {"FakeRewardMasterPack.json", R"("oddRound": true})", R"("oddRound": tru})", ":4:"},
        {"LocalizeTextMaster.tsv", "COMMON_LEVEL\t", "RESULT_CLAIM\t", "key \"RESULT_CLAIM\" appears twice"},
        {"SkinMasterPack.json", "", R"({"masters": [{"skins": []}]})", R"(masters[0]: has no skin "boy_01")"},
        {"SkinMasterPack.json", R"("name": "boy_01")", R"("name": "girl_01")",
         R"(masters[0].skins[1]: skin "girl_01" appears twice)"},
        {"FurnitureMaster.json", R"("name": "01")", R"("name": "09")",
         R"(has no default piece "furniture_Table01")"},
        {"FurnitureMaster.json", R"("type": "Table")", R"("type": "Desk")", "furnitures[0]"},
        {"ThirdPartySdkSettings.json", R"("attribution")", R"("attributions")", "\"attribution\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        const fs::path data = CopyOfData();
        Edit(data / c.file, c.from, c.to);
        EXPECT_EQ(Run({"check"}), 1);
        // The full path is expected, which also proves that the copy was checked and not the
        // shipped table.
        EXPECT_NE(err_.find((data / c.file).string()), std::string::npos) << err_;
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
        // The game itself refuses to start on the same fault.
        EXPECT_EQ(Run({"--headless", "--seconds", "1", "--data-dir", (dir_ / "saves").string()}), 1);
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    }
}

TEST_F(ContentCheckTest, ATableWithoutACheckIsStillReadAndNoted) {
    const fs::path data = CopyOfData();
    // The name is unknown to the checks, so the table counts as readable content and leaves the
    // exit code at 0.
    std::ofstream(data / "ExtraStageMaster.json") << R"({"stages": [{}]})";
    EXPECT_EQ(Run({"check"}), 0) << err_;
    EXPECT_NE(out_.find("note: " + (data / "ExtraStageMaster.json").string() + ": only read"),
              std::string::npos)
        << out_;
    // The bracket of the array is not closed now, so reading alone finds the fault and the missing
    // check no longer matters.
    std::ofstream(data / "ExtraStageMaster.json", std::ios::trunc) << R"({"stages": [})";
    EXPECT_EQ(Run({"check"}), 1);
    EXPECT_NE(err_.find("ExtraStageMaster.json:1:"), std::string::npos) << err_;
    // An extra word after check is a usage error with code 2, even though the table is still
    // broken and would give 1.
    EXPECT_EQ(Run({"check", "now"}), 2);
}

TEST_F(ContentCheckTest, LevelsThatCanNeverBePlayedAreRefusedWithExitTwo) {
    CopyOfData();
    const fs::path levels = dir_ / "levels.json";
    struct Case {
        const char* level;
        const char* message;
    } cases[] = {
        {R"({"scene": "Kiss", "stage": 9})", R"(stage 9 is beyond the 8 stages of "Kiss")"},
        {R"({"scene": "Loading", "stage": 1})", R"("Loading" is not a mini-game scene)"},
        {R"({"scene": "Room", "stage": 1})", R"("Room" is not a mini-game scene)"},
        {R"({"scene": "Nowhere", "stage": 1})", R"("Nowhere" is not a mini-game scene)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The first level is valid and uses stage 8, the last one of Kiss, so the error must name
        // levels[1]. A file given on the command line ends with 2, whereas the same fault in the
        // data root ends with 1.
        std::ofstream(levels, std::ios::trunc)
            << R"({"masters": [{"dates": [{"levels": [{"scene": "Kiss", "stage": 8}, )" << c.level
            << "]}]}]}";
        EXPECT_EQ(Run({"--headless", "--levels", levels.string(), "--data-dir", (dir_ / "saves").string()}),
                  2);
        EXPECT_NE(err_.find("velmora: --levels: " + levels.string() +
                            ": masters[0].dates[0].levels[1]: " + c.message),
                  std::string::npos)
            << err_;
    }
    // A placeholder mini-game (one still being made) takes any stage from 1.
    std::string placeholder;
    for (const Game::TableCheck& entry : Game::ContentChecks::Tables()) {
        // A table entry with a scene but no stages stands for such a mini-game. If there are
        // several, the last one is used.
        if (!entry.scene.empty() && !entry.stages) {
            placeholder = entry.scene;
        }
    }
    if (placeholder.empty()) {
        return; // every mini-game has its stage table
    }
    // Stage 40 is far beyond the 8 of Kiss and must still be accepted for the placeholder. The
    // Kiss level after it stays within its own limit.
    std::ofstream(levels, std::ios::trunc)
        << R"({"masters": [{"dates": [{"levels": [{"scene": ")" << placeholder
        << R"(", "stage": 40}, {"scene": "Kiss", "stage": 8}]}]}]})";
    EXPECT_EQ(Run({"--headless", "--levels", levels.string(), "--seconds", "1", "--data-dir",
                   (dir_ / "saves").string()}),
              0)
        << err_;
}

} // namespace
} // namespace Velmora::App
