/*
 * Checks how TsvTable::Parse splits tab-separated text into a header and rows, and which line it
 * names when something is wrong. One table lists texts that must parse, with the cells and line
 * numbers expected; another lists texts that must be rejected, with the exact message. Line
 * numbers run through both because they refer to the source text, where blank lines and quoted
 * line breaks make them differ from row numbers.
 */
#include "engine/resources/TsvTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// lines holds the source line each row starts on, counted from 1 with the header and blank lines
// included.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::string> header;
    Rows rows;
    std::vector<int> lines;
};

TEST(TsvTable, ParsesWhatSpreadsheetsWrite) {
    const ParseCase cases[] = {
        {"plain",
         "key\ten\nhello\tHello\nbye\tBye",
         {"key", "en"},
         {{"hello", "Hello"}, {"bye", "Bye"}},
         {2, 3}},
        {"trailing newline", "key\ten\nhello\tHello\n", {"key", "en"}, {{"hello", "Hello"}}, {2}},
        {"CRLF",
         "key\ten\r\nhello\tHello\r\nbye\tBye\r\n",
         {"key", "en"},
         {{"hello", "Hello"}, {"bye", "Bye"}},
         {2, 3}},
        {"BOM", "\xEF\xBB\xBFkey\ten\nhello\tHello\n", {"key", "en"}, {{"hello", "Hello"}}, {2}},
        {"empty cells", "key\ten\tja\na\t\t\n", {"key", "en", "ja"}, {{"a", "", ""}}, {2}},
        {"blank lines skipped", "\nkey\ten\n\nhello\tHello\n\r\n", {"key", "en"}, {{"hello", "Hello"}}, {4}},
        {"quoted tab and quote",
         "key\ten\na\t\"x\ty \"\"z\"\"\"\n",
         {"key", "en"},
         {{"a", "x\ty \"z\""}},
         {2}},
        {"quoted cell over lines, CRLF inside",
         "key\ten\r\na\t\"one\r\ntwo\"\r\nb\tB\r\n",
         {"key", "en"},
         {{"a", "one\ntwo"}, {"b", "B"}},
         {2, 4}},
        {"quote inside a plain cell is literal",
         "key\ten\na\tsay \"hi\"\n",
         {"key", "en"},
         {{"a", "say \"hi\""}},
         {2}},
        {"quoted empty cell is a row", "key\n\"\"\n", {"key"}, {{""}}, {2}},
        {"UTF-8 text", "key\tja\nhi\tこんにちは\n", {"key", "ja"}, {{"hi", "こんにちは"}}, {2}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TsvTable table = TsvTable::Parse(c.text, "t.tsv");
        EXPECT_EQ(table.Header(), c.header);
        EXPECT_EQ(table.Rows(), c.rows);
        // The loop below asks for the line of each expected row, so a wrong row count has to end
        // the test first.
        ASSERT_EQ(table.RowCount(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(table.LineOf(i), c.lines[i]) << "row " << i;
        }
    }
}

struct ErrorCase {
    const char* name;
    std::string text;
    int line;
    const char* problem;
};

TEST(TsvTable, RejectsMalformedTablesNamingFileAndLine) {
    const ErrorCase cases[] = {
        {"row too short", "key\ten\tja\na\tA\tAA\nb\tB\n", 3, "row has 2 cells, the header has 3"},
        {"row too long", "key\ten\na\tA\textra\n", 2, "row has 3 cells, the header has 2"},
        {"line count after a multi-line cell", "key\ten\na\t\"1\n2\n3\"\nb\n", 5,
         "row has 1 cells, the header has 2"},
        {"line count with CRLF", "key\ten\r\na\tA\r\nb\r\n", 3, "row has 1 cells, the header has 2"},
        {"unclosed quote", "key\ten\na\tA\nb\t\"never\nclosed\n", 3, "quoted cell is never closed"},
        {"text after closing quote", "key\ten\na\t\"x\"y\n", 2, "unexpected text after a closing quote"},
        {"duplicate column", "key\ten\ten\n", 1, "duplicate column \"en\""},
        {"unnamed column", "key\ten\t\n", 1, "column 3 of the header has no name"},
        {"empty text", "", 0, "empty table: no header line"},
        {"only a BOM and blank lines", "\xEF\xBB\xBF\n\r\n", 0, "empty table: no header line"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)TsvTable::Parse(c.text, "data/Texts.tsv");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "data/Texts.tsv");
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Problem(), c.problem);
            const std::string where =
                c.line > 0 ? "data/Texts.tsv:" + std::to_string(c.line) + ": " : "data/Texts.tsv: ";
            EXPECT_EQ(std::string(e.what()), where + c.problem);
        }
    }
}

TEST(TsvTable, ColumnsByNameAndErrorsAtRows) {
    TsvTable table = TsvTable::Parse("\nkey\ten\tja\nhello\tHello\tこんにちは\n\nbye\tBye\t\n", "x.tsv");
    EXPECT_EQ(table.FindColumn("ja"), 2);
    EXPECT_EQ(table.FindColumn("fr"), -1);
    EXPECT_EQ(table.Cell(1, table.RequireColumn("en")), "Bye");

    try {
        (void)table.RequireColumn("fr");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "x.tsv:2: no column \"fr\" in the header");
    }
    // ErrorAt returns the error instead of throwing it, so a caller that wants to stop has to
    // throw the result.
    ContentError error = table.ErrorAt(1, "unknown sprite \"Bye\"");
    EXPECT_STREQ(error.what(), "x.tsv:5: unknown sprite \"Bye\"");
}

} // namespace
} // namespace Engine
