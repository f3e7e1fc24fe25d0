/*
 * Turns a language tag or locale name into a SystemLanguage value, and such a value back into its
 * name. A code is cut into lower-case subtags, and the first of them picks the language: the
 * default-locale names are handled first, then Chinese, which needs the later subtags, and the
 * rest by a search through a constant table. The name lookup uses the enumerator's number as an
 * index, so that array has to follow the order of the enumeration.
 */
#include "SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Several codes may lead to one language, as he and iw do to Hebrew. There is no zh entry, because
// LanguageFromCode deals with Chinese before it searches the table.
struct CodeEntry {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1 codes, plus the withdrawn ones (iw, in) and the Norwegian written forms that older
// systems still report.
constexpr std::array Codes{
    CodeEntry{"af", SystemLanguage::Afrikaans},     CodeEntry{"ar", SystemLanguage::Arabic},
    CodeEntry{"eu", SystemLanguage::Basque},        CodeEntry{"be", SystemLanguage::Belarusian},
    CodeEntry{"bg", SystemLanguage::Bulgarian},     CodeEntry{"ca", SystemLanguage::Catalan},
    CodeEntry{"cs", SystemLanguage::Czech},         CodeEntry{"da", SystemLanguage::Danish},
    CodeEntry{"nl", SystemLanguage::Dutch},         CodeEntry{"en", SystemLanguage::English},
    CodeEntry{"et", SystemLanguage::Estonian},      CodeEntry{"fo", SystemLanguage::Faroese},
    CodeEntry{"fi", SystemLanguage::Finnish},       CodeEntry{"fr", SystemLanguage::French},
    CodeEntry{"de", SystemLanguage::German},        CodeEntry{"el", SystemLanguage::Greek},
    CodeEntry{"he", SystemLanguage::Hebrew},        CodeEntry{"iw", SystemLanguage::Hebrew},
    CodeEntry{"hu", SystemLanguage::Hungarian},     CodeEntry{"is", SystemLanguage::Icelandic},
    CodeEntry{"id", SystemLanguage::Indonesian},    CodeEntry{"in", SystemLanguage::Indonesian},
    CodeEntry{"it", SystemLanguage::Italian},       CodeEntry{"ja", SystemLanguage::Japanese},
    CodeEntry{"ko", SystemLanguage::Korean},        CodeEntry{"lv", SystemLanguage::Latvian},
    CodeEntry{"lt", SystemLanguage::Lithuanian},    CodeEntry{"no", SystemLanguage::Norwegian},
    CodeEntry{"nb", SystemLanguage::Norwegian},     CodeEntry{"nn", SystemLanguage::Norwegian},
    CodeEntry{"pl", SystemLanguage::Polish},        CodeEntry{"pt", SystemLanguage::Portuguese},
    CodeEntry{"ro", SystemLanguage::Romanian},      CodeEntry{"ru", SystemLanguage::Russian},
    CodeEntry{"sh", SystemLanguage::SerboCroatian}, CodeEntry{"sr", SystemLanguage::SerboCroatian},
    CodeEntry{"hr", SystemLanguage::SerboCroatian}, CodeEntry{"bs", SystemLanguage::SerboCroatian},
    CodeEntry{"sk", SystemLanguage::Slovak},        CodeEntry{"sl", SystemLanguage::Slovenian},
    CodeEntry{"es", SystemLanguage::Spanish},       CodeEntry{"sv", SystemLanguage::Swedish},
    CodeEntry{"th", SystemLanguage::Thai},          CodeEntry{"tr", SystemLanguage::Turkish},
    CodeEntry{"uk", SystemLanguage::Ukrainian},     CodeEntry{"vi", SystemLanguage::Vietnamese},
};

constexpr std::array Names{
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
// Unknown is the last enumerator, 42, so 43 names are required. This catches a missing or extra
// name, but not two that are swapped.
static_assert(Names.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, and bytes above 127 are negative where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "zh_TW.UTF-8@mod" -> {"zh", "tw"}; "zh-Hant-HK" -> {"zh", "hant", "hk"}.
std::vector<std::string> Subtags(std::string_view code) {
    code = code.substr(0, code.find_first_of(".@"));
    std::vector<std::string> tags;
    std::size_t start = 0;
    // The test is <= so that an empty code still gives one empty tag, which lets LanguageFromCode
    // call front() without a check. A trailing separator gives an empty tag as well: "en_" becomes
    // {"en", ""}.
    while (start <= code.size()) {
        std::size_t end = code.find_first_of("-_", start);
        if (end == std::string_view::npos) {
            end = code.size();
        }
        tags.push_back(Lower(code.substr(start, end - start)));
        start = end + 1;
    }
    return tags;
}

SystemLanguage Chinese(const std::vector<std::string>& tags) {
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
        if (tags[i] == "hans") {
            return SystemLanguage::ChineseSimplified;
        }
    }
    // A separate pass, so that a script wins wherever it stands: "zh-TW-Hans" is simplified
    // although the region comes first.
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") {
            return SystemLanguage::ChineseTraditional;
        }
    }
    return SystemLanguage::ChineseSimplified;
}

} // namespace

SystemLanguage LanguageFromCode(std::string_view code) {
    std::vector<std::string> tags = Subtags(code);
    const std::string& language = tags.front();
    // "C.UTF-8" has lost its suffix by now and matches as "c". With further subtags these names do
    // not count: "_US" gives {"", "us"} and ends up as Unknown.
    if (tags.size() == 1 && (language.empty() || language == "c" || language == "posix")) {
        return SystemLanguage::English;
    }
    if (language == "zh") {
        return Chinese(tags);
    }
    for (const CodeEntry& entry : Codes) {
        if (entry.code == language) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

const char* ToString(SystemLanguage language) {
    auto index = static_cast<std::size_t>(language);
    // A number outside the enumeration gives "Unknown" instead of reading past the array; the cast
    // turns a negative one into a huge index, so one comparison covers both ends.
    return index < Names.size() ? Names[index] : "Unknown";
}

} // namespace Engine
