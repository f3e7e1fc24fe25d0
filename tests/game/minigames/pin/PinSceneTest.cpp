/*
 * Plays the pin level as the game opens it, with taps, swipes, rewarded videos of preset outcome
 * and the autoplay player as input. SetUp() fixes the ad profile and a level list, then Open()
 * registers the content, saves the level number and starts it. From there the tests look objects
 * up by name, send input and step frames until ResultUI or GameOverUI appears. The camera framing
 * and the checks on the stage table are tested directly, without playing a level out.
 */
#include "game/minigames/pin/PinScene.h"

#include "tests/support/GameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/Content.h"
#include "content/scenes/Pin.h"
#include "content/scenes/PinStages.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/AdsMediation.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/bonus/MoneyBonusObject.h"
#include "game/persistence/SaveData.h"
#include "game/result/ResultObjectController.h"
#include "game/result/ResultUIController.h"

#include <gtest/gtest.h>

#include <cmath>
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
        // No interstitial is ready to come between a test and its level, and a rewarded video
        // counts as watched unless a test sets another profile.
        SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
        booted_ = false;
        // One level per stage in table order, so the level number passed to Open() is also the
        // stage number.
        std::vector<Game::LevelData> levels;
        for (int stage = 1; stage <= Stages(); ++stage) {
            levels.push_back({"Pin", stage});
        }
        UseLevels({levels});
    }

    void Open(int level) {
        // Registration runs once per test, even when a loop calls NewGame() and Open() several
        // times.
        if (!booted_) {
            Game::RunStartUpHooks();
            Content::RegisterAll(); // the pin puzzle and the room it can be left for
            booted_ = true;
        }
        SaveData::SetLevel(level);
        Game::GameManager::StartLevel();
        Step();
        // A failed ASSERT leaves Open() but not the test that called it.
        ASSERT_EQ(ActiveScene(), "Pin");
        Step(3);
    }

    // Counts the rows of the raw JSON without going through StageMaster, which gives the table
    // test an independent number to compare Max() with.
    static int Stages() {
        return static_cast<int>(Engine::Resources::Json("PinStageMaster").at("stages").size());
    }
    // Dereferences the search result unchecked, so call it only while the pin scene is open.
    static PinScene& Scene() { return *World::FindObjectOfType<PinScene>(); }
    static bool Shown(const char* name) { return World::Find(name) != nullptr; }

    // Steps until the result or the game-over screen shows; true for the result.
    bool PlayOut(double seconds) {
        // Each Step counts as 1/60 s. Running out of time also returns false, so a test that
        // expects a loss needs a further check, such as the bodyguard being dead.
        for (double t = 0; t < seconds && !Shown("ResultUI") && !Shown("GameOverUI"); t += 1.0 / 60.0) {
            Step();
        }
        return Shown("ResultUI");
    }

    // The name must exist in the open stage; neither the object nor its component is checked for
    // null.
    static Pin& PinNamed(const char* name) { return *World::Find(name)->GetComponent<Pin>(); }
    // Where a pin shows on the screen, in pixels.
    static Engine::Vector2 OnScreen(const Pin& pin) {
        // The result holds for the camera and pin as they are now, so ask again after either has
        // moved.
        const Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(pin.transform().Position());
        return {p.x, p.y};
    }
    // Steps until the offer is answered (or `seconds` pass).
    void StepWhileOffered(double seconds) {
        for (double t = 0; t < seconds && Shown("BonusRoot"); t += 1.0 / 60.0) {
            Step();
        }
    }

    // None means that the time ran out, which keeps a bot that got stuck apart from one that lost.
    enum class Ending { Cleared, Failed, Left, None };
    // Plays `stage` with the bot's player until the level ends one way or another.
    Ending PlayWithTheBot(int stage, App::Autoplay::Intent intent, bool claim) {
        Open(stage);
        TestFinger finger;
        std::unique_ptr<App::Autoplay::ScenePlayer> player = App::Autoplay::MakePinPlayer(claim);
        // 2400 frames, or 40 s of play.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            // Tested before anything else in the frame, so the player is not updated once another
            // scene has taken over.
            if (ActiveScene() != "Pin") {
                return Ending::Left;
            }
            if (Shown("ResultUI") || Shown("GameOverUI")) {
                return Shown("ResultUI") ? Ending::Cleared : Ending::Failed;
            }
            // The order matters: the player decides what the finger does, Tick passes it on as
            // input, and Step lets the game react in the same round.
            player->Update(finger, intent);
            finger.Tick();
            Step();
        }
        return Ending::None;
    }

    bool booted_ = false;
};

