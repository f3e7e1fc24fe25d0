#pragma once
// The error every content loader throws: a missing file, a malformed table, a row that refers to
// something that does not exist. The message reads like a compiler diagnostic so that it points
// straight at the place to fix:
//
//   data/LevelMasterPack.json:12:7: malformed JSON: syntax error while parsing object ...
//   data/LocalizeTextMaster.tsv:40: row has 7 cells, the header has 9
//   data/Skins.json: file not found

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

class ContentError : public std::runtime_error {
public:
    // line and column are 1-based; 0 means "not known" and is left out of the message.
    ContentError(std::string file, int line, int column, std::string problem);
    ContentError(std::string file, int line, std::string problem)
        : ContentError(std::move(file), line, 0, std::move(problem)) {}

    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] int Line() const { return line_; }
    [[nodiscard]] int Column() const { return column_; }
    [[nodiscard]] const std::string& Problem() const { return problem_; }

private:
    std::string file_;
    int line_;
    int column_;
    std::string problem_;
};

} // namespace Engine
