/*
 * Pins down how language codes turn into SystemLanguage values, and which number and name those
 * values have. Both tests walk a table and use EXPECT, so one wrong row is reported without hiding
 * the rest.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct CodeCase {
    const char* code;
    SystemLanguage expected;
};

TEST(SystemLanguage, MapsCodesFromTheCommandLineAndTheLocale) {
    // Case does not matter, and a hyphen or an underscore may separate the parts. A charset after
    // the dot or a modifier after the at sign does not change the result: de_AT@euro is German.
    // For Chinese a script tag decides first, then the region, with TW, HK and MO giving
    // Traditional; plain zh is Simplified. The primary part must match as a whole, so "english" is
    // Unknown. C counts as English alone or with a charset, but C_FR does not. An empty code is
    // English, yet a lone separator is Unknown.
    const CodeCase cases[] = {
        // --lang tags
        {"en", SystemLanguage::English},
        {"ja", SystemLanguage::Japanese},
        {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},
        {"ko", SystemLanguage::Korean},
        {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},
        {"pt-BR", SystemLanguage::Portuguese},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional}, // the script decides before the region
        {"zh-Hans-TW", SystemLanguage::ChineseSimplified},
        {"ZH-hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::ChineseSimplified},
        {"EN", SystemLanguage::English},
        // POSIX locale names
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de_AT@euro", SystemLanguage::German},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh_CN.GB18030", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
        {"af", SystemLanguage::Afrikaans},
        // the untranslated default locale
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        // not a language we know
        {"xx", SystemLanguage::Unknown},
        {"eo", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
        {"-", SystemLanguage::Unknown},
        {"_US", SystemLanguage::Unknown},
        {"Cx", SystemLanguage::Unknown},
        {"C_FR", SystemLanguage::Unknown},
    };
    for (const CodeCase& c : cases) {
        // The message shows both names, since a failed enum comparison would otherwise be hard to
        // read.
        EXPECT_EQ(LanguageFromCode(c.code), c.expected)
            << "code \"" << c.code << "\" gave " << ToString(LanguageFromCode(c.code)) << ", expected "
            << ToString(c.expected);
    }
}

// Saved settings and the localization table's column languages store these numbers.
TEST(SystemLanguage, KeepsThePlatformNumbering) {
    // The rows are samples from the start, middle and end of the range. Shifting the numbering,
    // for example by putting a new language in the middle, would break the rows after it. Chinese
    // keeps its own number, 6, apart from Simplified at 40 and Traditional at 41.
    const std::pair<SystemLanguage, int> numbers[] = {
        {SystemLanguage::Afrikaans, 0},
        {SystemLanguage::Chinese, 6},
        {SystemLanguage::English, 10},
        {SystemLanguage::French, 14},
        {SystemLanguage::German, 15},
        {SystemLanguage::Japanese, 22},
        {SystemLanguage::Korean, 23},
        {SystemLanguage::Russian, 30},
        {SystemLanguage::SerboCroatian, 31},
        {SystemLanguage::Vietnamese, 39},
        {SystemLanguage::ChineseSimplified, 40},
        {SystemLanguage::ChineseTraditional, 41},
        {SystemLanguage::Unknown, 42},
    };
    for (auto [language, number] : numbers) {
        EXPECT_EQ(static_cast<int>(language), number) << ToString(language);
    }
    // Compares the characters, as EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_STREQ(ToString(SystemLanguage::Norwegian), "Norwegian");
}

} // namespace
} // namespace Engine
