#pragma once
// Every player-visible text, looked up by key in the device language with English as the
// fallback. The table is data/LocalizeTextMaster.tsv: a header "key en ja zh-Hans zh-Hant de fr ko
// ru" (tab-separated, in that order) and one row per key; English must be filled, other columns
// may be empty. Texts may hold "{0}" placeholders, filled by the caller after lookup.
//
//   std::string label = Velmora::LocalizeTextMaster::Get("COMMON_LEVEL"); // "Level {0}"
//
// The table loads on first use and stays for the process; the language is fixed by the first
// lookup (a change of the device language shows at the next start).

#include "engine/platform/SystemLanguage.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

struct LocalizeTextData {
    std::string key;
    std::vector<std::string> texts; // one per LanguageTable column
};

class LocalizeTextMaster {
public:
    // The language of each text column, in column order.
    static constexpr std::array<Engine::SystemLanguage, 8> LanguageTable = {
        Engine::SystemLanguage::English,
        Engine::SystemLanguage::Japanese,
        Engine::SystemLanguage::ChineseSimplified,
        Engine::SystemLanguage::ChineseTraditional,
        Engine::SystemLanguage::German,
        Engine::SystemLanguage::French,
        Engine::SystemLanguage::Korean,
        Engine::SystemLanguage::Russian};
    // Column names of the table file after "key", in LanguageTable order.
    static constexpr std::array<std::string_view, 8> ColumnNames = {"en", "ja", "zh-Hans", "zh-Hant",
                                                                    "de", "fr", "ko",      "ru"};

    // The text of `key` in the device language (taken from Engine::Application on the first
    // lookup); the empty text for an unknown key.
    [[nodiscard]] static std::string Get(std::string_view key);
    // The text of `key` in `language`; English when that column is missing or empty or the
    // language has no column; the empty text for an unknown key. Keys are case-sensitive.
    [[nodiscard]] static std::string Get(std::string_view key, Engine::SystemLanguage language);

    // The loaded table (loads it on first use; a malformed table throws Engine::ContentError
    // naming the file and line).
    [[nodiscard]] static const LocalizeTextMaster& Instance();
    // The language fixed by the first Get(key); Unknown before it.
    [[nodiscard]] static Engine::SystemLanguage Language();

    static void Reset();

    std::vector<LocalizeTextData> data;
};

} // namespace Velmora
