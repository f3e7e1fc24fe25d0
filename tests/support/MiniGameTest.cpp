/*
 * Opens one mini-game scene through the real level flow and watches it by which named objects are
 * in the world. RegisterScene comes first, then OpenLevel, then PlayOut or StepUntil, and
 * LeaveResult once a result shows. Levels must already be served by then, as OpenLevel checks
 * which scene the flow chose.
 */
#include "MiniGameTest.h"

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

namespace Velmora::Testing {

std::vector<Game::LevelData> MiniGameTest::AllStages(const std::string& scene, int count) {
    std::vector<Game::LevelData> levels;
    for (int stage = 1; stage <= count; ++stage) {
        levels.push_back({scene, stage});
    }
    return levels;
}

std::vector<std::string> MiniGameTest::StageTexts(const char* table, const char* key) {
    std::vector<std::string> texts;
    for (const auto& row : Engine::Resources::Json(table).at("stages")) {
        texts.push_back(row.at(key).get<std::string>());
    }
    return texts;
}

void MiniGameTest::RegisterScene(const std::string& scene, Engine::SceneManager::Builder build) {
    // The hooks run once per test, before the first scene is registered; SetUp clears the flag.
    if (!startedUp_) {
        Game::RunStartUpHooks();
        startedUp_ = true;
    }
    Engine::SceneManager::Register(scene, std::move(build));
}

void MiniGameTest::OpenLevel(int level, const std::string& scene) {
    SaveData::SetLevel(level);
    Game::GameManager::StartLevel();
    Step();
    ASSERT_EQ(ActiveScene(), scene);
}

bool MiniGameTest::Shown(const char* name) {
    return Engine::World::Find(name) != nullptr;
}

bool MiniGameTest::StepUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no step, and
    // again at the end to catch the last frame.
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60.0) {
        Step();
    }
    return done();
}

// False means either a game over or a timeout; check Shown("GameOverUI") to tell them apart.
bool MiniGameTest::PlayOut(double seconds) {
    StepUntil([] { return Shown("ResultUI") || Shown("GameOverUI"); }, seconds);
    return Shown("ResultUI");
}

void MiniGameTest::LeaveResult(const char* until) {
    // A round that taps takes three frames, two inside TapObject and one here, so 600 rounds can
    // last 30 seconds of game time.
    for (int i = 0; i < 600 && Shown("ResultUI") && !Shown(until); ++i) {
        if (Shown("RelationNextLabel")) {
            TapObject("RelationNextLabel");
        } else if (Shown("NoThanksText")) {
            TapObject("NoThanksText");
        }
        Step();
    }
}

int MiniGameTest::LiveCamera(const Game::VirtualCameraManager& cameras) {
    for (std::size_t i = 0; i < cameras.cameras.size(); ++i) {
        // Priorities 10, 99, 10 return 2; with several at 99 the first wins.
        if (cameras.cameras[i]->Priority() == 99) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

std::string MiniGameTest::Marks(const std::vector<Engine::Ref<Game::MessageButton>>& buttons) {
    std::string marks;
    for (const auto& button : buttons) {
        // Hidden is tested first, so a mark left on a hidden button still reads 'x'.
        marks += !button->gameObject().ActiveSelf() ? 'x'
                 : button->good->ActiveSelf()       ? 'G'
                 : button->bad->ActiveSelf()        ? 'B'
                                                    : '-';
    }
    return marks;
}

} // namespace Velmora::Testing
