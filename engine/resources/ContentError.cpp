/*
 * Builds the exception's message from the place and the problem, and keeps the parts for callers
 * to read separately.
 */
#include "ContentError.h"

namespace Engine {
namespace {
std::string Format(const std::string& file, int line, int column, const std::string& problem) {
    std::string text = file;
    // A column is written only after a known line: "a.json", 12, 0 gives "a.json:12: ...".
    if (line > 0) {
        text += ":" + std::to_string(line);
        if (column > 0) {
            text += ":" + std::to_string(column);
        }
    }
    return text + ": " + problem;
}
} // namespace

// The base is initialised first, so Format reads both strings before they are moved into the
// members.
ContentError::ContentError(std::string file, int line, int column, std::string problem)
    : std::runtime_error(Format(file, line, column, problem)), file_(std::move(file)), line_(line),
      column_(column), problem_(std::move(problem)) {}

} // namespace Engine
