#pragma once
// The device language, numbered as the platform's system-language enumeration (the localization
// table and saved settings store these numbers, so they never change).
//
//   SystemLanguage lang = LanguageFromCode("zh_TW.UTF-8"); // ChineseTraditional

#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// Maps a language code to the enumeration. Accepted forms, case-insensitive:
//   - language tags as given to --lang: "en", "ja", "zh-Hans", "zh-Hant", "pt-BR";
//   - POSIX locale names: "fr_FR.UTF-8", "sr_RS@latin", "zh_CN", "zh_TW".
// Chinese is never reported as the plain `Chinese` value: a script (Hans/Hant) decides first,
// then the region (TW, HK, MO are traditional; anything else, or none, is simplified).
// "C", "POSIX" and the empty code are the untranslated default locale and map to English.
// Anything else that is not a known language maps to Unknown.
[[nodiscard]] SystemLanguage LanguageFromCode(std::string_view code);

// The enumerator's name ("English", "ChineseSimplified"), for logs and traces.
[[nodiscard]] const char* ToString(SystemLanguage language);

} // namespace Engine
