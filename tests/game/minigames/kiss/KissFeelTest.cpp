// How the kiss feels to a person: each stage played by the autoplay planner with a person's
// hand, whose every movement lands a reaction time after the eye saw the reason for it, with a
// little noise in that time and in the moment the player taps to start. A person must clear
// every stage on the first or second try, so each stage's win rate per try must be at least one
// half (three in four within two tries). One test per stage, so they run side by side.

#include "tests/support/GameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/models/Effects.h"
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
#include <memory>
#include <random>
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

// The stages the check covers: the whole stage table (a test below keeps the two in step).
constexpr int FirstStage = 1;
constexpr int LastStage = 8;

class KissFeelTest : public GameTest, public ::testing::WithParamInterface<int> {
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
        // The first contact decides; its burst shows at once, well before the result screen.
        const auto landed = [] {
            return Shown(Content::Models::EffectNames::HeartBurst) ||
                   Shown(Content::Models::EffectNames::AngerBurst);
        };
        for (int frame = 0; frame < 60 * 10 && !landed(); ++frame) {
            player->Update(finger, App::Autoplay::Intent::Clear);
            finger.Tick();
            Step();
        }
        EXPECT_TRUE(landed()) << "stage " << stage << ": the kiss never landed";
        return Shown(Content::Models::EffectNames::HeartBurst);
    }
};

TEST_P(KissFeelTest, APersonClearsTheStageOnTheFirstOrSecondTry) {
    const int stage = GetParam();
    ASSERT_EQ(Stages(), LastStage) << "the feel check covers stages " << FirstStage << " to " << LastStage
                                   << ": extend its range to the stage table";
    int wins = 0;
    for (int t = 0; t < TriesPerStage; ++t) {
        if (t > 0) {
            NewGame();
        }
        wins += Try(stage, 1000u * static_cast<unsigned>(stage) + static_cast<unsigned>(t)) ? 1 : 0;
    }
    std::printf("stage %d: a person (reaction %.2f s) cleared %d of %d tries\n", stage, ReactionSeconds, wins,
                TriesPerStage);
    EXPECT_GE(2 * wins, TriesPerStage) << "stage " << stage << " cleared " << wins << " of " << TriesPerStage;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, KissFeelTest, ::testing::Range(FirstStage, LastStage + 1));

} // namespace
} // namespace Velmora::Testing
