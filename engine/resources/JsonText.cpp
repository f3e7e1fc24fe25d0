#include "engine/resources/JsonText.h"

#include "engine/resources/ContentError.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// 1-based line and column (in bytes) of a byte offset.
std::pair<int, int> LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t newline = before.rfind('\n');
    const std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    return {line, static_cast<int>(offset - lineStart) + 1};
}

// The offset of the first bracket that opens one level too many, if any. Runs before the parser
// so that a hostile file is refused before any deep structure is built.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string Problem(const char* what) {
    std::string_view message(what);
    if (const std::size_t tag = message.find("] ");
        message.rfind("[json.exception.", 0) == 0 && tag != message.npos) {
        message.remove_prefix(tag + 2);
    }
    const std::size_t column = message.find("column ");
    const std::size_t colon = message.find(": ", column == std::string_view::npos ? 0 : column);
    return std::string(column == std::string_view::npos || colon == std::string_view::npos
                           ? message
                           : message.substr(colon + 2));
}

} // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& source) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Bom.size()) == Bom) {
        text.remove_prefix(Bom.size());
    }
    if (const std::size_t deep = TooDeepAt(text); deep != std::string_view::npos) {
        const auto [line, column] = LineAndColumn(text, deep);
        throw ContentError(source, line, column,
                           "malformed JSON: nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        throw ContentError(source, line, column, "malformed JSON: " + Problem(e.what()));
    } catch (const nlohmann::json::exception& e) {
        // A number the parser cannot hold ("number overflow parsing '1e400'") carries no offset:
        // find the quoted token in the text instead.
        const std::string problem = Problem(e.what());
        int line = 0;
        int column = 0;
        const std::size_t open = problem.find('\'');
        const std::size_t close = problem.rfind('\'');
        if (open != std::string::npos && close > open + 1) {
            if (const std::size_t at = text.find(problem.substr(open + 1, close - open - 1));
                at != text.npos) {
                std::tie(line, column) = LineAndColumn(text, at);
            }
        }
        throw ContentError(source, line, column, "malformed JSON: " + problem);
    }
}

std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit) {
    // Containers are cut by a bounded walk, so even a long array is not dumped whole first.
    std::string text;
    if (value.is_array() || value.is_object()) {
        text = value.is_array() ? "[" : "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end() && text.size() <= limit; ++it) {
            text += first ? "" : ",";
            first = false;
            if (value.is_object()) {
                text += nlohmann::json(it.key()).dump() + ":";
            }
            text += JsonExcerpt(*it, limit - std::min(limit, text.size()));
        }
        text += value.is_array() ? "]" : "}";
    } else {
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (text.size() > limit) {
        text = text.substr(0, limit) + "...";
    }
    return text;
}

} // namespace Engine
