#pragma once
// Checks for the game's JSON content tables. Each problem throws Engine::ContentError naming the
// file and the row as a path into the document, so the message points at what to fix:
//
//   data/LevelMasterPack.json: masters[0].dates[2].levels[1]: "stage" must be a whole number from 1, got 0
//
//   const ContentJson check(path);
//   check.Object(row, "masters[0]", {"dates"});          // also rejects misspelt keys
//   const nlohmann::json& dates = check.NonEmptyArray(row, "dates", "masters[0]");

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace Velmora::Game {

class ContentJson {
public:
    explicit ContentJson(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void Fail(const std::string& row, const std::string& problem) const;

    // `value` must be an object with no keys beyond `keys`.
    const nlohmann::json& Object(const nlohmann::json& value, const std::string& row,
                                 std::initializer_list<const char*> keys) const;
    [[nodiscard]] const nlohmann::json& NonEmptyArray(const nlohmann::json& object, const char* key,
                                                      const std::string& row) const;
    [[nodiscard]] std::string NonEmptyText(const nlohmann::json& object, const char* key,
                                           const std::string& row) const;
    [[nodiscard]] int WholeNumber(const nlohmann::json& object, const char* key, const std::string& row,
                                  int minimum) const;
    [[nodiscard]] bool Flag(const nlohmann::json& object, const char* key, const std::string& row) const;

    // "parent.key[index]" (or "key[index]" at the top).
    [[nodiscard]] static std::string Row(const std::string& parent, const char* key, std::size_t index);

    // Reads and parses a file outside the data root; malformed JSON is reported with its line and
    // column, a missing file as such.
    [[nodiscard]] static nlohmann::json ParseFile(const std::filesystem::path& file);

private:
    std::string source_;
};

} // namespace Velmora::Game
