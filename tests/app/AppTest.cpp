/*
 * Runs whole command lines of the app inside the test process and checks what they leave behind:
 * exit code, printed text, trace events, save files and engine state. The fixture gives each test
 * its own temporary directory. Run fills out_ and err_, and the next Run overwrites them, so the
 * checks on one run must come before the next. Engine state stays readable after Run returns,
 * until TearDown resets it. Exit code 0 means success, 2 a refused command line or a refused file
 * named on it, and 1 a run or a save dump that failed.
 */
#include "app/App.h"

#include "tests/support/RunApp.h"
#include "tests/support/engine/EngineTest.h"

#include "engine/input/ScreenPoints.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "game/services/NativeUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Velmora::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AppTest : public Engine::Testing::EngineTest {
protected:
    // The base fixture is set up first and torn down last, so this class's own steps run inside
    // it.
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time apart; the test name keeps
        // the tests of one process apart.
        dir_ = fs::temp_directory_path() / ("velmora-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Registered resolvers, application settings and trace events are process-wide. Without
        // these resets, what one test registered or ran would reach the next test.
        Engine::ScreenPoints::Reset();
        Engine::Application::Reset();
        Engine::Trace::Reset();
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }

    // Runs the command line in-process; standard output and error are kept in out_ and err_.
    // Saves go to the test's directory unless the arguments name one.
    int Run(std::vector<std::string> args) {
        // The prefix matches both "--data-dir x" and "--data-dir=x", so a directory chosen by the
        // test stands. Otherwise the pair goes at the end of the line, where it can follow an
        // option that lacks its value: "--headless --seconds" becomes "--headless --seconds
        // --data-dir ...", and the parser must still report that --seconds needs a value.
        if (std::none_of(args.begin(), args.end(),
                         [](const std::string& a) { return a.starts_with("--data-dir"); })) {
            args.push_back("--data-dir");
            args.push_back((dir_ / "data").string());
        }
        Testing::AppRun run = Testing::RunApp(std::move(args));
        out_ = std::move(run.out);
        err_ = std::move(run.err);
        return run.code;
    }
    std::string Script(const std::string& text) {
        // The counter gives each script of a test its own file, script1.json, script2.json and so
        // on, so scripts prepared together in a case table do not overwrite each other. Some
        // expected messages quote these names, so the order of the calls matters there.
        const fs::path path = dir_ / ("script" + std::to_string(++scripts_) + ".json");
        // The temporary stream is destroyed at the end of the statement, which writes the text out
        // before the path is handed to a run.
        std::ofstream(path) << text;
        return path.string();
    }
    // Reads a file of one JSON value per line. A line that is not JSON makes parse throw and so
    // fails the test. A file that cannot be opened gives an empty vector, so check the size before
    // using front() or back().
    static std::vector<json> Lines(const fs::path& path) {
        std::ifstream in(path);
        std::vector<json> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }
    // Reads the events kept in memory, so it works for runs without --trace too. at() throws if an
    // event has no name.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const json& e : Engine::Trace::Events()) {
            names.push_back(e.at("event").get<std::string>());
        }
        return names;
    }

    fs::path dir_;
    std::string out_;
    std::string err_;
    int scripts_ = 0;
};

struct CommandCase {
    std::vector<std::string> args;
    int code;
    const char* message; // in standard error; empty: nothing is printed; null: no error printed
};

