#include "GameTest.h"

#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "game/flow/StartUp.h"
#include "game/services/RatingDialogController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace Velmora::Testing {
namespace fs = std::filesystem;

// The stage is recorded before the start event goes out, so a subscriber reacting to the start
// already finds it in initStages.
void TestGameScene::Init(int stage) {
    initStages.push_back(stage);
    start_.OnNext();
    start_.OnCompleted();
}

Engine::Observable<Engine::Unit> TestGameScene::OnGameStartAsObservable() {
    return start_.AsObservable();
}
Engine::Observable<Engine::Unit> TestGameScene::OnGameClearAsObservable() {
    return clear_.AsObservable();
}
Engine::Observable<Engine::Unit> TestGameScene::OnGameOverAsObservable() {
    return over_.AsObservable();
}
Engine::Observable<bool> TestGameScene::OnGameFinishAsObservable() {
    return finish_.AsObservable();
}

void TestGameScene::Clear() {
    clear_.OnNext();
    clear_.OnCompleted();
}

void TestGameScene::GameOver() {
    over_.OnNext();
    over_.OnCompleted();
}

void TestGameScene::Finish(bool cleared) {
    finish_.OnNext(cleared);
    finish_.OnCompleted();
}

void GameTest::SetUp() {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized tests have slashes in their names, which would nest directories and leave the
    // outer ones behind at TearDown. "Cases/FlowTest" and "Runs/0" become "Cases_FlowTest-Runs_0".
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    // The process id keeps test processes running in parallel apart. Clearing the path first drops
    // whatever an earlier run with the same id left there.
    dataDir_ = fs::temp_directory_path() / ("velmora-game-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    Engine::Application::SetPersistentDataPath(dataDir_);
    SetUtcNow("2026-03-01T08:00:00Z");
}

namespace {
// Stand-ins registered by the test; Boot puts them back over the content scenes of that name.
std::vector<std::string>& TestSceneNames() {
    static std::vector<std::string> names;
    return names;
}
} // namespace

void GameTest::TearDown() {
    EngineTest::TearDown(); // resets every service first, so nothing writes into the directory after
    fs::remove_all(dataDir_);
    TestSceneNames().clear();
}

void GameTest::UseLevels(const std::vector<std::vector<Game::LevelData>>& dates) {
    UsePack({dates});
}

void GameTest::UsePack(const std::vector<std::vector<std::vector<Game::LevelData>>>& tables) {
    Game::LevelMasterPack pack;
    for (const auto& dates : tables) {
        // A fresh reference is taken for each table, because growing the vector may move the
        // masters added before.
        Game::LevelMaster& master = pack.masters.emplace_back();
        for (const auto& levels : dates) {
            master.dates.push_back(Game::DateData{levels});
        }
    }
    Game::LevelMasterPack::SetInstance(std::move(pack));
}

void GameTest::SetProfile(const nlohmann::json& profile) {
    Engine::Sdk::SetProfile(Engine::SdkProfile::FromJson(profile, Engine::Sdk::DefaultProfile()));
}

// A text that does not parse fails the test and leaves the clock as it was; the assertion returns
// from this function only, so the caller carries on.
void GameTest::SetUtcNow(const std::string& utc) {
    const auto time = App::ParseUtc(utc);
    ASSERT_TRUE(time) << utc;
    Engine::Time::SetUtcStart(*time);
}

void GameTest::RegisterTestScene(const std::string& name) {
    // Boot calls this again for names already listed, and the check keeps them from being added
    // twice.
    if (std::find(TestSceneNames().begin(), TestSceneNames().end(), name) == TestSceneNames().end()) {
        TestSceneNames().push_back(name);
    }
    // The name is captured by value because the builder runs at scene load, when the caller's
    // string may be gone.
    Engine::SceneManager::Register(name, [name] {
        auto& root = Engine::World::CreateGameObject(name);
        root.AddComponent<TestGameScene>();
        auto& dialog = Engine::World::CreateGameObject("RatingDialog", &root.transform());
        dialog.AddComponent<RatingDialogController>(); // hides itself as it wakes
    });
}

void GameTest::Boot() {
    Content::RegisterAll();
    for (const std::string& name : std::vector<std::string>(TestSceneNames())) {
        RegisterTestScene(name);
    }
    Game::RunStartUpHooks();
    Engine::SceneManager::LoadScene(Content::StartSceneName);
    Engine::SceneManager::ProcessPendingLoad();
}

const std::string& GameTest::ActiveScene() {
    return Engine::SceneManager::ActiveSceneName();
}

void GameTest::StepUntilScene(const std::string& scene, double maxSeconds) {
    // The limit is counted in unscaled time, so a game that pauses or slows its own clock still
    // runs into it.
    const double end = Engine::Time::UnscaledTime() + maxSeconds;
    while (ActiveScene() != scene && Engine::Time::UnscaledTime() < end) {
        Step();
    }
    ASSERT_EQ(ActiveScene(), scene) << "after " << maxSeconds << " s";
}

TestGameScene* GameTest::GameScene() {
    return Engine::World::FindObjectOfType<TestGameScene>();
}

std::vector<std::string> GameTest::LoadedScenes() {
    std::vector<std::string> scenes;
    for (const auto& e : Engine::Trace::EventsNamed("scene_loaded")) {
        scenes.push_back(e.at("scene").get<std::string>());
    }
    return scenes;
}

std::vector<std::string> GameTest::AnalyticsEvents() {
    std::vector<std::string> events;
    for (const auto& e : Engine::Trace::EventsNamed("analytics")) {
        std::string text = e.at("name").get<std::string>();
        const auto& params = e.value("params", nlohmann::json::object());
        if (params.is_object() && params.contains("level")) {
            const auto& level = params.at("level");
            // A string level is appended bare, since dump would put quotes around it: both 3 and
            // "3" give "level_started 3". An event without a level keeps its plain name.
            text += " " + (level.is_string() ? level.get<std::string>() : level.dump());
        }
        events.push_back(text);
    }
    return events;
}

} // namespace Velmora::Testing
