/*
 * Calls the parser directly, without starting the app, and checks the values it returns or the
 * error it throws. ParseOptions turns a list of arguments into an Options value and throws
 * UsageError for what it refuses. ParseUtc reports a bad time by returning an empty optional
 * instead.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Velmora::App {
namespace {

// Mixes "--name value" with "--name=value" in one line. The seed -12 shows that a value may begin
// with a single dash.
TEST(Options, ParsesEveryOptionInBothForms) {
    const Options o =
        ParseOptions({"--headless", "--data-dir", "/tmp/x", "--lang=zh-Hant", "--seed", "-12", "--now",
                      "2024-03-01T12:30:05Z", "--script=s.json", "--trace", "-", "--seconds", "2.5",
                      "--window", "720x1280", "--levels", "qa.json", "--haptics=off"});
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.language, "zh-Hant");
    EXPECT_EQ(o.seed, -12);
    // Compares with ParseUtc itself; whether that function reads times correctly is checked in
    // UtcTimesAreStrict.
    EXPECT_EQ(o.now, ParseUtc("2024-03-01T12:30:05Z"));
    EXPECT_EQ(o.scriptPath, "s.json");
    EXPECT_EQ(o.tracePath, "-");
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.windowGiven);
    EXPECT_EQ(o.levelsPath, "qa.json");
    EXPECT_FALSE(o.haptics);
}

TEST(Options, SafeAreaTakesFourPixelInsets) {
    const Options o = ParseOptions({"--safe-area", "0,88,0,34"});
    ASSERT_TRUE(o.safeArea.has_value());
    // The order is left, top, right, bottom, so 88 is the top inset and 34 the bottom one.
    EXPECT_EQ(*o.safeArea, (Engine::ScreenInsets{.left = 0, .top = 88, .right = 0, .bottom = 34}));
    EXPECT_FALSE(ParseOptions({}).safeArea.has_value());
    // Exactly four whole numbers from 0 are accepted: too few, too many, an empty field, a minus
    // sign, letters and fractions are refused.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,2,-3,4", "a,b,c,d", "1,,3,4", "1.5,2,3,4"}) {
        EXPECT_THROW((void)ParseOptions({"--safe-area", bad}), UsageError) << bad;
    }
}

TEST(Options, ScreenshotsComeInPairsInTheOrderGiven) {
    const Options o = ParseOptions(
        {"--screenshot", "a.png", "--screenshot-at", "2.5", "--screenshot=b.png", "--scene", "RenderDemo"});
    // --screenshot-at belongs to the --screenshot before it. a.png gets 2.5, and b.png, which has
    // no time of its own, gets 0.
    EXPECT_EQ(o.screenshots, (std::vector<ScreenshotRequest>{{"a.png", 2.5}, {"b.png", 0.0}}));
    EXPECT_EQ(o.scene, "RenderDemo");
    EXPECT_THROW((void)ParseOptions({"--screenshot-at", "1"}), UsageError); // no file before it
    EXPECT_THROW((void)ParseOptions({"--headless", "--screenshot", "a.png"}), UsageError); // nothing to shoot
}

TEST(Options, DefaultsAreAPortraitWindowAndAFixedSeed) {
    const Options o = ParseOptions({});
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    // Tells a default size from a requested one, which the numbers alone cannot do if the user
    // asks for 540x960.
    EXPECT_FALSE(o.windowGiven);
    EXPECT_EQ(o.seed, Engine::Random::DefaultSeed);
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_FALSE(o.levelsPath.has_value());
    EXPECT_TRUE(o.haptics);
}

TEST(Options, UtcTimesAreStrict) {
    using namespace std::chrono;
    // 2024 is a leap year, so February 29 exists; the same day in 2023 is in the list of refused
    // times below.
    EXPECT_EQ(ParseUtc("2024-02-29T23:59:59Z"), sys_days(2024y / February / 29) + 23h + 59min + 59s);
    EXPECT_EQ(ParseUtc("1970-01-01T00:00:00Z"), system_clock::time_point{});
    EXPECT_TRUE(ParseUtc("1700-01-01T00:00:00Z").has_value());
    EXPECT_TRUE(ParseUtc("2200-12-31T23:59:59Z").has_value());
    for (const char* bad :
         {"2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T00:60:00Z",
          "2024-01-01 00:00:00Z", "2024-01-01T00:00:00", "2024-1-01T00:00:00Z", "2024-01-01T00:00:0xZ", "",
          // Beyond what the clock holds (about 1677 to 2262) with a margin for the run.
          "0001-01-01T00:00:00Z", "1699-12-31T23:59:59Z", "2201-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
        EXPECT_FALSE(ParseUtc(bad).has_value()) << bad;
    }
}

TEST(Options, AutoplayTakesItsSettingsOnlyWithTheFlag) {
    EXPECT_FALSE(ParseOptions({}).autoplay.has_value());
    // The mode comes before --autoplay here, so the parser cannot demand the flag until it has
    // read the whole line.
    const Options o = ParseOptions(
        {"--autoplay-mode=mixed", "--autoplay", "--autoplay-levels", "20", "--autoplay-result", "decline"});
    ASSERT_TRUE(o.autoplay.has_value());
    EXPECT_EQ(*o.autoplay, (AutoplayOptions{"mixed", "decline", 20}));
    // Without settings the bot clears levels, claims rewards and has no limit on the number of
    // levels.
    EXPECT_EQ(*ParseOptions({"--autoplay"}).autoplay, (AutoplayOptions{"clear", "claim", std::nullopt}));

    const std::vector<std::vector<std::string_view>> bad{
        {"--autoplay-levels", "3"},                   // without --autoplay
        {"--autoplay", "--autoplay-levels", "0"},     // at least one level
        {"--autoplay", "--autoplay-mode", "win"},     // unknown mode
        {"--autoplay", "--autoplay-result", "maybe"}, // unknown choice
        {"--autoplay=yes"},                           // a flag takes no value
        {"--autoplay", "--script", "s.json"},         // two drivers
    };
    for (const auto& args : bad) {
        // The arguments are printed on failure because the cases have no names.
        EXPECT_THROW((void)ParseOptions(args), UsageError) << testing::PrintToString(args);
    }
}

} // namespace
} // namespace Velmora::App
