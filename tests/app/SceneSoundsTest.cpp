// What a player hears as the bot plays one level of a fresh install: the start is quiet, the
// introduction has the room's music, the level the game music, and the level's main actions sound
// their own cues while it is on screen.

#include "tests/support/RunApp.h"
#include "tests/support/engine/EngineTest.h"

#include "engine/input/ScreenPoints.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Velmora::App {
namespace {

namespace fs = std::filesystem;
using Testing::AppRun;
using Testing::RunApp;
using nlohmann::json;

class SceneSoundsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = fs::temp_directory_path() / ("velmora-sounds-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Engine::ScreenPoints::Reset();
        Engine::Application::Reset();
        Engine::Trace::Reset();
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }

    // The bot plays the first stage of `scene` on a fresh install; false when the run failed.
    bool PlayOneLevel(const std::string& scene) {
        Engine::Trace::Reset();
        Engine::Application::Reset();
        Engine::ScreenPoints::Reset();
        const fs::path levels = dir_ / (scene + "-levels.json");
        std::ofstream(levels) << json{
            {"masters", {{{"dates", {{{"levels", {{{"scene", scene}, {"stage", 1}}}}}}}}}}};
        const fs::path data = dir_ / scene;
        const AppRun run = RunApp({"--headless", "--autoplay", "--autoplay-levels", "1", "--levels",
                                   levels.string(), "--data-dir", data.string(), "--now",
                                   "2026-03-01T08:00:00Z", "--seconds", "300"});
        EXPECT_EQ(run.code, 0) << run.err;
        return run.code == 0;
    }

    // Each scene loaded, in order, with the sounds traced while it was up and the music playing
    // as it gave way to the next (a scene's music may start a frame after it loads, and the next
    // scene's in the frame it loads, before its load is traced).
    struct Heard {
        std::string scene;
        int frame = 0;
        std::vector<std::string> sounds;
        std::string music;
    };
    static std::vector<Heard> HeardByScene() {
        std::vector<Heard> heard;
        for (const json& e : Engine::Trace::EventsNamed("scene_loaded")) {
            heard.push_back({e.at("scene"), e.at("frame"), {}, {}});
        }
        std::string music;
        std::size_t scene = 0;
        for (const json& e : Engine::Trace::Events()) {
            const int frame = e.at("frame");
            while (scene + 1 < heard.size() && frame >= heard[scene + 1].frame) {
                heard[scene++].music = music;
            }
            if (e.at("event") == "sound" && frame >= heard[scene].frame) {
                heard[scene].sounds.push_back(e.at("name"));
            } else if (e.at("event") == "music") {
                music = e.at("track");
            }
        }
        if (!heard.empty()) {
            heard[scene].music = music;
        }
        return heard;
    }

    fs::path dir_;
};

TEST_F(SceneSoundsTest, EachLevelsMainActionSoundsItsCueOverTheGameMusic) {
    struct Case {
        const char* scene;
        std::vector<std::string> cues; // each must sound at least once while the level is up
        std::vector<std::string> never = {};
    };
    const std::vector<Case> cases{
        {"UnLock", {"beep", "unlock"}},                // the phone's keys, then the right code
        {"MealsPayment", {"swipe", "beep", "unlock"}}, // the card, then the terminal's keypad
        {"ExitParking", {"engine"}},                   // a car drives off
        {"Talk", {"message_pop", "send"}},             // her line, then the reply chosen
        {"Chat", {"message_pop", "send"}},             // her message arrives, then ours goes
        {"Shopping", {"send"}},                        // the outfit chosen on a reply button
        {"PickFlower", {"pick", "drop"}},              // pulled from the planter, into the pot
        {"Find", {"found"}, {"miss"}},                 // she is tapped in the crowd
        {"Taxi", {"engine", "door"}},                  // pulls away, arrives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        if (!PlayOneLevel(c.scene)) {
            continue;
        }
        const std::vector<Heard> heard = HeardByScene();
        const auto level =
            std::find_if(heard.begin(), heard.end(), [&c](const Heard& h) { return h.scene == c.scene; });
        ASSERT_NE(level, heard.end());
        for (const std::string& cue : c.cues) {
            EXPECT_NE(std::find(level->sounds.begin(), level->sounds.end(), cue), level->sounds.end())
                << cue << " missing among the level's sounds";
        }
        for (const std::string& cue : c.never) {
            EXPECT_EQ(std::find(level->sounds.begin(), level->sounds.end(), cue), level->sounds.end())
                << cue << " sounded, though every tap of the bot hit";
        }
        // A fresh install: the start is quiet, then every scene has its track.
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].scene, "Loading");
        EXPECT_EQ(heard[0].music, "");
        for (std::size_t i = 1; i < heard.size(); ++i) {
            const std::string& scene = heard[i].scene;
            const char* track = scene == "Relation" || scene == "Gift" ? "drama"
                                : scene == "Introduction" || scene == "Room" || scene == "FakeReward"
                                    ? "home"
                                    : "play";
            EXPECT_EQ(heard[i].music, track) << scene;
        }
    }
}

} // namespace
} // namespace Velmora::App
