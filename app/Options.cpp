/*
 * Turns the words of the command line into an Options value, or throws UsageError at the first
 * problem. ParseOptions walks the words from left to right, handles the flags without a value
 * itself and looks up the others in a table of small parsers, each of which checks its text before
 * storing it in Options. Rules between options wait until the walk is over, so they hold in either
 * order; only --screenshot-at looks back at what came before it. ParseUtc can also be called by
 * itself and reports bad text as an empty optional instead of throwing.
 */
#include "Options.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>

namespace Velmora::App {
namespace {

// Quotes inside the text are not escaped, so the result suits messages only.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Puts the option first, as in "--seed needs an integer, ...". Because it never returns, callers
// can use a parsed value right after their check without an else branch.
[[noreturn]] void Fail(std::string_view option, std::string_view problem) {
    throw UsageError(std::string(option) + " " + std::string(problem));
}

// Succeeds only when the number takes up the whole text: "12x" stops at the x and gives nullopt,
// and so do a leading space, a leading plus sign and a value too large for T. A minus sign is
// accepted for signed types, so callers check the range themselves.
template <class T> std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

double ParseSeconds(std::string_view option, std::string_view text) {
    const auto value = ParseWhole<double>(text);
    // from_chars also reads "inf" and "nan" as numbers. As a limit for --seconds neither would
    // ever be reached, and a NaN would slip past the test for negative values below.
    if (!value || !std::isfinite(*value)) {
        Fail(option, "needs a number, got " + Quoted(text));
    }
    if (*value < 0) {
        Fail(option, "needs a number >= 0, got " + Quoted(text));
    }
    return *value;
}

// Takes the whole signed 64-bit range, negative seeds included; 9223372036854775808 is one too
// many and is refused.
std::int64_t ParseSeed(std::string_view option, std::string_view text) {
    const auto value = ParseWhole<std::int64_t>(text);
    if (!value) {
        Fail(option, "needs an integer, got " + Quoted(text));
    }
    return *value;
}

// Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is not a
// whole number. Options is written only after both sides pass. windowGiven tells a size that was
// asked for from the default one, as a headless run changes the screen size only for the former.
void ParseWindow(std::string_view option, std::string_view text, Options& options) {
    constexpr int MaxSide = 16384;
    const auto x = text.find_first_of("xX");
    const auto width = x == std::string_view::npos ? std::nullopt : ParseWhole<int>(text.substr(0, x));
    // Without the npos test, npos + 1 would wrap to 0 and a plain "540" would be read as both
    // width and height.
    const auto height = x == std::string_view::npos ? std::nullopt : ParseWhole<int>(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0 || *width > MaxSide || *height > MaxSide) {
        Fail(option, "needs a size WIDTHxHEIGHT in pixels (1 to 16384 each), got " + Quoted(text));
    }
    options.windowWidth = *width;
    options.windowHeight = *height;
    options.windowGiven = true;
}

// Cuts one number off the front on each turn, so "0,40,0,20" becomes left 0, top 40, right 0,
// bottom 20. The fourth part is all that remains, which is why a fifth number fails: "4,5" does
// not parse as a whole.
Engine::ScreenInsets ParseSafeArea(std::string_view option, std::string_view text) {
    float values[4] = {};
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i) {
        const auto comma = rest.find(',');
        const std::string_view part = i < 3 ? rest.substr(0, comma) : rest;
        const auto value = ParseWhole<int>(part);
        // A missing comma has to fail here, before the last line of the loop computes comma + 1
        // from npos and starts again at the front of the text.
        if ((i < 3 && comma == std::string_view::npos) || !value || *value < 0 || *value > 16384) {
            Fail(option, "needs four pixel counts L,T,R,B (0 to 16384 each), got " + Quoted(text));
        }
        values[i] = static_cast<float>(*value);
        rest = i < 3 ? rest.substr(comma + 1) : std::string_view{};
    }
    return {.left = values[0], .top = values[1], .right = values[2], .bottom = values[3]};
}

// An empty value can arrive as "--lang=" or as an empty argument from the shell.
std::string NonEmpty(std::string_view option, std::string_view text, std::string_view what) {
    if (text.empty()) {
        Fail(option, "needs " + std::string(what) + ", got an empty value");
    }
    return std::string(text);
}

// The --autoplay-* options configure the bot; they need --autoplay itself (checked at the end).
AutoplayOptions& AutoplayFor(Options& options) {
    // The implied mark is set only when an --autoplay-* option comes before --autoplay. If
    // --autoplay came first, the settings exist already and the mark stays false.
    if (!options.autoplay) {
        options.autoplay.emplace();
        options.autoplayImplied = true;
    }
    return *options.autoplay;
}

using ValueParser = std::function<void(std::string_view option, std::string_view value, Options&)>;

// Built on the first call and then shared. std::less<> lets find take a string_view without making
// a std::string. Giving an option twice keeps the last value, except for --screenshot, which adds
// an entry each time.
const std::map<std::string, ValueParser, std::less<>>& ValueOptions() {
    static const std::map<std::string, ValueParser, std::less<>> parsers{
        {"--data-dir",
         [](auto option, auto value, Options& o) {
             o.dataDir = NonEmpty(option, value, "a directory");
         }},
        {"--lang",
         [](auto option, auto value, Options& o) {
             o.language = NonEmpty(option, value, "a language code");
         }},
        {"--seed",
         [](auto option, auto value, Options& o) {
             o.seed = ParseSeed(option, value);
         }},
        {"--now",
         [](auto option, auto value, Options& o) {
             o.now = ParseUtc(value);
             // An empty result covers bad form, an impossible date and a year out of range alike,
             // so the one message names both the form and the years.
             if (!o.now) {
                 Fail(option, "needs a UTC time YYYY-MM-DDTHH:MM:SSZ from year " +
                                  std::to_string(MinUtcYear) + " to " + std::to_string(MaxUtcYear) +
                                  ", got " + Quoted(value));
             }
         }},
        {"--script",
         [](auto option, auto value, Options& o) {
             o.scriptPath = NonEmpty(option, value, "a file");
         }},
        {"--trace",
         [](auto option, auto value, Options& o) {
             o.tracePath = NonEmpty(option, value, "a file or -");
         }},
        {"--stats",
         [](auto option, auto value, Options& o) {
             o.statsPath = NonEmpty(option, value, "a file");
         }},
        {"--seconds",
         [](auto option, auto value, Options& o) {
             o.seconds = ParseSeconds(option, value);
         }},
        {"--levels",
         [](auto option, auto value, Options& o) {
             o.levelsPath = NonEmpty(option, value, "a file");
         }},
        {"--haptics",
         [](auto option, auto value, Options& o) {
             // The match is exact: "ON", "true" and "1" are refused, not taken as off.
             if (value != "on" && value != "off") {
                 Fail(option, "needs on or off, got " + Quoted(value));
             }
             o.haptics = value == "on";
         }},
        {"--sound",
         [](auto option, auto value, Options& o) {
             if (value != "on" && value != "off") {
                 Fail(option, "needs on or off, got " + Quoted(value));
             }
             o.sound = value == "on";
         }},
        {"--music",
         [](auto option, auto value, Options& o) {
             if (value != "on" && value != "off") {
                 Fail(option, "needs on or off, got " + Quoted(value));
             }
             o.music = value == "on";
         }},
        {"--window",
         [](auto option, auto value, Options& o) {
             ParseWindow(option, value, o);
         }},
        {"--safe-area",
         [](auto option, auto value, Options& o) {
             o.safeArea = ParseSafeArea(option, value);
         }},
        {"--screenshot",
         [](auto option, auto value, Options& o) {
             // Time 0.0 stands unless a --screenshot-at follows.
             o.screenshots.push_back({NonEmpty(option, value, "a file"), 0.0});
         }},
        {"--screenshot-at",
         [](auto option, auto value, Options& o) {
             if (o.screenshots.empty()) {
                 Fail(option, "must follow a --screenshot FILE");
             }
             // Changes only the latest request: "--screenshot a.png --screenshot b.png
             // --screenshot-at 2" leaves a.png at 0 and sets b.png to 2.
             o.screenshots.back().at = ParseSeconds(option, value);
         }},
        {"--autoplay-levels",
         [](auto option, auto value, Options& o) {
             const auto levels = ParseWhole<int>(value);
             if (!levels || *levels < 1) {
                 Fail(option, "needs a whole number >= 1, got " + Quoted(value));
             }
             AutoplayFor(o).levels = *levels;
         }},
        {"--autoplay-mode",
         [](auto option, auto value, Options& o) {
             // BotSettings in App.cpp compares these words again and turns one it does not know
             // into Clear, so a new mode must be added in both places.
             if (value != "clear" && value != "fail" && value != "skip" && value != "mixed") {
                 Fail(option, "needs clear, fail, skip or mixed, got " + Quoted(value));
             }
             AutoplayFor(o).mode = std::string(value);
         }},
        {"--autoplay-result",
         [](auto option, auto value, Options& o) {
             // As with the mode, BotSettings matches these words again, with Claim for one it does
             // not know.
             if (value != "claim" && value != "decline" && value != "mixed") {
                 Fail(option, "needs claim, decline or mixed, got " + Quoted(value));
             }
             AutoplayFor(o).result = std::string(value);
         }},
        {"--scene",
         [](auto option, auto value, Options& o) {
             o.scene = NonEmpty(option, value, "a scene name");
         }},
    };
    return parsers;
}

// Returns -1 when a character is not a digit, signs included. There is no bounds check: the caller
// must make sure that at + count lies within the text.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

// Checks the form first, then the digits, the year range and the calendar, and converts only what
// passed them all.
std::optional<Engine::Time::UtcTimePoint> ParseUtc(std::string_view text) {
    // Position of each separator in "YYYY-MM-DDTHH:MM:SSZ".
    constexpr std::string_view Shape = "0000-00-00T00:00:00Z";
    // The exact length keeps the fixed positions used below inside the text.
    if (text.size() != Shape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < Shape.size(); ++i) {
        // A '0' in Shape marks a digit's place, which is skipped here and left to Digits.
        if (Shape[i] != '0' && text[i] != Shape[i]) {
            return std::nullopt;
        }
    }
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // Must come before the casts to unsigned below, which would turn -1 into a huge number.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    // The clock counts nanoseconds in 64 bits, about 1677 to 2262; keep a margin for the run.
    if (year < MinUtcYear || year > MaxUtcYear) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // sys_days would roll 30 February over into March, so the calendar is checked before
    // converting. A leap second, 23:59:60, is refused.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const auto time = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                      std::chrono::seconds(second);
    // The sum counts whole seconds; the cast changes it to the unit of the engine's clock.
    return std::chrono::time_point_cast<Engine::Time::UtcTimePoint::duration>(time);
}

// A thrown error discards the partly filled Options, so callers see a complete result or none.
Options ParseOptions(const std::vector<std::string_view>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a mistake elsewhere on the line is still reported
            // instead of the help text.
            options.help = true;
            continue;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--autoplay-shop") {
            AutoplayFor(options).shop = true;
            continue;
        }
        if (arg == "--autoplay") {
            // Settings made by an earlier --autoplay-* option are kept: "--autoplay-levels 3
            // --autoplay" still stops after 3 levels.
            if (!options.autoplay) {
                options.autoplay.emplace();
            }
            options.autoplayImplied = false;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Splits at the first equals sign only, so "--data-dir=a=b" names the directory "a=b".
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const auto parser = ValueOptions().find(name);
        if (parser == ValueOptions().end()) {
            // The bare flags were handled above, so these names get here only with a value
            // attached, as in "--headless=1".
            if (name == "--headless" || name == "--help" || name == "--autoplay" ||
                name == "--autoplay-shop") {
                Fail(name, "takes no value");
            }
            if (arg.starts_with("-")) {
                throw UsageError("unknown option " + Quoted(arg) + " (see --help)");
            }
            throw UsageError("unexpected argument " + Quoted(arg) + " (see --help)");
        }
        // "--lang=" does have a value, an empty one, and goes on to its parser, which refuses it.
        if (!value) {
            // "--lang --seconds 1" forgot the language; don't take the next option as it.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                Fail(name, "needs a value (see --help)");
            }
            // Advancing i keeps the loop from reading the value as an option. A single dash may
            // start a value, so "--trace -" works and "--seconds -1" gets the parser's own
            // message; a value that starts with two dashes needs the form with an equals sign.
            value = args[++i];
        }
        parser->second(name, *value, options);
    }
    // Still set only if --autoplay itself was never given, before or after the others.
    if (options.autoplayImplied) {
        throw UsageError(
            "--autoplay-levels, --autoplay-mode, --autoplay-result and --autoplay-shop need --autoplay");
    }
    if (options.autoplay && options.scriptPath) {
        throw UsageError("--autoplay and --script both drive the game; give one of them");
    }
    // Play schedules screenshots only when it has a window, so a headless run would end without
    // the files and without a word.
    if (options.headless && !options.screenshots.empty()) {
        throw UsageError("--screenshot needs the window; leave out --headless (with no display, run under "
                         "xvfb-run or SDL_VIDEODRIVER=offscreen)");
    }
    return options;
}

