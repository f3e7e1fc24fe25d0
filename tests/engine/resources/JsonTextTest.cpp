/*
 * Checks that ParseJsonText turns bad input into a ContentError with file, line and column, and
 * that JsonExcerpt shortens a value for display. The failing inputs share one table and one set of
 * checks. Valid edge cases follow it: brackets within a string, and nesting exactly at the limit
 * of 64.
 */
#include "engine/resources/JsonText.h"

#include "engine/resources/ContentError.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonText, EveryBadInputIsAContentErrorNamingTheSourceAndThePlace) {
    struct Case {
        const char* name;
        std::string text;
        // Both count from 1 and point at the start of the offending token: 1e400 begins at column
        // 10, and the 65th bracket is the first one too deep. Truncated text is reported one past
        // its end, so 11 characters give column 12.
        int line, column;
        const char* problem;
    } cases[] = {
        {"syntax", "{\n  \"a\": ]\n}", 2, 8, "malformed JSON: syntax error"},
        {"a number beyond a double", "{\"steps\":[\n {\"wait\":1e400}]}", 2, 10,
         "malformed JSON: number overflow parsing '1e400'"},
        {"a negative one", "[-1e999]", 1, 2, "number overflow"},
        {"nesting too deep", std::string(100000, '[') + std::string(100000, ']'), 1, 65,
         "nested deeper than 64 levels"},
        {"truncated", "{\"a\": [1, 2", 1, 12, "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            static_cast<void>(Engine::ParseJsonText(c.text, "data/Table.json"));
            ADD_FAILURE() << "parsed";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.File(), "data/Table.json");
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.Column(), c.column);
            EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.Problem();
            // The nested input is 200000 characters long, so a message that quoted it in full
            // would break this limit.
            EXPECT_LT(std::string(error.what()).size(), 200u) << "the input is not echoed";
        }
    }
    // Brackets inside texts do not count as nesting; 64 levels are fine.
    EXPECT_EQ(Engine::ParseJsonText("{\"a\": \"" + std::string(500, '[') + "\\\"\"}", "x")["a"]
                  .get<std::string>()
                  .size(),
              501u);
    EXPECT_NO_THROW(
        static_cast<void>(Engine::ParseJsonText(std::string(64, '[') + std::string(64, ']'), "x")));
}

TEST(JsonText, ExcerptsAreShortWhateverTheValue) {
    EXPECT_EQ(Engine::JsonExcerpt(nlohmann::json{{"wait", 1}}), R"({"wait":1})");
    EXPECT_EQ(Engine::JsonExcerpt("middle"), R"("middle")");
    nlohmann::json deep = nlohmann::json::array();
    // Written out, this value opens with 61 brackets and runs to more than 6000 characters, so it
    // has to be cut. The limit of 63 includes the three dots.
    for (int i = 0; i < 60; ++i) {
        deep = nlohmann::json::array({deep, std::string(100, 'x')});
    }
    const std::string excerpt = Engine::JsonExcerpt(deep);
    EXPECT_LE(excerpt.size(), 63u);
    EXPECT_TRUE(excerpt.ends_with("...")) << excerpt;
    EXPECT_EQ(Engine::JsonExcerpt(nlohmann::json(std::vector<int>(100000, 7))).size(), 63u);
}

} // namespace
