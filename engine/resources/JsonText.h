#pragma once
// JSON read from outside the program (tables, scripts, level files, saved lists), parsed so that
// no input can crash or stall the game: every parser error, a number beyond what a double holds
// and nesting deeper than MaxJsonDepth become a ContentError naming the source and the place.
//
//   const nlohmann::json table = Engine::ParseJsonText(text, "data/SkinMasterPack.json");
//   // data/SkinMasterPack.json:3:14: malformed JSON: number overflow parsing '1e400'
//
// JsonExcerpt shortens a value for a message, so a huge or deeply nested input never ends up
// printed whole.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Deeper than any table or script we write; far below what would exhaust the stack.
inline constexpr int MaxJsonDepth = 64;

// A leading UTF-8 byte order mark is skipped. Throws ContentError(source, line, column, ...).
[[nodiscard]] nlohmann::json ParseJsonText(std::string_view text, const std::string& source);

// The value as compact JSON, cut to about `limit` characters with "..." when longer.
[[nodiscard]] std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit = 60);

} // namespace Engine
