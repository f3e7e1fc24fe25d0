// How the kiss feels to a person: each stage played by the autoplay planner with a person's
// hand, whose every movement lands a reaction time after the eye saw the reason for it, with a
// little noise in that time and in the moment the player taps to start. A person must clear
// every stage on the first or second try, so each stage's win rate per try must be at least one
// half (three in four within two tries).

#include "tests/support/GameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Kiss.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/ScreenPoints.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr double Frame = 1.0 / 60.0;
constexpr double ReactionSeconds = 0.25;
constexpr double ReactionNoiseSeconds = 0.04; // one standard deviation
constexpr int TriesPerStage = 8;

// The player's gestures reach the screen a reaction time late. The player sees its own intent
// (held, position) at once, as a person knows what their hand is about to do.
class PersonFinger : public App::Autoplay::Finger {
public:
    explicit PersonFinger(unsigned seed) : random_(seed) {}

    [[nodiscard]] bool Busy() const override { return hand_.Busy() || !queue_.empty(); }
    void Tap(Vector2 p) override {
        intent_ = p;
        Later([this, p] { hand_.Tap(p); });
    }
    void TapObject(GameObject& object) override {
        // Where it shows now; the hand gets there a moment later.
        if (const auto p = Engine::ScreenPoints::Resolve(object)) {
            Tap(*p);
        }
    }
    void Press(Vector2 p) override {
        intent_ = p;
        held_ = true;
        Later([this, p] { hand_.Press(p); });
    }
    void MoveTo(Vector2 p) override {
        intent_ = p;
        Later([this, p] { hand_.MoveTo(p); });
    }
    void Release() override {
        held_ = false;
        Later([this] { hand_.Release(); });
    }
    [[nodiscard]] bool Held() const override { return held_; }
    [[nodiscard]] Vector2 Position() const override { return intent_; }

    // One frame passes: the gestures due by now reach the screen, in order.
    void Tick() {
        now_ += Frame;
        while (!queue_.empty() && queue_.front().at <= now_) {
            queue_.front().gesture();
            queue_.pop_front();
        }
        hand_.Tick();
    }

private:
    struct Pending {
        double at;
        std::function<void()> gesture;
    };
    void Later(std::function<void()> gesture) {
        std::normal_distribution<double> noise(0.0, ReactionNoiseSeconds);
        double at = now_ + std::max(ReactionSeconds + noise(random_), Frame);
        if (!queue_.empty()) {
            at = std::max(at, queue_.back().at); // a hand does not reorder its movements
        }
        queue_.push_back({at, std::move(gesture)});
    }

    TestFinger hand_;
    std::mt19937 random_;
    std::deque<Pending> queue_;
    double now_ = 0.0;
    Vector2 intent_{0, 0};
    bool held_ = false;
};

class KissFeelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetProfile({{"interstitial_ready", false}});
        std::vector<Game::LevelData> levels;
        for (int stage = 1; stage <= Stages(); ++stage) {
            levels.push_back({"Kiss", stage});
        }
        UseLevels({levels});
        Game::RunStartUpHooks();
        Engine::SceneManager::Register("Kiss", [] { Content::Scenes::BuildKiss(); });
    }

    static int Stages() {
        return static_cast<int>(Engine::Resources::Json("KissStageMaster").at("stages").size());
    }
    static bool Shown(const char* name) { return Engine::World::Find(name) != nullptr; }

    // One try of a stage: true when the kiss reaches her lips.
    bool Try(int stage, unsigned seed) {
        SaveData::SetLevel(stage);
        Game::GameManager::StartLevel();
        Step(4);
        EXPECT_EQ(ActiveScene(), "Kiss");
        // A person looks at the stage for a moment before tapping to start.
        std::mt19937 random(seed);
        StepSeconds(std::uniform_real_distribution<double>(0.3, 1.8)(random));
        PersonFinger finger(seed);
        // The planner allows for the hand's lag, as a person who has played a little does.
        std::unique_ptr<App::Autoplay::ScenePlayer> player =
            App::Autoplay::MakeKissPlayer(static_cast<float>(ReactionSeconds));
        for (int frame = 0; frame < 60 * 14; ++frame) {
            if (Shown("ResultUI") || Shown("GameOverUI")) {
                break;
            }
            player->Update(finger, App::Autoplay::Intent::Clear);
            finger.Tick();
            Step();
        }
        EXPECT_TRUE(Shown("ResultUI") || Shown("GameOverUI")) << "stage " << stage << " never ended";
        return Shown("ResultUI");
    }
};

TEST_F(KissFeelTest, APersonClearsEveryStageOnTheFirstOrSecondTry) {
    const int stages = Stages();
    ASSERT_GE(stages, 8);
    std::vector<int> wins(static_cast<std::size_t>(stages) + 1, 0);
    for (int stage = 1; stage <= stages; ++stage) {
        for (int t = 0; t < TriesPerStage; ++t) {
            NewGame();
            const unsigned seed = 1000u * static_cast<unsigned>(stage) + static_cast<unsigned>(t);
            wins[static_cast<std::size_t>(stage)] += Try(stage, seed) ? 1 : 0;
        }
    }
    std::string table = "win rate per try of a person (reaction 0.25 s):";
    for (int stage = 1; stage <= stages; ++stage) {
        table += " " + std::to_string(stage) + ": " + std::to_string(wins[static_cast<std::size_t>(stage)]) +
                 "/" + std::to_string(TriesPerStage);
    }
    std::printf("%s\n", table.c_str());
    for (int stage = 1; stage <= stages; ++stage) {
        EXPECT_GE(2 * wins[static_cast<std::size_t>(stage)], TriesPerStage)
            << "stage " << stage << ": " << table;
    }
}

} // namespace
} // namespace Velmora::Testing