TEST_F(AppTest, ExitCodesAndMessagesForOptions) {
    // The rows without --headless end at the help text or at a refused option; the rows that
    // really run the game are headless. An option name is not accepted as a value ("--lang
    // --seconds 1" lacks a value), while "-1" is taken as a value and then refused for its range.
    // Zero seconds is a legal length.
    const CommandCase cases[] = {
        {{"--headless", "--seconds", "0.1"}, 0, ""},
        {{"--headless", "--seconds=0", "--window", "720x1280", "--seed", "9", "--lang", "ja"}, 0, ""},
        {{"--help"}, 0, ""},
        {{"--seconds", "abc"}, 2, R"(velmora: --seconds needs a number, got "abc")"},
        {{"--headless", "--seconds", "-1"}, 2, R"(--seconds needs a number >= 0, got "-1")"},
        {{"--headless", "--seconds"}, 2, "--seconds needs a value"},
        {{"--lang", "--seconds", "1"}, 2, "--lang needs a value"},
        {{"--seed", "1.5"}, 2, R"(--seed needs an integer, got "1.5")"},
        {{"--now", "2024-02-30T00:00:00Z"},
         2,
         R"(--now needs a UTC time YYYY-MM-DDTHH:MM:SSZ from year 1700 to 2200, got "2024-02-30)"},
        {{"--now", "0001-01-01T00:00:00Z"}, 2, R"(--now needs a UTC time)"},
        {{"--window", "540"}, 2, R"(--window needs a size WIDTHxHEIGHT)"},
        {{"--window", "0x960"}, 2, R"(--window needs a size WIDTHxHEIGHT)"},
        {{"--lang", ""}, 2, "--lang needs a language code"},
        {{"--headless=yes"}, 2, "--headless takes no value"},
        {{"--fullscreen"}, 2, R"(velmora: unknown option "--fullscreen")"},
        {{"--haptics", "maybe"}, 2, R"(velmora: --haptics needs on or off, got "maybe")"},
        {{"--levels", "/nonexistent/levels.json"},
         2,
         "velmora: --levels: /nonexistent/levels.json: file not found"},
        {{"level3"}, 2, R"(unexpected argument "level3")"},
        {{"--headless", "--scene", "Nowhere"}, 2, R"(velmora: --scene: no scene named "Nowhere")"},
        {{"--headless", "--screenshot", "x.png"}, 2, "--screenshot needs the window"},
        {{"--headless", "--scene", "MotionDemo", "--seconds", "2"}, 0, nullptr}, // info lines may follow
        {{"--script", "/nonexistent/velmora.json"},
         2,
         R"(--script: cannot read "/nonexistent/velmora.json")"},
        {{"--headless", "--seconds", "1", "--trace", "/nonexistent/dir/trace.jsonl"},
         2,
         R"(--trace: cannot create "/nonexistent/dir/trace.jsonl")"},
        {{"--headless", "--seconds", "1", "--data-dir", "/proc/velmora"},
         2,
         R"(--data-dir: cannot create the directory "/proc/velmora")"},
    };
    // The rows share one directory and run in order, so a data directory made by one row is there
    // for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(Run(c.args), c.code);
        // A null message still rules out the "velmora:" prefix that error lines carry, so
        // information lines may appear but errors may not.
        if (c.message == nullptr) {
            EXPECT_EQ(err_.find("velmora:"), std::string::npos) << err_;
        } else if (*c.message == '\0') {
            EXPECT_EQ(err_, "");
        } else {
            // A substring is enough, because some rows leave out the prefix or the rest of the
            // message.
            EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
        }
    }
}

TEST_F(AppTest, HelpGoesToStandardOutput) {
    // Help is asked for last, after another option and without --headless, and must still win with
    // exit code 0.
    EXPECT_EQ(Run({"--seconds", "5", "--help"}), 0);
    for (const char* option : {"--headless", "--data-dir", "--lang", "--seed", "--now", "--script", "--trace",
                               "--seconds", "--window", "--levels", "--haptics", "save dump", "--help"}) {
        EXPECT_NE(out_.find(option), std::string::npos) << option;
    }
}

