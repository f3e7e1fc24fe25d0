/*
 * Checks how localized text is looked up in a tab-separated table and shown in labels. The fixture
 * gives each test its own temporary data root; a test writes its table there first and only then
 * asks for text, because the loaded table and the device language are kept after the first use.
 * The shipped table is checked by a test without the fixture, which sets and clears the data root
 * itself. The last test runs the whole path, from language code to the text of a label.
 */
#include "game/toolkit/LocalizeTextMaster.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Engine::SystemLanguage;
using Velmora::LocalizeTextMaster;

namespace {

class LocalizeTextMasterTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Process id and test name together keep runs in parallel from sharing a directory.
        root_ = fs::temp_directory_path() / ("velmora-loc-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        Engine::Resources::SetDataRoot(root_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(root_);
    }
    void WriteTable(const std::string& body) {
        // The body's cells must follow this column order. The stream is a temporary, so the file
        // is closed and complete when the statement ends, and reopening it truncates the old
        // table.
        std::ofstream(root_ / "LocalizeTextMaster.tsv") << "key\ten\tja\tzh-Hans\tzh-Hant\tde\tfr\tko\tru\n"
                                                        << body;
    }
    fs::path root_;
};

TEST_F(LocalizeTextMasterTest, PicksTheLanguageColumnWithEnglishFallback) {
    // The German case tells the two rows apart: matching without regard to case could return
    // "Hallo", while the lower-case row has an empty German cell and falls back to its English
    // "lower".
    WriteTable("HELLO\tHello\tこんにちは\t你好\t你好\tHallo\tBonjour\t\tПривет\n"
               "hello\tlower\t\t\t\t\t\t\t\n");
    struct Case {
        const char* key;
        SystemLanguage language;
        const char* expected;
    } cases[] = {
        {"HELLO", SystemLanguage::French, "Bonjour"},
        {"HELLO", SystemLanguage::Japanese, "こんにちは"},
        {"HELLO", SystemLanguage::Russian, "Привет"},
        {"HELLO", SystemLanguage::Spanish, "Hello"}, // no column: English
        {"HELLO", SystemLanguage::Korean, "Hello"},  // empty cell: English
        {"hello", SystemLanguage::German, "lower"},  // keys are case-sensitive
        {"MISSING", SystemLanguage::English, ""},    // unknown key: empty, not the key
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizeTextMaster::Get(c.key, c.language), c.expected)
            << c.key << " " << ToString(c.language);
}

TEST_F(LocalizeTextMasterTest, DeviceLanguageIsFixedAtTheFirstLookup) {
    WriteTable("HELLO\tHello\t\t\t\tHallo\tBonjour\t\t\n");
    Engine::Application::SetLanguageCode("fr_FR.UTF-8");
    EXPECT_EQ(LocalizeTextMaster::Get("HELLO"), "Bonjour");
    // The German cell is filled, so a second reading of the language code would show up as
    // "Hallo".
    Engine::Application::SetLanguageCode("de_DE.UTF-8");
    EXPECT_EQ(LocalizeTextMaster::Get("HELLO"), "Bonjour");
    EXPECT_EQ(LocalizeTextMaster::Language(), SystemLanguage::French);
}

TEST_F(LocalizeTextMasterTest, MalformedTablesFailLoudlyWithTheLine) {
    struct Case {
        const char* body;
        const char* message;
    } cases[] = {
        {"A\tone\t\t\t\t\t\t\t\nB\t\tzwei\t\t\t\t\t\t\n", "B\" has no English text"},
        {"A\tone\t\t\t\t\t\t\t\nA\ttwo\t\t\t\t\t\t\t\n", "appears twice"},
    };
    for (const Case& c : cases) {
        // Drops what the previous case left behind, so that Instance reads the rewritten file.
        LocalizeTextMaster::Reset();
        Engine::Resources::SetDataRoot(root_);
        WriteTable(c.body);
        try {
            (void)LocalizeTextMaster::Instance();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(":3"), std::string::npos) << e.what(); // the row's line
        }
    }
}

TEST(LocalizeTextContent, EveryShippedKeyHasTextInAllEightLanguages) {
    Engine::Resources::SetDataRoot(fs::path(VELMORA_SOURCE_DIR) / "data");
    const auto& master = LocalizeTextMaster::Instance();
    EXPECT_FALSE(master.data.empty());
    for (const auto& row : master.data)
        for (std::size_t i = 0; i < row.texts.size(); ++i)
            EXPECT_FALSE(row.texts[i].empty()) << row.key << " lacks " << LocalizeTextMaster::ColumnNames[i];
    LocalizeTextMaster::Reset();
    Engine::Resources::Reset();
}

} // namespace

#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/toolkit/LocalizeText.h"

namespace {

TEST_F(LocalizeTextMasterTest, UiTextFillsItsLabelWhenCreated) {
    WriteTable("TITLE\tHello\t\t\t\tHallo\t\t\t\n");
    Engine::Application::SetLanguageCode("de_DE");
    Engine::GameObject* built = nullptr;
    {
        // Awake waits until this scope closes, by which time the key is set, so the label can be
        // checked without a step.
        Engine::World::BuildScope scope;
        auto& go = Engine::World::CreateGameObject("Title");
        (void)go.AddComponent<Engine::Label>();
        go.AddComponent<Velmora::LocalizeUiText>().key = "TITLE";
        built = &go;
    }
    EXPECT_EQ(built->GetComponent<Engine::Label>()->Text(), "Hallo");

    // Outside a build scope the key arrives after Awake; Start fills the label instead.
    auto& late = Engine::World::CreateGameObject("Late");
    (void)late.AddComponent<Engine::Label>();
    late.AddComponent<Velmora::LocalizeUiText>().key = "TITLE";
    Step();
    EXPECT_EQ(late.GetComponent<Engine::Label>()->Text(), "Hallo");
}

} // namespace
