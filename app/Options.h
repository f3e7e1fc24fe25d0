#pragma once
// The command line of `velmora`, parsed and checked before anything runs.
//
//   Options options = ParseOptions({"--headless", "--seconds", "5"}); // throws UsageError
//
// Every option also accepts the form --name=value. A later occurrence of an option replaces an
// earlier one.

#include "engine/math/Random.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::App {

// A problem with the command line or the scenario file; the message names the option or step
// and what is wrong. The app prints it after "velmora: " and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A screenshot of the window, taken at the first frame drawn at or after `at` seconds of game
// clock (unscaled).
struct ScreenshotRequest {
    std::string file;
    double at = 0.0;

    friend bool operator==(const ScreenshotRequest&, const ScreenshotRequest&) = default;
};

// --autoplay: the bot plays (see app/autoplay/Autoplay.h).
struct AutoplayOptions {
    std::string mode = "clear";   // clear | fail | skip | mixed
    std::string result = "claim"; // claim | decline | mixed
    std::optional<int> levels;    // stop after this many cleared levels
    bool shop = false;            // --autoplay-shop: visit the shop now and then

    friend bool operator==(const AutoplayOptions&, const AutoplayOptions&) = default;
};

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> language;
    std::int64_t seed = Engine::Random::DefaultSeed;
    std::optional<Engine::Time::UtcTimePoint> now;
    std::optional<std::string> scriptPath;
    // "-" is standard output.
    std::optional<std::string> tracePath;
    // Frame statistics (JSON) written here at quit.
    std::optional<std::string> statsPath;
    // Seconds of game clock (unscaled) after which the run quits.
    std::optional<double> seconds;
    // Window size in screen points; headless runs use it as the screen size only when given.
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;
    // --safe-area L,T,R,B: pixels a simulated notch or system bar covers at each edge.
    std::optional<Engine::ScreenInsets> safeArea;
    // A level table pack read in place of data/LevelMasterPack.json.
    std::optional<std::string> levelsPath;
    // false: haptic feedback goes to the stub plugin (nothing vibrates).
    bool haptics = true;
    bool sound = true;
    bool music = true;
    // --screenshot FILE [--screenshot-at S] pairs, in the order given (window build only).
    std::vector<ScreenshotRequest> screenshots;
    // The scene to open after the start-up hooks instead of the loading scene (QA, demos).
    std::optional<std::string> scene;
    std::optional<AutoplayOptions> autoplay;
    // Set while parsing when an --autoplay-* option came without --autoplay (a usage error).
    bool autoplayImplied = false;
};

// `args` excludes the program name. Throws UsageError.
[[nodiscard]] Options ParseOptions(const std::vector<std::string_view>& args);

// Parses "YYYY-MM-DDTHH:MM:SSZ" (UTC); nullopt when malformed or not a real date and time.
// Years the clock can start in: it holds about 1677 to 2262, and a run goes on from its start.
inline constexpr int MinUtcYear = 1700;
inline constexpr int MaxUtcYear = 2200;
[[nodiscard]] std::optional<Engine::Time::UtcTimePoint> ParseUtc(std::string_view text);

// The --help text.
[[nodiscard]] std::string UsageText();

} // namespace Velmora::App