TEST_F(AppTest, OptionsConfigureTheEngine) {
    const fs::path data = dir_ / "saves";
    // An assertion rather than an expectation: the checks below read state that a refused command
    // line would not have set.
    ASSERT_EQ(Run({"--headless", "--data-dir", data.string(), "--lang", "zh-Hant", "--now",
                   "2024-03-01T12:00:00Z", "--seconds", "1", "--seed", "5"}),
              0)
        << err_;
    // The directory did not exist before the run, so the run itself must have created it.
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(Engine::Application::PersistentDataPath(), data);
    EXPECT_EQ(Engine::Application::SystemLanguage(), Engine::SystemLanguage::ChineseTraditional);
    using namespace std::chrono;
    // The UTC clock started at --now and ran for the second of game clock.
    EXPECT_EQ(round<seconds>(Engine::Time::UtcNow()), sys_days(2024y / March / 1) + 12h + 1s);
    // The value has to be drawn before the generator is seeded again. It equals the first value of
    // seed 5, so the option reached the generator and the one-second run left the sequence at its
    // start.
    const float drawn = Engine::Random::Value();
    Engine::Random::Seed(5);
    EXPECT_EQ(drawn, Engine::Random::Value());
}

TEST_F(AppTest, TraceToStandardOutputIsJsonLinesEndingWithQuit) {
    EXPECT_EQ(Run({"--headless", "--seconds", "1", "--trace", "-"}), 0) << err_;
    std::istringstream out(out_);
    std::vector<json> lines;
    // Each line of output goes through the parser, so other text mixed into the trace would throw
    // and fail the test.
    for (std::string line; std::getline(out, line);) {
        lines.push_back(json::parse(line));
    }
    // front() and back() need a line to refer to, hence the assertion. Two lines are the least a
    // run can give here: the first scene and the quit.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front()["event"], "scene_loaded");
    EXPECT_EQ(lines.front()["scene"], "Loading");
    EXPECT_EQ(lines.back()["event"], "quit");
    EXPECT_EQ(lines.back()["reason"], "seconds");
    // One second at 60 frames a second ends at frame 60.
    EXPECT_EQ(lines.back()["frame"], 60);
}

TEST_F(AppTest, ScriptThatTapsAndWaitsRunsToItsQuit) {
    // The script goes through each kind of timed step once and ends with its own quit. --seconds
    // 30 is an upper limit that should not be reached, so a script that hangs ends with reason
    // "seconds" instead of "requested".
    const std::string script = Script(R"({
        "sdk": {"rewarded_ready": false},
        "steps": [{"wait_scene": "Loading"}, {"wait": 0.5}, {"tap": [540, 960]},
                  {"drag": {"from": [540, 400], "to": [700, 900], "seconds": 0.25}},
                  {"hold": {"at": [100, 100], "seconds": 0.2}}, {"pause": true}, {"pause": false},
                  {"quit": true}]})");
    const fs::path trace = dir_ / "trace.jsonl";
    ASSERT_EQ(Run({"--headless", "--script", script, "--trace", trace.string(), "--seconds", "30"}), 0)
        << err_;

    const auto lines = Lines(trace);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front()["event"], "scene_loaded");
    EXPECT_EQ(lines.back()["event"], "quit");
    EXPECT_EQ(lines.back()["reason"], "requested");
    EXPECT_EQ(lines.back()["code"], 0);
    // Quit came from the script, long before --seconds: 0.5 + 2 frames + 0.25 s + 2 frames + 0.2 s.
    EXPECT_LT(lines.back()["t"].get<double>(), 1.2);
    // The script's "sdk" block changes the profile, and the change is still visible after the run.
    EXPECT_FALSE(Engine::Sdk::Profile().rewardedReady);
}

