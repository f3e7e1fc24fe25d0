#pragma once
// A tab-separated table: a header line of column names, then one row per line, every row with
// exactly as many cells as the header. Parsing accepts what spreadsheets write: an optional
// UTF-8 byte-order mark, CRLF or LF line ends, a trailing newline, and quoted cells
// ("a ""quoted"" word", or a cell spanning lines) for text that holds tabs or line breaks.
// Blank lines are skipped. A cell that does not start with a quote is taken literally.
//
// Each row remembers the line it started on, so a loader that finds a bad value can report the
// place: `throw table.ErrorAt(row, "unknown prefab \"" + name + "\"");`.

#include "engine/resources/ContentError.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TsvTable {
public:
    using Row = std::vector<std::string>;

    TsvTable() = default;

    // `source` names the text in error messages (usually the file path). Throws ContentError
    // for an empty text, a duplicate column name, a row of the wrong width or an unclosed quote.
    [[nodiscard]] static TsvTable Parse(std::string_view text, std::string source);

    [[nodiscard]] const std::string& Source() const { return source_; }
    [[nodiscard]] const Row& Header() const { return header_; }
    [[nodiscard]] std::size_t ColumnCount() const { return header_.size(); }
    [[nodiscard]] std::size_t RowCount() const { return rows_.size(); }
    [[nodiscard]] const Row& GetRow(std::size_t row) const { return rows_.at(row); }
    [[nodiscard]] const std::vector<Row>& Rows() const { return rows_; }
    [[nodiscard]] const std::string& Cell(std::size_t row, std::size_t column) const {
        return rows_.at(row).at(column);
    }
    // 1-based line of the file on which the row starts (the header is line 1 or later).
    [[nodiscard]] int LineOf(std::size_t row) const { return rowLines_.at(row); }

    // Index of the column with that exact name, or -1.
    [[nodiscard]] int FindColumn(std::string_view name) const;
    // Like FindColumn, but a missing column is a ContentError naming the file and header line.
    [[nodiscard]] std::size_t RequireColumn(std::string_view name) const;

    // An error at the start line of a row, for loaders that validate cell values.
    [[nodiscard]] ContentError ErrorAt(std::size_t row, std::string problem) const;

private:
    std::string source_;
    Row header_;
    int headerLine_ = 1;
    std::vector<Row> rows_;
    std::vector<int> rowLines_;
};

} // namespace Engine
