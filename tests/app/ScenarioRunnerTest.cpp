/*
 * Plays short JSON scripts through the scenario runner frame by frame and checks what game code
 * sees of them: presses, positions, failures, pause and quit. Start parses the steps, ticks the
 * runner in the input phase and records the pointer after the update of the same frame. RunToEnd
 * steps the loop, then FramesWhere and At read the recording by frame number. A second is 60
 * frames and the first step begins on frame 1, so Start must come before the first Step or entries
 * and frame numbers no longer line up.
 */
#include "app/ScenarioRunner.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/rx/ScopedSubscription.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Velmora::App {
namespace {

using Engine::Input;
using Engine::Vector2;
using nlohmann::json;

// The pointer as the game saw it on one frame.
struct Seen {
    // Down and up last one frame each; held runs from the press to the frame before the release,
    // so a 1.2 s hold is held on frames 1 to 72 and up on 73.
    int frame;
    bool down;
    bool held;
    bool up;
    Vector2 position;
};

class ScenarioRunnerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Pause, quit, screen size and resolvers are reached through static calls, so what one
        // test sets would otherwise reach the next test in the same process.
        Engine::Application::Reset();
        Engine::Screen::Reset();
        Engine::ScreenPoints::Reset();
        Engine::SceneManager::Register(
            "Room", [] { [[maybe_unused]] auto& go = Engine::World::CreateGameObject("Room"); });
    }
    void TearDown() override {
        Engine::ScreenPoints::Reset();
        Engine::Screen::Reset();
        Engine::Application::Reset();
        EngineTest::TearDown();
    }

    // Takes only the steps array and wraps it in the script object. Call it once per test: a
    // second call would add another pair of hooks, ticking the runner and recording the pointer
    // twice a frame.
    void Start(const char* steps) {
        runner_.emplace(ParseScenario(json::parse(std::string(R"({"steps": )") + steps + "}")).steps);
        (void)Engine::FrameLoop::AddHook(Engine::FramePhase::Input, [this] { runner_->Tick(); });
        (void)Engine::FrameLoop::AddHook(Engine::FramePhase::AfterUpdate, [this] {
            seen_.push_back({Engine::Time::FrameCount(), Input::GetPointerDown(), Input::GetPointerHeld(),
                             Input::GetPointerUp(), Input::PointerPosition()});
        });
    }
    // Frames until the runner finishes (at most `limit`).
    void RunToEnd(int limit = 1000) {
        // The limit keeps a script that never finishes from hanging the test; the expectations
        // that follow then report it.
        for (int i = 0; i < limit && !runner_->Finished(); ++i) {
            Step();
        }
        Step(); // the frame that shows a last release
    }
    [[nodiscard]] std::vector<int> FramesWhere(bool Seen::*flag) const {
        std::vector<int> frames;
        for (const Seen& s : seen_) {
            if (s.*flag) {
                frames.push_back(s.frame);
            }
        }
        return frames;
    }
    // Frame 1 is entry 0. A frame that was not recorded, 0 included, throws instead of reading out
    // of bounds.
    [[nodiscard]] const Seen& At(int frame) const { return seen_.at(static_cast<std::size_t>(frame - 1)); }

    std::optional<ScenarioRunner> runner_;
    std::vector<Seen> seen_;
};

TEST_F(ScenarioRunnerTest, TapAfterAWaitIsDownOnOneFrameAndUpOnTheNextInScreenPixels) {
    Engine::Screen::SetSize(540, 960);
    // On this half-size screen script points are halved: [540, 960] lands on (270, 480) and [1080,
    // 0] on (540, 0).
    Start(R"([{"wait": 0.5}, {"tap": [540, 960]}, {"tap": [1080, 0]}])");
    RunToEnd();

    // The wait starts on frame 1 and ends 30 frames (0.5 s) later.
    EXPECT_EQ(FramesWhere(&Seen::down), (std::vector<int>{31, 33}));
    // A tap takes two frames, press and release, so the second tap can press no earlier than frame
    // 33.
    EXPECT_EQ(FramesWhere(&Seen::up), (std::vector<int>{32, 34}));
    EXPECT_EQ(At(31).position, Vector2(270, 480));
    EXPECT_EQ(At(33).position, Vector2(540, 0));
    EXPECT_FALSE(runner_->Failure());
}

TEST_F(ScenarioRunnerTest, HoldKeepsThePointerDownForItsSeconds) {
    Start(R"([{"hold": {"at": [100, 200], "seconds": 1.2}}])");
    RunToEnd();

    EXPECT_EQ(FramesWhere(&Seen::down), std::vector<int>{1});
    EXPECT_EQ(FramesWhere(&Seen::up), std::vector<int>{73});
    EXPECT_EQ(FramesWhere(&Seen::held).size(), 72u);
    EXPECT_EQ(At(73).position, Vector2(100, 200));
}