// The defaults and limits are typed out by hand, so a change to an option or its parser must be
// repeated here.
std::string UsageText() {
    return R"(Usage: velmora [options]

Runs the game in a window, or headless with a fixed frame time of 1/60 s.

Options:
  --headless            no window; frames step 1/60 s of game time each
  --data-dir DIR        private files directory (saves); created when missing
  --lang CODE           device language: en, ja, zh-Hans, zh-Hant, de, fr, ko, ru or any other code
  --seed N              seed of the random generator (default 1)
  --now TIME            UTC clock start, YYYY-MM-DDTHH:MM:SSZ (default: the system clock)
  --script FILE         scenario script (JSON) to play; checked before the run starts
  --trace FILE          write trace events as JSON lines to FILE ("-": standard output)
  --stats FILE          write frame statistics per scene (JSON) to FILE at quit
  --seconds S           quit after S seconds of game clock
  --window WxH          window size in points (default 540x960); headless: the screen size
  --safe-area L,T,R,B   simulate a notched phone: pixels covered at the left, top, right, bottom
  --levels FILE         level table pack (JSON) to play instead of data/LevelMasterPack.json
  --haptics on|off      haptic feedback (default on); off uses the stub plugin
  --sound on|off        sound effects (default on); off holds for this run, the saved switch stays
  --music on|off        music (default on); likewise
  --scene NAME          open scene NAME after start-up instead of "Loading" (QA, demos)
  --autoplay            the bot plays the game with injected taps and drags
  --autoplay-levels N   ... and stops (quits) after N cleared levels
  --autoplay-mode M     clear (default), fail (lose on purpose), skip (the skip video) or mixed
  --autoplay-result R   on the result screen: claim (default), decline or mixed
  --autoplay-shop       ... and goes home every fifth level to buy in the shop (off by default)
  --screenshot FILE     save a PNG of the window to FILE (window only; may be given several times)
  --screenshot-at S     ... at S seconds of game clock (default 0), for the --screenshot before it
  --help                show this text

   or: velmora save dump [--data-dir DIR]
       prints every saved value in DIR (default: the private files directory) and exits
   or: velmora check
       reads and checks every content table in data/ (VELMORA_DATA_DIR), exit 0 or 1

Exit status: 0 success, 2 usage or script error, 1 run-time failure.
)";
}

} // namespace Velmora::App
