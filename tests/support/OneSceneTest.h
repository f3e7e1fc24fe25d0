#pragma once
// A mini-game's tests on a level table made only of its scene, one level per stage of its stage
// table, with no interstitial before the result screen (so the scene's own timings show).
// Open(level) runs the start-up hooks once, registers the scene's builder and plays into it.
//
//   class BeeSceneTest : public OneSceneTest {
//   protected:
//       BeeSceneTest() : OneSceneTest("Bee", "BeeStageMaster", [] { Content::Scenes::BuildBee(); }) {}
//   };
//   TEST_F(BeeSceneTest, Something) { Open(2); ... Shown("ResultUI") ... }

#include "tests/support/GameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Testing {

class OneSceneTest : public GameTest {
protected:
    OneSceneTest(std::string scene, std::string stageMaster, std::function<void()> build)
        : scene_(std::move(scene)), stageMaster_(std::move(stageMaster)), build_(std::move(build)) {}

    void SetUp() override {
        GameTest::SetUp();
        SetProfile({{"interstitial_ready", false}});
        booted_ = false;
        std::vector<Game::LevelData> levels;
        for (int stage = 1; stage <= Stages(); ++stage) {
            levels.push_back({scene_, stage});
        }
        UseLevels({levels});
    }

    // Starts `level` (its stage, as the table is one level per stage) and lets the scene settle.
    void Open(int level) {
        if (!booted_) {
            Game::RunStartUpHooks();
            Engine::SceneManager::Register(scene_, build_);
            booted_ = true;
        }
        SaveData::SetLevel(level);
        Game::GameManager::StartLevel();
        Step();
        ASSERT_EQ(ActiveScene(), scene_);
        Step(3);
    }

    [[nodiscard]] int Stages() const {
        return static_cast<int>(Engine::Resources::Json(stageMaster_).at("stages").size());
    }
    static bool Shown(const char* name) { return Engine::World::Find(name) != nullptr; }
    // How many times the cue `name` has started in this test.
    static int SoundsPlayed(const std::string& name) {
        int n = 0;
        for (const auto& e : Engine::Trace::EventsNamed("sound")) {
            n += e.value("name", "") == name ? 1 : 0;
        }
        return n;
    }

    // Opens `level` in a new game and lets `player` play it with a finger of its own until the
    // result or the game-over screen shows (within `seconds`, else the test fails); true for the
    // result screen.
    bool PlayWithBot(int level, App::Autoplay::ScenePlayer& player, App::Autoplay::Intent intent,
                     double seconds) {
        NewGame();
        Open(level);
        TestFinger finger;
        bool landed = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !landed; ++frame) {
            player.Update(finger, intent);
            finger.Tick();
            Step();
            landed = Shown("ResultUI") || Shown("GameOverUI");
        }
        EXPECT_TRUE(landed) << "neither the result nor the game-over screen within " << seconds << " s";
        return Shown("ResultUI");
    }
    // Every stage to clear, then the first and the last to lose on purpose: each lands where the
    // intent says.
    template <class MakePlayer> void ExpectBotLandsAsIntended(MakePlayer make, double seconds) {
        const int stages = Stages();
        ASSERT_GE(stages, 8);
        std::vector<std::pair<int, App::Autoplay::Intent>> cases;
        for (int stage = 1; stage <= stages; ++stage) {
            cases.emplace_back(stage, App::Autoplay::Intent::Clear);
        }
        cases.emplace_back(1, App::Autoplay::Intent::Fail);
        cases.emplace_back(stages, App::Autoplay::Intent::Fail);
        for (const auto& [stage, intent] : cases) {
            const bool clear = intent == App::Autoplay::Intent::Clear;
            SCOPED_TRACE("stage " + std::to_string(stage) + (clear ? " to clear" : " to fail"));
            auto player = make();
            EXPECT_EQ(PlayWithBot(stage, *player, intent, seconds), clear);
        }
    }

private:
    std::string scene_;
    std::string stageMaster_;
    std::function<void()> build_;
    bool booted_ = false;
};

} // namespace Velmora::Testing
