/*
 * Turns tab-separated text into a header and rows of equal width, and finds columns by name. Parse
 * repeatedly asks a Scanner, which holds the read position and line count, for one Record of
 * cells. The first record that is not blank becomes the header, and later ones must match its
 * width. Rows and their starting lines are stored in step, so one row index serves both.
 */
#include "TsvTable.h"

namespace Engine {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

struct Record {
    std::vector<std::string> cells;
    int line = 0;
    bool blank = false;
};

// Reads one line (or more, when a quoted cell spans lines) starting at `pos`.
class Scanner {
public:
    Scanner(std::string_view text, const std::string& source) : text_(text), source_(source) {
        // Left in place, the mark would become part of the first column's name.
        if (text_.substr(0, Bom.size()) == Bom) {
            pos_ = Bom.size();
        }
    }

    [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }

    Record Next() {
        Record record;
        record.line = line_;
        bool quotedAny = false;
        while (true) {
            if (Peek() == '"') {
                quotedAny = true;
                record.cells.push_back(QuotedCell());
            } else {
                record.cells.push_back(PlainCell());
            }
            if (Peek() == '\t') {
                // A tab always promises another cell, so "a" followed by a tab at the line end
                // gives two cells, "a" and an empty one.
                ++pos_;
                continue;
            }
            EndOfLine();
            break;
        }
        // A line holding only a quoted empty cell is not blank, so a one-column table can store an
        // empty value.
        record.blank = !quotedAny && record.cells.size() == 1 && record.cells.front().empty();
        return record;
    }

private:
    [[nodiscard]] char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    [[nodiscard]] bool AtLineEnd() const {
        // A carriage return ends the line only before a line feed or as the last character;
        // elsewhere it is cell text.
        return AtEnd() || Peek() == '\n' || (Peek() == '\r' && (Peek(1) == '\n' || pos_ + 1 == text_.size()));
    }

    std::string PlainCell() {
        std::size_t start = pos_;
        while (!AtEnd() && Peek() != '\t' && !AtLineEnd()) {
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string QuotedCell() {
        // Remembered because line_ advances inside the cell, while an unclosed quote is reported
        // where it opened.
        int openLine = line_;
        ++pos_;
        std::string cell;
        while (true) {
            if (AtEnd()) {
                throw ContentError(source_, openLine, "quoted cell is never closed");
            }
            char c = text_[pos_];
            if (c == '"') {
                // A doubled quote stands for one and does not close the cell: "a ""b""" becomes a
                // "b".
                if (Peek(1) == '"') {
                    cell += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            // Drops the carriage return; the next pass appends the line feed, so breaks inside
            // cells are stored as a plain line feed.
            if (c == '\r' && Peek(1) == '\n') {
                ++pos_;
                continue;
            }
            if (c == '\n') {
                ++line_;
            }
            cell += c;
            ++pos_;
        }
        if (Peek() != '\t' && !AtLineEnd()) {
            throw ContentError(source_, line_, "unexpected text after a closing quote");
        }
        return cell;
    }

    void EndOfLine() {
        if (Peek() == '\r') {
            ++pos_;
        }
        if (Peek() == '\n') {
            ++pos_;
            ++line_;
        }
    }

    std::string_view text_;
    const std::string& source_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

TsvTable TsvTable::Parse(std::string_view text, std::string source) {
    TsvTable table;
    table.source_ = std::move(source);
    // The scanner keeps a reference to table.source_, so that string must be set first and stay in
    // place while scanning.
    Scanner scanner(text, table.source_);
    bool haveHeader = false;
    while (!scanner.AtEnd()) {
        Record record = scanner.Next();
        if (record.blank) {
            continue;
        }
        if (!haveHeader) {
            haveHeader = true;
            table.headerLine_ = record.line;
            for (std::size_t i = 0; i < record.cells.size(); ++i) {
                const std::string& name = record.cells[i];
                if (name.empty()) {
                    throw ContentError(table.source_, record.line,
                                       "column " + std::to_string(i + 1) + " of the header has no name");
                }
                // Names are compared exactly, so "Id" and "id" can stand side by side.
                for (std::size_t j = 0; j < i; ++j) {
                    if (record.cells[j] == name) {
                        throw ContentError(table.source_, record.line, "duplicate column \"" + name + "\"");
                    }
                }
            }
            table.header_ = std::move(record.cells);
            continue;
        }
        // Short rows are not padded: two cells under a three-column header throw.
        if (record.cells.size() != table.header_.size()) {
            throw ContentError(table.source_, record.line,
                               "row has " + std::to_string(record.cells.size()) + " cells, the header has " +
                                   std::to_string(table.header_.size()));
        }
        table.rows_.push_back(std::move(record.cells));
        table.rowLines_.push_back(record.line);
    }
    if (!haveHeader) {
        // Reached when the text is empty or has only blank lines; a header without rows is a valid
        // table.
        throw ContentError(table.source_, 0, "empty table: no header line");
    }
    return table;
}

int TsvTable::FindColumn(std::string_view name) const {
    for (std::size_t i = 0; i < header_.size(); ++i) {
        if (header_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::size_t TsvTable::RequireColumn(std::string_view name) const {
    int index = FindColumn(name);
    // Tested before the cast, since -1 would turn into a huge index.
    if (index < 0) {
        throw ContentError(source_, headerLine_, "no column \"" + std::string(name) + "\" in the header");
    }
    return static_cast<std::size_t>(index);
}

ContentError TsvTable::ErrorAt(std::size_t row, std::string problem) const {
    // Rows count from 0 without the header; an index out of range throws std::out_of_range from
    // at().
    return {source_, rowLines_.at(row), std::move(problem)};
}

} // namespace Engine
