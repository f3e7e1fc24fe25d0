/*
 * Checks how Resources finds, loads and caches JSON, TSV and text content below a data root, and
 * what its errors say. The fixture gives each test an empty temporary directory as the root; tests
 * write files there and load them by name without the extension. Resources keeps its root and
 * cache in static state, so SetUp and TearDown both reset it, and a test that calls Reset itself
 * must set the root again before loading from that directory.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // directories.
        root_ = fs::temp_directory_path() / ("velmora-data-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        Resources::Reset();
        Resources::SetDataRoot(root_);
    }
    void TearDown() override {
        Resources::Reset();
        fs::remove_all(root_);
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // Binary mode keeps CRLF and byte order marks as given. The temporary stream closes at the
        // end of the statement, so the file is complete before a test loads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Runs `load` and returns the ContentError it throws (fails the test if it does not).
    template <class F> ContentError ErrorOf(F load) {
        try {
            load();
        } catch (const ContentError& e) {
            return e;
        }
        // ADD_FAILURE records the failure but does not leave the function, so a blank error is
        // returned for the caller's checks to go on with.
        ADD_FAILURE() << "no ContentError";
        return {"", 0, ""};
    }

    fs::path root_;
};

TEST_F(ResourcesTest, LoadsJsonByNameOnceAndKeepsItUntilReset) {
    WriteFile("LevelMasterPack.json", R"({"levels": [1, 2, 3]})");
    WriteFile("levels/Kiss.json", "\xEF\xBB\xBF{\"stages\": 4}");

    const nlohmann::json& levels = Resources::Json("LevelMasterPack");
    EXPECT_EQ(levels["levels"].size(), 3u);
    EXPECT_EQ(Resources::Json("levels/Kiss")["stages"], 4);

    WriteFile("LevelMasterPack.json", R"({"levels": []})");
    // Equal addresses show that the changed file was not read again. The reference into the cache
    // must not be used once SetDataRoot has dropped it below.
    EXPECT_EQ(&Resources::Json("LevelMasterPack"), &levels);
    EXPECT_EQ(Resources::Json("LevelMasterPack")["levels"].size(), 3u);

    Resources::SetDataRoot(root_); // a new root drops the cache too
    EXPECT_TRUE(Resources::Json("LevelMasterPack")["levels"].empty());
}

TEST_F(ResourcesTest, LoadsTsvByNameAndCachesIt) {
    WriteFile("LocalizeTextMaster.tsv", "key\ten\r\nhello\tHello\r\n");
    const TsvTable& texts = Resources::Tsv("LocalizeTextMaster");
    EXPECT_EQ(texts.Source(), (root_ / "LocalizeTextMaster.tsv").string());
    EXPECT_EQ(texts.Cell(0, 1), "Hello");
    EXPECT_EQ(&Resources::Tsv("LocalizeTextMaster"), &texts);
}

// problemStart is the part of the message straight after "malformed JSON: "; whatever follows it
// is not compared.
struct JsonErrorCase {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* problemStart;
};

TEST_F(ResourcesTest, MalformedJsonNamesFileLineAndColumn) {
    const JsonErrorCase cases[] = {
        {"bad value on line 3", "{\n  \"a\": 1,\n  \"b\": ?\n}\n", 3, 8, "syntax error while parsing value"},
        {"missing comma", "[1,\n 2\n 3]", 3, 2, "syntax error while parsing array"},
        {"trailing comma", "{\"a\": 1,}", 1, 9, "syntax error while parsing object key"},
        {"cut short", "{\"a\": [1, 2", 1, 12, "syntax error while parsing array"},
        {"empty file", "", 1, 1, "syntax error while parsing value"},
        {"BOM does not shift the column", "\xEF\xBB\xBF{x}", 1, 2, "syntax error while parsing object key"},
    };
    for (const JsonErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("Broken.json", c.text);
        // The cases reuse one name, so nothing loaded earlier may remain. Reset also forgets the
        // root, hence the call after it.
        Resources::Reset();
        Resources::SetDataRoot(root_);
        ContentError e = ErrorOf([] { (void)Resources::Json("Broken"); });
        const std::string file = (root_ / "Broken.json").string();
        EXPECT_EQ(e.File(), file);
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Column(), c.column);
        // rfind with position 0 matches at the very start or not at all, so a result of 0 means
        // the text begins with the given prefix.
        EXPECT_EQ(e.Problem().rfind(std::string("malformed JSON: ") + c.problemStart, 0), 0u) << e.Problem();
        const std::string where = file + ":" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
        EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
    }
}

TEST_F(ResourcesTest, BadTsvRowNamesFileAndLine) {
    WriteFile("Texts.tsv", "key\ten\tja\na\tA\tAA\nb\tB\n");
    ContentError e = ErrorOf([] { (void)Resources::Tsv("Texts"); });
    EXPECT_EQ(std::string(e.what()),
              (root_ / "Texts.tsv").string() + ":3: row has 2 cells, the header has 3");
}

TEST_F(ResourcesTest, MissingFileIsAnErrorThatIsNotCached) {
    // The unary plus turns each lambda into a plain function pointer, so the list has a single
    // element type to deduce.
    for (auto load : {+[] { (void)Resources::Json("Skins"); }, +[] { (void)Resources::Tsv("Skins"); },
                      +[] {
                          (void)Resources::Text("Skins", "txt");
                      }}) {
        ContentError e = ErrorOf(load);
        EXPECT_EQ(e.Problem(), "file not found");
        EXPECT_EQ(fs::path(e.File()).parent_path(), root_);
        EXPECT_EQ(fs::path(e.File()).stem(), "Skins");
        EXPECT_EQ(e.Line(), 0);
    }
    // A directory by that name is not a file either.
    fs::create_directories(root_ / "Dir.json");
    EXPECT_EQ(ErrorOf([] { (void)Resources::Json("Dir"); }).Problem(), "file not found");

    // The same name failed to load above, so success here shows that the failure was not
    // remembered.
    WriteFile("Skins.json", "[]");
    EXPECT_TRUE(Resources::Json("Skins").is_array());
}

TEST_F(ResourcesTest, ExistsTextAndPaths) {
    WriteFile("A.json", "{}");
    WriteFile("B.tsv", "k\n");
    WriteFile("fonts/Title.txt", "raw\r\nbytes");

    EXPECT_TRUE(Resources::Exists("A"));
    EXPECT_TRUE(Resources::Exists("B"));
    EXPECT_FALSE(Resources::Exists("C"));
    EXPECT_TRUE(Resources::Exists("A", "json"));
    EXPECT_FALSE(Resources::Exists("A", "tsv"));
    EXPECT_TRUE(Resources::Exists("fonts/Title", ".txt"));
    // Without an extension, Exists finds the .json and .tsv files above but not this .txt. A given
    // extension works with or without its dot.
    EXPECT_FALSE(Resources::Exists("fonts/Title"));

    EXPECT_EQ(Resources::Text("fonts/Title", "txt"), "raw\r\nbytes");
    EXPECT_EQ(Resources::PathOf("fonts/Title", ".txt"), root_ / "fonts" / "Title.txt");
}

TEST_F(ResourcesTest, DataRootComesFromTheEnvironmentUnlessSet) {
    const char* saved = std::getenv("VELMORA_DATA_DIR");
    // The text is copied because setenv may invalidate what getenv returned. Later on, saved
    // serves just to tell whether the variable was set.
    const std::string previous = saved != nullptr ? saved : "";

    ::setenv("VELMORA_DATA_DIR", "/somewhere/data", 1);
    // Reset makes the next DataRoot call look the directory up again, this time with the changed
    // variable.
    Resources::Reset();
    EXPECT_EQ(Resources::DataRoot(), fs::path("/somewhere/data"));
    Resources::SetDataRoot(root_);
    EXPECT_EQ(Resources::DataRoot(), root_);

    // Without the variable, a data directory is still found (beside the executable, above it,
    // or in the source tree).
    ::unsetenv("VELMORA_DATA_DIR");
    Resources::Reset();
    EXPECT_EQ(Resources::DataRoot().filename(), "data");

    if (saved != nullptr) {
        ::setenv("VELMORA_DATA_DIR", previous.c_str(), 1);
    }
}

} // namespace
} // namespace Engine
