#include "game/minigames/pin/PinScene.h"

#include "tests/support/GameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Pin.h"
#include "content/scenes/PinStages.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::World;
using namespace Game::Pin;

class PinSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
        booted_ = false;
        std::vector<Game::LevelData> levels;
        for (int stage = 1; stage <= Stages(); ++stage) {
            levels.push_back({"Pin", stage});
        }
        UseLevels({levels});
    }

    void Open(int level) {
        if (!booted_) {
            Game::RunStartUpHooks();
            Engine::SceneManager::Register("Pin", [] { Content::Scenes::BuildPin(); });
            booted_ = true;
        }
        SaveData::SetLevel(level);
        Game::GameManager::StartLevel();
        Step();
        ASSERT_EQ(ActiveScene(), "Pin");
        Step(3);
    }

    static int Stages() {
        return static_cast<int>(Engine::Resources::Json("PinStageMaster").at("stages").size());
    }
    static PinScene& Scene() { return *World::FindObjectOfType<PinScene>(); }
    static bool Shown(const char* name) { return World::Find(name) != nullptr; }

    // Steps until the result or the game-over screen shows; true for the result.
    bool PlayOut(double seconds) {
        for (double t = 0; t < seconds && !Shown("ResultUI") && !Shown("GameOverUI"); t += 1.0 / 60.0) {
            Step();
        }
        return Shown("ResultUI");
    }

    bool booted_ = false;
};

TEST_F(PinSceneTest, TheAutoplayPlayerClearsEveryStageAndFailsOnPurpose) {
    const int stages = Stages();
    ASSERT_GE(stages, 12);
    struct Case {
        int stage;
        App::Autoplay::Intent intent;
        bool claim;
    };
    std::vector<Case> cases;
    for (int stage = 1; stage <= stages; ++stage) {
        cases.push_back({stage, App::Autoplay::Intent::Clear, stage % 2 == 0});
    }
    for (int stage = 2; stage <= stages; ++stage) {
        cases.push_back({stage, App::Autoplay::Intent::Fail, false});
    }
    for (const Case& c : cases) {
        const bool clear = c.intent == App::Autoplay::Intent::Clear;
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (clear ? " to clear" : " to fail"));
        NewGame();
        Open(c.stage);
        TestFinger finger;
        std::unique_ptr<App::Autoplay::ScenePlayer> player = App::Autoplay::MakePinPlayer(c.claim);
        bool ended = false;
        for (int frame = 0; frame < 60 * 40 && !ended; ++frame) {
            player->Update(finger, c.intent);
            finger.Tick();
            Step();
            ended = Shown("ResultUI") || Shown("GameOverUI");
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(Shown("ResultUI"), clear);
    }
}

} // namespace
} // namespace Velmora::Testing