TEST_F(ScenarioRunnerTest, DragMovesLinearlyAndLiftsAtTheEnd) {
    Start(R"([{"drag": {"from": [0, 400], "to": [600, 1000], "seconds": 0.5}}])");
    RunToEnd();

    EXPECT_EQ(FramesWhere(&Seen::down), std::vector<int>{1});
    EXPECT_EQ(At(1).position, Vector2(0, 400));
    // Frame 16 is 15 of the drag's 30 frames in, so x is 600 * 15 / 30 = 300 and y is 400 + 300 =
    // 700.
    EXPECT_NEAR(At(16).position.x, 300.0f, 0.01f); // halfway after 0.25 s
    EXPECT_NEAR(At(16).position.y, 700.0f, 0.01f);
    EXPECT_EQ(At(31).position, Vector2(600, 1000));
    EXPECT_TRUE(At(31).held);
    // The end point is reached while still held; the release gets a frame of its own.
    EXPECT_EQ(FramesWhere(&Seen::up), std::vector<int>{32});
    for (int frame = 2; frame <= 31; ++frame) {
        EXPECT_GT(At(frame).position.x, At(frame - 1).position.x) << frame;
    }
}

TEST_F(ScenarioRunnerTest, WaitSceneContinuesOnTheFrameAfterTheLoad) {
    Start(R"([{"wait_scene": "Room", "timeout": 1}, {"tap": [10, 10]}])");
    Step(10);
    Engine::SceneManager::LoadScene("Room"); // loads at the end of frame 11
    RunToEnd();

    EXPECT_EQ(FramesWhere(&Seen::down), std::vector<int>{12});
    EXPECT_FALSE(runner_->Failure());
}

TEST_F(ScenarioRunnerTest, WaitSceneTimeoutFailsNamingStepAndSceneAndStopsTheScript) {
    Start(R"([{"wait": 0.1}, {"wait_scene": "Nowhere", "timeout": 0.5}, {"tap": [10, 10]}])");
    RunToEnd();

    ASSERT_TRUE(runner_->Failure());
    EXPECT_EQ(*runner_->Failure(),
              R"(script step 2 ("wait_scene"): scene "Nowhere" not active after 0.5 s (active scene: ""))");
    // The 0.1 s wait is 6 frames, so step 2 begins on frame 7 and gives up 30 frames later, on 37;
    // RunToEnd adds one more.
    EXPECT_EQ(Engine::Time::FrameCount(), 38); // failed on frame 37 (0.1 s + 0.5 s in)
    EXPECT_TRUE(FramesWhere(&Seen::down).empty());
}

TEST_F(ScenarioRunnerTest, TapObjectTapsWhereTheFirstAnsweringResolverSays) {
    [[maybe_unused]] auto& canvas = Engine::World::CreateGameObject("Canvas");
    [[maybe_unused]] auto& button = Engine::World::CreateGameObject("TapToNext", &canvas.transform());
    (void)Engine::ScreenPoints::Register([](Engine::GameObject&) { return std::optional<Vector2>(); });
    (void)Engine::ScreenPoints::Register([](Engine::GameObject& go) {
        return go.name == "TapToNext" ? std::optional<Vector2>(Vector2(123, 456)) : std::nullopt;
    });
    (void)Engine::ScreenPoints::Register(
        [](Engine::GameObject&) { return std::optional<Vector2>(Vector2(1, 1)); });

    Start(R"([{"tap_object": "Canvas/TapToNext"}])");
    RunToEnd();

    EXPECT_EQ(FramesWhere(&Seen::down), std::vector<int>{1});
    // The first resolver has no answer and the last would give (1, 1) for any object, so this
    // point shows they are asked in order of registration.
    EXPECT_EQ(At(1).position, Vector2(123, 456));
    EXPECT_EQ(FramesWhere(&Seen::up), std::vector<int>{2});
}

TEST_F(ScenarioRunnerTest, TapObjectFailsNamingTheObject) {
    [[maybe_unused]] auto& go = Engine::World::CreateGameObject("Unplaced");
    struct Case {
        const char* steps;
        const char* failure;
    };
    const Case cases[] = {
        {R"([{"tap_object": "Unplaced"}])",
         R"(script step 1 ("tap_object"): object "Unplaced" has no position on the screen)"},
        {R"([{"tap_object": "Canvas/Missing"}])",
         R"(script step 1 ("tap_object"): no active object "Canvas/Missing")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        ScenarioRunner runner(ParseScenario(json::parse(std::string(R"({"steps": )") + c.steps + "}")).steps);
        runner.Tick();
        EXPECT_TRUE(runner.Finished());
        // An empty optional never equals the text, so a runner that did not fail is caught here
        // too.
        EXPECT_EQ(runner.Failure(), c.failure);
    }
}

TEST_F(ScenarioRunnerTest, PauseAndQuitGoToTheApplicationAndNothingRunsAfterQuit) {
    std::vector<bool> paused;
    Engine::ScopedSubscription subscription =
        Engine::Application::OnPaused().Subscribe([&](bool p) { paused.push_back(p); });
    Start(
        R"([{"pause": true}, {"wait": 0.1}, {"pause": false}, {"pause": true}, {"quit": true}, {"pause": false}])");
    RunToEnd();

    // The second entry shows that the 0.1 s wait runs out while the application is paused. The
    // last step would add a fourth entry if anything ran after the quit.
    EXPECT_EQ(paused, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(Engine::Application::IsPaused());
    EXPECT_TRUE(runner_->Finished());
}

} // namespace
} // namespace Velmora::App