TEST_F(PinSceneTest, TheRightPinClearsAndTheWrongOneFails) {
    // Stage 2: he waits between two standing pins; spikes on the left, the VIP on the right.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right pin" : "left pin");
        NewGame();
        Open(2);
        EXPECT_FALSE(Shown("BonusRoot")) << "a stage without a bonus version offers none";
        const Engine::Vector2 at = OnScreen(PinNamed(right ? "Pin2" : "Pin1"));
        // 80 pixels is far beyond the 5 below which a drag does nothing.
        Drag(at, at + Engine::Vector2{0, 80}, 0.1); // a swipe in the pull direction
        EXPECT_TRUE(PinNamed(right ? "Pin2" : "Pin1").m_bPulled);
        EXPECT_EQ(PlayOut(10), right);
        EXPECT_EQ(Scene().state, PinScene::State::None);
        if (right) {
            EXPECT_EQ(Scene().bodyguard->m_State, Bodyguard::State::Dance);
            EXPECT_TRUE(Scene().heartEffect->ActiveSelf());
        } else {
            EXPECT_TRUE(Scene().bodyguard->IsDead());
        }
    }
}

TEST_F(PinSceneTest, APinPullsOnATapOrASwipeItsWayAndOnlyOnce) {
    Open(1);
    Pin& pin = PinNamed("Pin1");
    // The drags below are written for a pull towards +y; with a pin lying another way their
    // expected results would be wrong.
    ASSERT_GT(pin.m_PinVector.y, 0.9f) << "standing, pulled upwards";
    struct Case {
        const char* name;
        std::vector<Engine::Vector2> drag; // pointer positions after the drag began at (0, 0)
        bool pulls;
    };
    // The first drag ends at (3, 3), about 4.2 pixels out and so under 5. In the fourth, moving
    // against the pull shifts the starting point down to (0, -20), so going up to -14 counts as 6
    // pixels along the pull although the pointer is still below where it began.
    const std::vector<Case> cases = {
        {"under 5 pixels", {{0, 2}, {3, 3}}, false},
        {"against the pull, re-basing", {{0, -10}, {0, -20}, {0, -30}}, false},
        {"sideways and a touch back", {{20, -1}}, false},
        {"turning back towards the pull", {{0, -20}, {0, -14}}, true},
        {"along the pull", {{2, 6}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        // The callback only counts, so the pin is not really pulled and can serve the next case.
        // It must be set anew each time, as it refers to a counter that lives for one case.
        pin.Setup([&clicks](Pin&) { ++clicks; });
        Engine::PointerEventData begin;
        begin.position = {0, 0};
        pin.OnBeginDrag(begin);
        for (const Engine::Vector2 p : c.drag) {
            pin.DragTo(p);
        }
        EXPECT_EQ(clicks > 0, c.pulls);
    }
    // Through the screen: a plain tap pulls; the pin then slides out for 1.5 s and hides.
    pin.Setup([](Pin& p) { Scene().OnPinClick(p); });
    const Vector3 before = pin.transform().Position();
    Tap(OnScreen(pin));
    Step(2);
    ASSERT_TRUE(pin.m_bPulled);
    StepSeconds(0.7);
    // 30 units in 1.5 s is 20 units per second, so 0.75 s gives 15. The tolerance of 1 unit equals
    // 0.05 s of sliding and absorbs the few frames around the tap.
    EXPECT_NEAR(pin.transform().Position().y - before.y, 30.0f * 0.75f / 1.5f, 1.0f) << "along its own -x";
    int again = 0;
    pin.Setup([&again](Pin&) { ++again; });
    Engine::PointerEventData click;
    // Called on the pin directly, since it has slid away from where it was tapped.
    pin.OnPointerClick(click);
    EXPECT_EQ(again, 0) << "a pulled pin ignores input while it slides";
    // Together with the 0.7 s above this passes the 1.5 s of the slide.
    StepSeconds(1.0);
    EXPECT_FALSE(pin.gameObject().ActiveSelf());
}

TEST_F(PinSceneTest, TheBonusOfferPlaysTheBonusVersionOnAVideoOrTheNormalOneOnNoThanks) {
    // Stage 3 has a bonus version: money on the way down.
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        NewGame();
        Open(3);
        StepSeconds(1.0); // the ads are ready
        Stage& stage = *Scene().stage;
        ASSERT_TRUE(Shown("BonusRoot"));
        EXPECT_TRUE(Scene().isBonus);
        EXPECT_TRUE(stage.bonusVariant->ActiveSelf()) << "on show while the offer is open";
        EXPECT_EQ(Scene().state, PinScene::State::Game);
        TapObject(accept ? "BonusRewardButton" : "BonusNoThanks");
        // The limit leaves room for a whole video; declining ends the wait as soon as the offer
        // closes.
        StepWhileOffered(40);
        EXPECT_FALSE(Shown("BonusRoot"));
        EXPECT_FALSE(Shown("BonusBase"));
        EXPECT_EQ(stage.bonusVariant->ActiveSelf(), accept);
        EXPECT_EQ(stage.normalVariant->ActiveSelf(), !accept);
        // The choice carries through to the result screen, which is the VIP one only for the bonus
        // version.
        EXPECT_EQ(Scene().resultUIController->current()->IsVip(), accept);
        const auto money = World::FindObjectsOfType<Bonus::Scripts::MoneyBonusObject>();
        EXPECT_EQ(money.size(), accept ? 3u : 0u);
        // Pull the upper floor: he drops through the first note and walks over the others.
        Tap(OnScreen(PinNamed("Pin1")));
        EXPECT_TRUE(PlayOut(15));
        // The result may show before the last note has been collected, so give it a little longer.
        StepSeconds(1.2);
        EXPECT_TRUE(World::FindObjectsOfType<Bonus::Scripts::MoneyBonusObject>().empty()) << "all collected";
    }
}

TEST_F(PinSceneTest, AVideoWithoutRewardLeavesTheOfferOpen) {
    // Replaces the profile from SetUp() before the level opens, so that the video ends without a
    // reward.
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", false}});
    Open(3);
    StepSeconds(1.0);
    TapObject("BonusRewardButton");
    Step(2);
    ASSERT_TRUE(Engine::AdsMediation::IsShowing());
    // Waits for the video to close, for 60 s at most; the two frames after it let the outcome
    // reach the offer.
    for (int i = 0; i < 60 * 60 && Engine::AdsMediation::IsShowing(); ++i) {
        Step();
    }
    Step(2);
    EXPECT_TRUE(Shown("BonusRoot"));
    EXPECT_TRUE(Scene().isBonus);
}

TEST_F(PinSceneTest, TheCameraFramesAWideStageByItsWidthAndATallOneByItsHeight) {
    Open(1);
    Engine::Camera& camera = *Engine::Camera::Main();
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Engine::Math::Deg2Rad);
    struct Case {
        Vector3 min, max;
        float shown; // height the view must show at the stage's plane
    };
    const float aspect = camera.Aspect();
    // The first box is 10 wide and 2 high, so width decides while 10 / aspect exceeds 2, that is
    // for an aspect below 5. The second is 2 wide and 12 high, so height decides for an aspect
    // above 1/6.
    for (const Case c : {Case{{-5, 0, 0}, {5, 2, 0}, 10.0f / aspect}, Case{{-1, -1, 0}, {1, 11, 0}, 12.0f}}) {
        Scene().SetCameraPosition(c.min, c.max);
        const Vector3 p = camera.transform().Position();
        EXPECT_NEAR(p.x, (c.min.x + c.max.x) * 0.5f, 1e-4);
        EXPECT_NEAR(p.y, (c.min.y + c.max.y) * 0.5f, 1e-4);
        // The stage lies at z = 0 and the camera at negative z, so -p.z is the distance, and twice
        // that times tanHalf is the height in view.
        EXPECT_NEAR(-p.z * 2.0f * tanHalf, c.shown, 1e-3);
    }
}

