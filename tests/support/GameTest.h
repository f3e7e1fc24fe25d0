#pragma once
// A fresh headless game per test: every engine and game service reset, a temporary data
// directory of its own, the stand-in SDKs on a profile the test chooses, the UTC clock at a
// fixed time, the trace kept in memory.
//
//   class FlowTest : public Velmora::Testing::GameTest {};
//   TEST_F(FlowTest, Something) {
//       UseLevels({{{"Kiss", 1}, {"Pin", 2}}});     // one table, one date of two levels
//       RegisterTestScene("Kiss");
//       Boot();                                     // start-up hooks, then "Loading"
//       StepUntilScene("Introduction");
//   }
//
// Mini-games are stood in for by TestGameScene, whose streams the test fires by hand.

#include "tests/support/engine/EngineTest.h"

#include "engine/core/Component.h"
#include "engine/rx/Subject.h"
#include "engine/sdk/SdkProfile.h"
#include "game/flow/IGameScene.h"
#include "game/flow/LevelMasterPack.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Velmora::Testing {

// A mini-game that does nothing by itself: Init records the stage, the test plays the rest.
class TestGameScene : public Engine::Component, public Game::IGameScene {
public:
    void Init(int stage) override;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnGameStartAsObservable() override;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnGameClearAsObservable() override;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnGameOverAsObservable() override;
    [[nodiscard]] Engine::Observable<bool> OnGameFinishAsObservable() override;

    // As a mini-game's base does: each stream delivers one event and ends.
    void Clear();
    void GameOver();
    void Finish(bool cleared);

    // Stages passed to Init, in order (once per load, so normally one).
    std::vector<int> initStages;

private:
    Engine::Subject<Engine::Unit> start_;
    Engine::Subject<Engine::Unit> clear_;
    Engine::Subject<Engine::Unit> over_;
    Engine::Subject<bool> finish_;
};

class GameTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Tears this game down and starts a fresh one (a new case in a table of cases).
    void NewGame() {
        TearDown();
        SetUp();
    }

    // Serves one level table: dates of {scene, stage} levels. Several tables: UsePack.
    static void UseLevels(const std::vector<std::vector<Game::LevelData>>& dates);
    static void UsePack(const std::vector<std::vector<std::vector<Game::LevelData>>>& tables);
    // The stand-in SDK profile (keys as in SdkProfile::FromJson), before Boot.
    static void SetProfile(const nlohmann::json& profile);
    // "YYYY-MM-DDTHH:MM:SSZ"; the fixture starts at 2026-03-01T08:00:00Z.
    static void SetUtcNow(const std::string& utc);

    // Registers the game's content scenes and a TestGameScene under `name`; the scene also holds
    // a rating dialog (hidden until shown), so a shown dialog can be seen.
    static void RegisterTestScene(const std::string& name);
    // The game's start: content registered, the start-up hooks, "Loading" loaded.
    void Boot();

    [[nodiscard]] static const std::string& ActiveScene();
    // Steps frames until `scene` is active; fails the test after `maxSeconds`.
    void StepUntilScene(const std::string& scene, double maxSeconds = 10);
    // The mini-game of the active scene; nullptr when it holds none.
    [[nodiscard]] static TestGameScene* GameScene();

    // Scene names of the scene_loaded trace events, in order.
    [[nodiscard]] static std::vector<std::string> LoadedScenes();
    // Names of the analytics trace events, with their level ("level_started 3").
    [[nodiscard]] static std::vector<std::string> AnalyticsEvents();

    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
};

} // namespace Velmora::Testing