TEST_F(AppTest, ScriptKeepsTheGameRunningAfterItsLastStepUntilSeconds) {
    const std::string script = Script(R"({"steps": [{"tap": [1, 1]}]})");
    // The script has no quit step, so its end must not end the run: the game goes on to 2 s, which
    // is frame 120, and stops with the reason of the time limit.
    ASSERT_EQ(Run({"--headless", "--script", script, "--seconds", "2"}), 0) << err_;
    const auto quits = Engine::Trace::EventsNamed("quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["reason"], "seconds");
    EXPECT_EQ(quits[0]["frame"], 120);
}

TEST_F(AppTest, RunTimeFailuresExitWithOneNamingTheStep) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Steps are counted from 1 in the messages. The first case sets its own timeout of 2 s and the
    // second shows the 10 s used when none is given. The third names an object for which no
    // resolver gives a position.
    const Case cases[] = {
        {R"({"steps": [{"wait": 0.1}, {"wait_scene": "Room", "timeout": 2}]})",
         R"(velmora: script step 2 ("wait_scene"): scene "Room" not active after 2 s (active scene: "Introduction"))"},
        {R"({"steps": [{"wait_scene": "Nowhere"}]})", R"(scene "Nowhere" not active after 10 s)"},
        {R"({"steps": [{"tap_object": "Loading"}]})",
         R"(script step 1 ("tap_object"): object "Loading" has no position on the screen)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // No --seconds here: the failing step alone has to end the run.
        EXPECT_EQ(Run({"--headless", "--script", Script(c.script)}), 1);
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
        const auto quits = Engine::Trace::EventsNamed("quit");
        // One quit per case also shows that the events of the previous case's run are gone when a
        // new run starts.
        ASSERT_EQ(quits.size(), 1u);
        EXPECT_EQ(quits[0]["code"], 1);
        EXPECT_EQ(quits[0]["reason"], "failure");
    }
}

TEST_F(AppTest, TapObjectUsesRegisteredResolvers) {
    (void)Engine::ScreenPoints::Register([](Engine::GameObject& go) {
        return go.name == "Loading" ? std::optional<Engine::Vector2>(Engine::Vector2(10, 20)) : std::nullopt;
    });
    EXPECT_EQ(
        Run({"--headless", "--script", Script(R"({"steps": [{"tap_object": "Loading"}, {"quit": true}]})")}),
        0)
        << err_;
}

TEST_F(AppTest, BadScriptFailsBeforeAnythingRuns) {
    const fs::path trace = dir_ / "trace.jsonl";
    // Steps 1 and 2 are valid, so an error about step 3 with no wait carried out shows that the
    // whole script is checked before its first step runs.
    const std::string script = Script(R"({"steps": [{"wait": 1}, {"wait": 2}, {"tap": "middle"}]})");
    EXPECT_EQ(Run({"--headless", "--script", script, "--trace", trace.string()}), 2);
    // The full text is compared, so exactly one line may be printed.
    EXPECT_EQ(err_, "velmora: script step 3 (\"tap\"): expected [x, y] numbers, got \"middle\"\n");
    // A bad script must be found before the trace file is created, or a failed start would leave
    // an empty file or replace an older trace.
    EXPECT_FALSE(fs::exists(trace));
    EXPECT_TRUE(EventNames().empty());

    // Cut off in the middle of the array, so this fails in the JSON parser and not in the check of
    // the steps.
    EXPECT_EQ(Run({"--headless", "--script", Script("{\"steps\": [")}), 2);
    EXPECT_NE(err_.find("is not valid JSON"), std::string::npos) << err_;
}

TEST_F(AppTest, HostileJsonExitsWithTwoNamingTheFileAndThePlace) {
    const fs::path levels = dir_ / "levels.json";
    std::ofstream(levels)
        << "{\"masters\": [{\"dates\": [{\"levels\": [\n{\"scene\": \"Kiss\", \"stage\": 1e400}]}]}]}";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--script", Script(R"({"steps":[{"wait":1e400}]})")},
         "script1.json:1:19: malformed JSON: number overflow parsing '1e400'"},
        {{"--headless", "--script", Script(std::string(100000, '[') + std::string(100000, ']'))},
         "script2.json:1:65: malformed JSON: nested deeper than 64 levels"},
        {{"--headless", "--script",
          Script("{\"steps\":[" + std::string(60, '[') + std::string(60, ']') + "]}")},
         "expected an object such as {\"wait\": 1}, got [[[["},
        {{"--headless", "--levels", levels.string()}, "levels.json:2:28: malformed JSON: number overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), 2);
        // The printed text is cut here, so a failure does not flood the log with brackets.
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_.substr(0, 300);
        // The limit includes the path of the temporary directory. An echo of the 100000-bracket
        // script would exceed it by far.
        EXPECT_LT(err_.size(), 300u) << "no value is printed whole";
    }
}