TEST_F(PinSceneTest, ASkipVideoWithTheRewardClearsAndNothingEndsTheLevelAfterwards) {
    Open(2);
    StepSeconds(1.0);
    TapObject("SkipButton");
    // No pin is pulled here, so the result can come only from the rewarded video.
    for (int i = 0; i < 60 * 40 && !Shown("ResultUI"); ++i) {
        Step();
    }
    EXPECT_TRUE(Shown("ResultUI"));
    EXPECT_FALSE(Shown("GameOverUI"));
    EXPECT_EQ(Scene().state, PinScene::State::None);
}

TEST_F(PinSceneTest, TheStageTableNamesOnlyRegisteredStages) {
    const StageMaster master = Content::Scenes::LoadPinStageMaster();
    EXPECT_EQ(master.Max(), Stages());
    EXPECT_EQ(master.Get(1).stageTemplate, "PinStage_GardenGate");
    // Stages are numbered from 1, and 0 is refused instead of giving some row.
    EXPECT_THROW((void)master.Get(0), std::out_of_range);
    // In order: an unregistered template, a number in place of a name, an unknown key, the same
    // template twice, and an empty list. In the nested braces the outer pair makes the array, the
    // next the object and the innermost its key and value.
    for (const nlohmann::json& bad :
         {nlohmann::json{{"stages", {{{"template", "NoSuchStage"}}}}},
          nlohmann::json{{"stages", {{{"template", 3}}}}},
          nlohmann::json{{"stages", {{{"template", "PinStage_GardenGate"}, {"extra", 1}}}}},
          nlohmann::json{
              {"stages", {{{"template", "PinStage_GardenGate"}}, {{"template", "PinStage_GardenGate"}}}}},
          nlohmann::json{{"stages", nlohmann::json::array()}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW((void)StageMaster::FromJson(bad, "PinStageMaster.json"), Engine::ContentError);
    }
}

TEST_F(PinSceneTest, TheAutoplayPlayerClearsEveryStage) {
    const int stages = Stages();
    // Stops the test if the table has shrunk or failed to fill, when the loop would pass after
    // proving little or nothing.
    ASSERT_GE(stages, 12);
    for (int stage = 1; stage <= stages; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        NewGame();
        // Every other stage answers the bonus offer with the video, the rest with no thanks.
        EXPECT_EQ(PlayWithTheBot(stage, App::Autoplay::Intent::Clear, stage % 2 == 0), Ending::Cleared);
    }
}

TEST_F(PinSceneTest, TheAutoplayPlayerLosesEveryStageButTheFirstOnPurpose) {
    for (int stage = 2; stage <= Stages(); ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        NewGame();
        EXPECT_EQ(PlayWithTheBot(stage, App::Autoplay::Intent::Fail, false), Ending::Failed);
    }
    // The first stage cannot be lost: the player leaves it through the room button.
    NewGame();
    // Left is reported once the active scene is no longer Pin, which needs the room that Open()
    // registers along with the puzzle.
    EXPECT_EQ(PlayWithTheBot(1, App::Autoplay::Intent::Fail, false), Ending::Left);
}

} // namespace
} // namespace Velmora::Testing
