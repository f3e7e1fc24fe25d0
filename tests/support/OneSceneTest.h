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

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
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

private:
    std::string scene_;
    std::string stageMaster_;
    std::function<void()> build_;
    bool booted_ = false;
};

} // namespace Velmora::Testing