TEST_F(AppTest, AScriptWaitsThroughAPauseWhileTheGameStandsStill) {
    // The waits add up to 1 + 10 + 1 = 12 s, of which the 10 s in the middle fall inside the
    // pause.
    const std::string script = Script(
        R"({"steps": [{"wait": 1}, {"pause": true}, {"wait": 10}, {"pause": false}, {"wait": 1}, {"quit": true}]})");
    ASSERT_EQ(Run({"--headless", "--script", script}), 0) << err_;
    const auto quit = Engine::Trace::EventsNamed("quit");
    ASSERT_EQ(quit.size(), 1u);
    // The frames of the pause went by (the script's waits are real time), the game's clock did not.
    EXPECT_GE(quit[0]["frame"].get<int>(), 12 * 60);
    // Two of the twelve seconds count for the game; the tolerance of 0.05 s allows three frames
    // for the steps in between.
    EXPECT_NEAR(quit[0]["t"].get<double>(), 2.0, 0.05);
}

TEST_F(AppTest, StartsWithLoadingThenTheIntroductionOnAFreshSave) {
    ASSERT_EQ(Run({"--headless", "--now", "2026-03-01T08:00:00Z", "--seconds", "2", "--haptics", "off"}), 0)
        << err_;
    std::vector<std::string> scenes;
    for (const json& e : Engine::Trace::EventsNamed("scene_loaded")) {
        scenes.push_back(e.at("scene").get<std::string>());
    }
    // The whole list is compared, so a repeated load or a third scene within the 2 s would fail as
    // well.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Introduction"}));
    // --haptics off selects the stub, and the choice can still be read after the run.
    EXPECT_TRUE(Orrisk::NativeUtils::UsesStubPlugin());
    // The quit flushed what the run touched, one file per key.
    EXPECT_FALSE(fs::is_empty(dir_ / "data" / "serialize_data"));
}

TEST_F(AppTest, StatsFileListsEveryScenesFramesWithTheFirstFramesApart) {
    const fs::path stats = dir_ / "stats.json";
    ASSERT_EQ(
        Run({"--headless", "--now", "2026-03-01T08:00:00Z", "--seconds", "2", "--stats", stats.string()}), 0)
        << err_;
    // A missing or broken file makes parse throw, so the test cannot go on with an empty document.
    const json file = json::parse(std::ifstream(stats));
    ASSERT_EQ(file.at("scenes").size(), 2u);
    const json& loading = file["scenes"][0];
    const json& introduction = file["scenes"][1];
    EXPECT_EQ(loading.at("scene"), "Loading");
    EXPECT_EQ(introduction.at("scene"), "Introduction");
    // 120 frames of 1/60 s, and the start-up build of the first scene before them.
    EXPECT_EQ(file.at("frames"), 121);
    EXPECT_EQ(loading.at("frames").get<int>() + introduction.at("frames").get<int>(), 121);
    for (const json* scene : {&loading, &introduction}) {
        EXPECT_EQ(scene->at("visits"), 1);
        EXPECT_EQ(scene->at("first_frame_cpu_ms").at("count"), 1);
        // The first frame of a visit is counted apart, so with one visit cpu_ms holds one sample
        // fewer than the scene has frames. Over both scenes that is 121 - 2 = 119 samples.
        EXPECT_EQ(scene->at("cpu_ms").at("count").get<int>(), scene->at("frames").get<int>() - 1);
        const json& cpu = scene->at("cpu_ms");
        // Times differ from machine to machine, so the order of the figures is checked and not
        // their size.
        EXPECT_LE(cpu.at("p50").get<double>(), cpu.at("p99").get<double>());
        EXPECT_LE(cpu.at("p99").get<double>(), cpu.at("max").get<double>());
        EXPECT_FALSE(scene->contains("render_ms")) << "headless draws nothing";
    }

    // The parent directory is missing and is not created for the user; the run is refused with the
    // code for bad arguments.
    EXPECT_EQ(Run({"--headless", "--seconds", "1", "--stats", (dir_ / "missing" / "s.json").string()}), 2);
    EXPECT_NE(err_.find("--stats: cannot create"), std::string::npos) << err_;
}

TEST_F(AppTest, LevelsOptionPlaysTheGivenTableAndRejectsABadOne) {
    const fs::path levels = dir_ / "levels.json";
    struct Case {
        const char* text;
        const char* message;
    };
    // The first table is broken JSON, reported with its line. The second is valid JSON with a
    // stage below 1, reported by its path inside the table, with indexes from 0.
    const Case cases[] = {
        {"{\"masters\": [\n  {\"dates\": ]}", "levels.json:2:"},
        {R"({"masters": [{"dates": [{"levels": [{"scene": "Room", "stage": 0}]}]}]})",
         R"(levels.json: masters[0].dates[0].levels[0]: "stage" must be a whole number from 1, got 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(levels, std::ios::trunc) << c.text;
        EXPECT_EQ(Run({"--headless", "--levels", levels.string(), "--trace", "-"}), 2);
        EXPECT_NE(err_.find("velmora: --levels: "), std::string::npos) << err_;
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
        // With --trace - the first scene_loaded event would show up in standard output, so empty
        // output means that no scene was loaded.
        EXPECT_EQ(out_, "") << "nothing ran";
    }

    // A table of one kiss level: the introduction hands over to it.
    std::ofstream(levels, std::ios::trunc)
        << R"({"masters": [{"dates": [{"levels": [{"scene": "Kiss", "stage": 2}]}]}]})";
    ASSERT_EQ(Run({"--headless", "--levels", levels.string(), "--seconds", "8"}), 0) << err_;
    const auto loads = Engine::Trace::EventsNamed("scene_loaded");
    // Loading, Introduction and then the level, so index 2 is the scene that came from the given
    // table.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[2]["scene"], "Kiss");
    EXPECT_FALSE(Orrisk::NativeUtils::UsesStubPlugin()) << "haptics are on unless switched off";
}

TEST_F(AppTest, SaveDumpShowsWhatARunSavedWithoutStartingTheGame) {
    const fs::path data = dir_ / "saves";
    fs::create_directories(data);
    // No save folder yet: said plainly, not shown as a fresh install.
    ASSERT_EQ(Run({"save", "dump", "--data-dir", data.string()}), 1);
    EXPECT_NE(err_.find("Cannot read the save folder"), std::string::npos) << err_;
    EXPECT_TRUE(Engine::Trace::Events().empty()) << "no game ran";

    ASSERT_EQ(
        Run({"--headless", "--data-dir", data.string(), "--now", "2026-03-01T08:00:00Z", "--seconds", "2"}),
        0)
        << err_;
    // Uses the "=" form, which Run must recognise as well, or it would add a second --data-dir.
    ASSERT_EQ(Run({"save", "dump", "--data-dir=" + data.string()}), 0) << err_;
    // The loading scene stamped the launch on its first frame, 1/60 s after --now.
    EXPECT_NE(out_.find("first_launch = 639079488000166666 (stored)"), std::string::npos) << out_;

    EXPECT_EQ(Run({"save", "dump", "--data-dir", (dir_ / "missing").string()}), 1);
    EXPECT_NE(err_, "");
    EXPECT_EQ(Run({"save", "list"}), 2);
    EXPECT_NE(err_.find(R"(velmora: save: expected "dump")"), std::string::npos) << err_;
    // save dump takes no options of a game run; they are refused with 2 rather than ignored.
    EXPECT_EQ(Run({"save", "dump", "--data-dir", data.string(), "--seconds", "1"}), 2);
    EXPECT_NE(err_.find(R"(save dump: unexpected argument "--seconds")"), std::string::npos) << err_;
}

// The bot plays a fresh install of an all-Kiss table the way a player would. What the outside
// world sees must add up: every level started and completed once and in order, a gift each time
// four clears (0.25 each) fill the gauge, a relation scene when the first date's five clears
// wrap the relationship gauge, an interstitial before every result, a rewarded video for every
// claim after the free first one, and saved coins equal to what the result screens paid.
TEST_F(AppTest, AutoplayPlaysAFreshInstallThroughGiftsAndRelationStages) {
    const fs::path data = dir_ / "bot";
    const std::string levels = std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/kiss-levels.json";
    // The 600 s are a limit for a bot that gets stuck. A normal run ends earlier, when the sixth
    // level has loaded.
    ASSERT_EQ(Run({"--headless", "--autoplay", "--autoplay-levels", "5", "--levels", levels, "--data-dir",
                   data.string(), "--now", "2026-03-01T08:00:00Z", "--seconds", "600"}),
              0)
        << err_;

    std::vector<std::string> started;
    std::vector<std::string> completed;
    for (const json& e : Engine::Trace::EventsNamed("analytics")) {
        // Other streams and events without a level are skipped, so that each level is counted
        // once. Here a level is text ("1"), while the ad and autoplay events below carry it as a
        // number.
        if (e["stream"] != "standard" || !e["params"].contains("level")) {
            continue;
        }
        (e["name"].get<std::string>().find("start") != std::string::npos ? started : completed)
            .push_back(e["params"]["level"].get<std::string>());
    }
    const std::vector<std::string> cleared{"1", "2", "3", "4", "5"};
    EXPECT_EQ(completed, cleared);
    std::vector<std::string> loaded = cleared;
    loaded.push_back("6"); // the bot stops once the sixth level's scene is up
    EXPECT_EQ(started, loaded);

    std::vector<std::string> followUps;
    for (const json& e : Engine::Trace::EventsNamed("scene_loaded")) {
        const std::string scene = e["scene"];
        if (scene == "Gift" || scene == "Relation") {
            followUps.push_back(scene);
        }
    }
    // The fourth clear brings 4 x 0.25 = 1 and so the gift; the relation scene follows the fifth.
    EXPECT_EQ(followUps, (std::vector<std::string>{"Gift", "Relation"}));

    int interstitials = 0;
    std::vector<int> claimVideoLevels; // the claim video carries the level just cleared
    for (const json& e : Engine::Trace::EventsNamed("ad")) {
        interstitials += e["kind"] == "interstitial" && e["result"] == "shown" ? 1 : 0;
        // The level is read from claim videos alone; ads of other placements are not asked for
        // one.
        if (e["placement"] == "additional_reward" && e["result"] == "shown") {
            claimVideoLevels.push_back(e["level"]);
        }
    }
    EXPECT_EQ(interstitials, 5) << "one before each result screen";
    std::vector<int> claimLevels;
    int paidTotal = 0;
    for (const json& e : Engine::Trace::EventsNamed("autoplay")) {
        if (e["action"] == "claim") {
            claimLevels.push_back(e["level"]);
        } else if (e["action"] == "paid") {
            const int coins = e["coins"];
            // Five payments from this set give a total between 150 and 300, which the save must
            // match below.
            EXPECT_TRUE(coins == 30 || coins == 40 || coins == 50 || coins == 60) << e.dump();
            paidTotal += coins;
        }
    }
    ASSERT_EQ(claimLevels, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(claimVideoLevels, (std::vector<int>{2, 3, 4, 5}))
        << "the first claim of an installation is free";

    ASSERT_EQ(Run({"save", "dump", "--data-dir", data.string()}), 0) << err_;
    // The space after the number stops a partial match: "coin = 210" would also be found in "coin
    // = 2100".
    EXPECT_NE(out_.find("coin = " + std::to_string(paidTotal) + " "), std::string::npos) << out_;
}

} // namespace
} // namespace Velmora::App
