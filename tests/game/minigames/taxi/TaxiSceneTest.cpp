/*
 * Drives the taxi level and its park variant frame by frame, with an injected pointer as the gas
 * pedal. A ride starts only after the bonus offer is answered: refusing gives the normal car,
 * which a crash can lose, and a watched video gives the VIP car, which knocks traffic away and
 * collects money. The tests read speed and route position from the car, spawn or clear traffic
 * through the emitter, and take the outcome from the result screens. A parameterised suite lets
 * the autoplay player ride the stages of both scenes, and the last test checks the stage tables
 * and their parser.
 */
#include "game/minigames/taxi/TaxiScene.h"

#include "tests/support/MiniGameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Taxi.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ContentError.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/bonus/MoneyBonusObject.h"
#include "game/minigames/taxi/DriveStageTable.h"
#include "game/minigames/taxi/EnemyCarController.h"
#include "game/minigames/taxitopark/TaxiToParkScene.h"
#include "game/persistence/SaveData.h"
#include "game/result/ResultObjectController.h"
#include "game/result/ResultUIController.h"
#include "game/toolkit/TagName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Game::Taxi::EnemyCarController;
using Game::Taxi::PlayerCarController;
using Game::Taxi::TaxiScene;

class TaxiSceneTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        booted_ = false;
    }

    // Plays level `level` of an all-`scene` table (stage = level), as the flow does.
    void Open(int level, const std::string& scene = "Taxi") {
        // The level table and both scenes are registered on the first call after SetUp. A later
        // call reuses that table, which is what makes it a retry, and it cannot change to another
        // scene until SetUp has cleared the flag.
        if (!booted_) {
            UseLevels({AllStages(scene, 8)});
            RegisterScene("Taxi", [] { Content::Scenes::BuildTaxi(); });
            RegisterScene("TaxiToPark", [] { Content::Scenes::BuildTaxiToPark(); });
            booted_ = true;
        }
        OpenLevel(level, scene);
        Step(3);
    }

    static TaxiScene& Scene() { return *World::FindObjectOfType<TaxiScene>(); }
    static PlayerCarController& Car() { return *Scene().playerCarCtrl; }
    // The pointer stays in the given state over the following steps, so a ride that should coast
    // or stand needs an explicit Hold(false).
    static void Hold(bool held) { Engine::Input::InjectPointer({540, 900}, held); }

    void Decline() {
        // The offer has to be on screen already, hence the wait that tests put before this call.
        // Until it is answered the ride does not start and holding the pointer has nothing to
        // drive.
        TapObject("BonusNoThanks");
        Step(2);
        ASSERT_TRUE(Scene().RideStarted());
    }

    // A traffic car of the stage's kinds parked on the route `ahead` units in front of the car.
    static GameObject& TrafficAhead(float ahead) {
        const std::string name = Scene().emitter->enemyTemplates.front();
        GameObject& car =
            Engine::Instantiate(Engine::Prefabs::Get(name), &Scene().emitter->transform(), false);
        // Placed in world space along the car's forward direction. That is a straight line, so the
        // spot lies on the route only while the road ahead does not bend.
        car.transform().SetPosition(Car().transform().Position() + Car().transform().Forward() * ahead);
        // A speed of zero keeps the car where it was put, so the distance to it shrinks only by
        // the player's own driving.
        car.GetComponent<EnemyCarController>()->Init(0.0f);
        return car;
    }

    bool booted_ = false;
};

TEST_F(TaxiSceneTest, HoldingAcceleratesByAStepAFrameAndLettingGoCoastsToAnExactStop) {
    Open(2);
    StepSeconds(0.5);
    Decline();
    PlayerCarController& car = Car();
    EXPECT_FLOAT_EQ(car.Speed(), 0.0f);
    Hold(true);
    Step();
    EXPECT_FLOAT_EQ(car.Speed(), car.acceleration);
    // With no frame time in the sum, three held frames give exactly three times the acceleration.
    Step(2);
    EXPECT_FLOAT_EQ(car.Speed(), 3 * car.acceleration) << "once per frame, not per second";
    Step(60);
    EXPECT_FLOAT_EQ(car.Speed(), car.maxSpeed);
    const float before = car.cart->position;
    // Acceleration counts per frame but speed is in units per second, so one frame at full speed
    // moves the cart by maxSpeed / 60.
    Step();
    EXPECT_NEAR(car.cart->position - before, car.maxSpeed / 60.0f, 1e-4f) << "answers in the same frame";
    Hold(false);
    // Repeats the coasting rule beside the car: each frame keeps 90% of the speed, and anything
    // below 0.01 becomes zero. A speed of 10 would stand still after 66 frames, as 10 x 0.9^66 is
    // about 0.0096, so 90 frames leave room to spare.
    float expected = car.maxSpeed;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        expected *= 0.9f;
        if (expected < 0.01f) {
            expected = 0.0f;
        }
        ASSERT_NEAR(car.Speed(), expected, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(car.Speed(), 0.0f) << "stops exactly";
    // Exact comparison is intended: without the cut to zero the speed would only shrink and the
    // car would creep on.
    const float stopped = car.cart->position;
    Step(30);
    EXPECT_EQ(car.cart->position, stopped);
}

TEST_F(TaxiSceneTest, TheBonusOfferDeclinedOnItsFirstTapOrTakenThroughTheVideo) {
    struct Case {
        const char* what;
        bool watched;
        bool claim;
        bool vip;
    };
    // VIP needs both a claim and a video watched to the end. The first case has a watchable video
    // but never asks for it, so it must still give the normal car.
    for (const Case c : {Case{"declined", true, false, false}, Case{"video watched", true, true, true},
                         Case{"video closed early", false, true, false}}) {
        SCOPED_TRACE(c.what);
        NewGame();
        SetProfile({{"interstitial_ready", false}, {"rewarded_watched", c.watched}});
        Open(2);
        StepSeconds(1.0);
        EXPECT_TRUE(Shown("BonusRoot"));
        if (c.claim) {
            TapObject("BonusRewardButton");
            StepSeconds(6.0);
            // Closing the video early answers nothing. The offer has to be refused as well, after
            // which all three cases share the checks below.
            if (!c.watched) {
                EXPECT_TRUE(Shown("BonusRoot")) << "the offer stays for another answer";
                EXPECT_FALSE(Scene().RideStarted());
                TapObject("BonusNoThanks");
                Step(2);
            }
        } else {
            TapObject("BonusNoThanks");
            Step(2);
        }
        EXPECT_FALSE(Shown("BonusRoot"));
        ASSERT_TRUE(Scene().RideStarted());
        EXPECT_EQ(Car()._isVip, c.vip);
        EXPECT_EQ(Car().bonusCar->ActiveSelf(), c.vip);
        EXPECT_EQ(Car().normalCar->ActiveSelf(), !c.vip);
        // The trigger box must follow the car model: 1.8 by 3.4 for the VIP car and half of each
        // for the normal one.
        const Vector3 box = Car().gameObject().GetComponent<Engine::BoxCollider>()->size;
        EXPECT_FLOAT_EQ(box.x, c.vip ? 1.8f : 0.9f) << "the normal car's trigger is half the size";
        EXPECT_FLOAT_EQ(box.z, c.vip ? 3.4f : 1.7f);
        Step(2);
        EXPECT_EQ(World::FindObjectsOfType<Bonus::Scripts::MoneyBonusObject>().empty(), !c.vip)
            << "money only on the VIP ride";
    }
}

TEST_F(TaxiSceneTest, TheTutorialShowsOnlyOnTheFirstAttemptOfStageOne) {
    struct Case {
        int level;
        bool retry;
        bool hint;
    };
    for (const Case c : {Case{1, false, true}, Case{1, true, false}, Case{3, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.retry ? " retried" : ""));
        NewGame();
        Open(c.level);
        // Opening the level again without a NewGame in between is what counts as the retry.
        if (c.retry) {
            Open(c.level);
        }
        // The hint must wait for the answer to the offer, even on the first attempt.
        EXPECT_FALSE(Shown("TaxiTutorial"));
        StepSeconds(0.5);
        Decline();
        EXPECT_EQ(Shown("TaxiTutorial"), c.hint);
    }
}

TEST_F(TaxiSceneTest, ANormalRideCrashesIntoTrafficAndIsLost) {
    Open(3);
    StepSeconds(0.5);
    Decline();
    GameObject& enemy = TrafficAhead(3.0f);
    Hold(true);
    // Sixty frames are one second of driving, enough to cover the three units to the parked car.
    for (int i = 0; i < 60 && !Car().Crashed(); ++i) {
        Step();
    }
    ASSERT_TRUE(Car().Crashed());
    Hold(false);
    auto* body = Car().gameObject().GetComponent<Engine::Rigidbody>();
    // A crash hands the car over to physics: the body turns dynamic, the box becomes solid, and
    // the cart is switched off so that it no longer sets the car's place on the route.
    EXPECT_FALSE(body->isKinematic) << "knocked away";
    EXPECT_FALSE(Car().gameObject().GetComponent<Engine::BoxCollider>()->isTrigger);
    EXPECT_FALSE(Car().cart->Enabled());
    EXPECT_TRUE(enemy.GetComponent<EnemyCarController>()->Crashed()) << "both cars fly";
    Step(3);
    EXPECT_GT(Car().transform().Position().y, 0.05f) << "thrown upwards";
    StepSeconds(0.2);
    EXPECT_TRUE(Car().gameObject().CompareTag(TagName::Untagged)) << "no second crash";
    EXPECT_FALSE(Shown("GameOverUI"));
    EXPECT_FALSE(PlayOut(3)) << "never cleared";
    EXPECT_TRUE(Shown("GameOverUI"));
    EXPECT_TRUE(Car().angryEffect->ActiveSelf());
    // The effect sits at a height of 1 although the car itself was thrown into the air.
    EXPECT_NEAR(Car().angryEffect->transform().Position().y, 1.0f, 1e-4f);
}

TEST_F(TaxiSceneTest, TheVipRideShovesTrafficAsideCollectsMoneyAndPaysVip) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    Open(3);
    StepSeconds(1.0);
    TapObject("BonusRewardButton");
    StepSeconds(6.0);
    ASSERT_TRUE(Car()._isVip);
    // Counted before driving off, because finding no pick-ups at the end proves nothing unless
    // there were some at the start.
    const std::size_t money = World::FindObjectsOfType<Bonus::Scripts::MoneyBonusObject>().size();
    ASSERT_GT(money, 0u);
    GameObject& enemy = TrafficAhead(4.0f);
    Hold(true);
    EXPECT_TRUE(PlayOut(30)) << "arrives";
    // The same kind of parked car that ends a normal ride must leave the VIP ride running and be
    // the only one to crash.
    EXPECT_FALSE(Car().Crashed());
    EXPECT_TRUE(enemy.GetComponent<EnemyCarController>()->Crashed()) << "the traffic car was knocked away";
    EXPECT_EQ(World::FindObjectsOfType<Bonus::Scripts::MoneyBonusObject>().size(), 0u)
        << "every pick-up taken";
    EXPECT_EQ(Scene().cameraManager->GetVirtualCamera(2)->Priority(), 99) << "the arrival view";
    EXPECT_TRUE(Car().heartEffect->ActiveSelf());
    // Fatal if null, since the next line reads through the pointer.
    ASSERT_NE(Scene().resultUIController->current(), nullptr);
    EXPECT_TRUE(Scene().resultUIController->current()->IsVip());
}

TEST_F(TaxiSceneTest, ArrivalInANormalRideClearsWithoutVip) {
    Open(1);
    StepSeconds(0.2);
    Decline();
    // Both steps are needed for an empty road: this loop removes the cars already there, and
    // disabling the emitter stops new ones.
    for (EnemyCarController* car : World::FindObjectsOfType<EnemyCarController>()) {
        World::Destroy(car->gameObject());
    }
    Scene().emitter->SetEnabled(false); // an empty road
    Hold(true);
    int frames = 0;
    // Gives up after 1200 frames, or 20 seconds, so a ride that never arrives fails on the assert
    // below and does not hang.
    while (!Shown("ResultUI") && frames++ < 60 * 20) {
        Step();
    }
    ASSERT_TRUE(Shown("ResultUI"));
    EXPECT_NEAR(Car().Progress(), 1.0f, 1e-4f);
    EXPECT_FALSE(Scene().resultUIController->current()->IsVip());
}

TEST_F(TaxiSceneTest, SkipPausesEverythingAndARewardedVideoClearsAtOnce) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "rewarded" : "closed early");
        NewGame();
        SetProfile({{"interstitial_ready", false}, {"rewarded_watched", watched}});
        Open(5);
        StepSeconds(1.0);
        Decline();
        // The car is brought up to speed first, otherwise a speed of zero after the skip would say
        // nothing.
        Hold(true);
        Step(20);
        Hold(false);
        const Vector3 start = Scene().startPosition;
        TapObject("SkipButton");
        Step(2);
        EXPECT_FALSE(Scene().emitter->Enabled());
        EXPECT_FALSE(Car().Enabled());
        EXPECT_EQ(Car().Speed(), 0.0f);
        // Held during the video on purpose: the input must not reach the car while it is disabled.
        Hold(true);
        const float at = Car().cart->position;
        Step(30);
        EXPECT_EQ(Car().cart->position, at) << "the car stands while the video runs";
        Hold(false);
        if (!watched) {
            // An early close has to undo the whole pause, emitter and car alike, but the speed
            // from before is not given back.
            StepSeconds(6.0);
            EXPECT_FALSE(Scene().isRewardTap);
            EXPECT_TRUE(Scene().emitter->Enabled()) << "traffic flows again";
            EXPECT_TRUE(Car().Enabled());
            EXPECT_EQ(Car().Speed(), 0.0f) << "press again to move";
            StepSeconds(4.0);
            EXPECT_FALSE(World::FindObjectsOfType<EnemyCarController>().empty()) << "cars keep coming";
            // The remaining checks belong to the rewarded pass, where the level ends.
            continue;
        }
        for (int i = 0; i < 600 && !Shown("ResultUI"); ++i) {
            Step();
        }
        ASSERT_TRUE(Shown("ResultUI"));
        // A rewarded skip removes the emitter and its cars for good, unlike the pause above, which
        // only disables the emitter.
        EXPECT_EQ(Scene().emitter, nullptr) << "the traffic is removed";
        EXPECT_TRUE(World::FindObjectsOfType<EnemyCarController>(true).empty());
        EXPECT_NEAR(Car().transform().Position().z, start.z, 1e-3f) << "back where the ride began";
        // The arrival camera is raised to 99 only by a real arrival, so after a skip it must still
        // be at 0.
        EXPECT_EQ(Scene().cameraManager->GetVirtualCamera(2)->Priority(), 0) << "no arrival view";
    }
}

TEST_F(TaxiSceneTest, TrafficQueuesBehindASlowerCarAndDespawnsAfterTenSeconds) {
    Open(2);
    // Only the two cars placed below may be on the road, or the follower could stop behind a
    // different one.
    Scene().emitter->SetEnabled(false);
    for (EnemyCarController* car : World::FindObjectsOfType<EnemyCarController>()) {
        World::Destroy(car->gameObject());
    }
    Step();
    const std::string name = Scene().emitter->enemyTemplates.front();
    Engine::Transform& road = Scene().emitter->transform();
    GameObject& front = Engine::Instantiate(Engine::Prefabs::Get(name), &road, false);
    front.GetComponent<EnemyCarController>()->Init(0.0f);
    front.transform().SetLocalPosition(front.transform().LocalPosition() + Vector3{0, 0, 6});
    GameObject& back = Engine::Instantiate(Engine::Prefabs::Get(name), &road, false);
    auto* follower = back.GetComponent<EnemyCarController>();
    follower->Init(0.05f);
    // At 0.05 units a step, 200 steps cover 10 units, more than the 6 between the two cars. The
    // follower should therefore make contact well before the loop runs out.
    for (int i = 0; i < 200 && follower->isRunning; ++i) {
        Step();
    }
    ASSERT_FALSE(follower->isRunning) << "ran into the back of the car ahead";
    const float z = back.transform().LocalPosition().z;
    // The two waits bracket a pause of about half a second: still standing at 0.45 s, moving again
    // by 0.55 s.
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(back.transform().LocalPosition().z, z) << "waits";
    StepSeconds(0.1);
    EXPECT_TRUE(follower->isRunning);
    Step(2);
    EXPECT_GT(back.transform().LocalPosition().z, z);
    // Out of sight up the road: the 10 s limit removes both.
    const Engine::Ref<GameObject> frontRef(front);
    StepSeconds(10.0);
    EXPECT_FALSE(frontRef) << "gone after 10 s";
}

// One ride of the bot per case (a normal ride, the one that can be lost): every stage of both
// driving levels to clear, the first and the last to lose on purpose.
struct BotRide {
    const char* scene;
    int stage;
    bool clear;
};

// Borrows the helpers of TaxiSceneTest but runs only the TEST_P cases. The TEST_F tests of the
// base are not repeated for each ride.
class TaxiBotTest : public TaxiSceneTest, public ::testing::WithParamInterface<BotRide> {};

TEST_P(TaxiBotTest, TheAutoplayPlayerClearsOrLosesOnPurpose) {
    const BotRide c = GetParam();
    Open(c.stage, c.scene);
    StepSeconds(0.5);
    Decline();
    TestFinger finger;
    std::unique_ptr<App::Autoplay::ScenePlayer> player = App::Autoplay::MakeTaxiPlayer();
    const auto intent = c.clear ? App::Autoplay::Intent::Clear : App::Autoplay::Intent::Fail;
    bool landed = false;
    // The order within a frame matters: the player decides, the finger passes that on as input,
    // then the game steps and reads it. The limit is 2400 frames, or 40 seconds.
    for (int frame = 0; frame < 60 * 40 && !landed; ++frame) {
        player->Update(finger, intent);
        finger.Tick();
        Step();
        landed = Shown("ResultUI") || Shown("GameOverUI");
    }
    // Needed for the losing rides: after a timeout no result is shown, and the comparison below
    // would accept that as a loss.
    ASSERT_TRUE(landed);
    EXPECT_EQ(Shown("ResultUI"), c.clear);
}

std::vector<BotRide> BotRides() {
    std::vector<BotRide> rides;
    for (const char* scene : {"Taxi", "TaxiToPark"}) {
        // Eight rides to clear and two to lose for each scene make twenty in all.
        for (int stage = 1; stage <= 8; ++stage) {
            rides.push_back({scene, stage, true});
        }
        rides.push_back({scene, 1, false});
        rides.push_back({scene, 8, false});
    }
    return rides;
}

// GoogleTest wants names that are unique and made of letters, digits or underscores. Stages 1 and
// 8 occur twice per scene, so the ending keeps TaxiStage1Clear apart from TaxiStage1Fail.
INSTANTIATE_TEST_SUITE_P(EveryStage, TaxiBotTest, ::testing::ValuesIn(BotRides()),
                         [](const ::testing::TestParamInfo<BotRide>& info) {
                             return std::string(info.param.scene) + "Stage" +
                                    std::to_string(info.param.stage) + (info.param.clear ? "Clear" : "Fail");
                         });

TEST_F(TaxiSceneTest, TheParkRoadStartsWithACarAlreadyDownTheRoad) {
    Open(2, "TaxiToPark");
    ASSERT_NE(World::FindObjectOfType<Game::TaxiToPark::TaxiToParkScene>(), nullptr);
    auto& emitter = *Scene().emitter;
    std::vector<EnemyCarController*> cars = World::FindObjectsOfType<EnemyCarController>();
    ASSERT_EQ(cars.size(), 1u) << "one car at once";
    // Measured in the emitter's own space, where z runs down the road, so the check does not
    // depend on where the road lies in the world. One unit of slack is allowed below
    // PlayStartAhead.
    const Vector3 local = emitter.transform().InverseTransformPoint(cars.front()->transform().Position());
    EXPECT_GT(local.z, Game::Taxi::EnemyCarEmitter::PlayStartAhead - 1.0f) << "15 units down the road";
    EXPECT_FALSE(emitter.onPlayStart) << "only the first car";

    // The town's first car comes one interval later instead.
    NewGame();
    Open(2, "Taxi");
    EXPECT_TRUE(World::FindObjectsOfType<EnemyCarController>().empty());
    // The upper end of the range is the longest possible wait, so by then the first car must have
    // come whatever interval was drawn.
    StepSeconds(Scene().emitter->intervalRange.y + 0.1);
    EXPECT_EQ(World::FindObjectsOfType<EnemyCarController>().size(), 1u);
}

TEST_F(TaxiSceneTest, TheStageTablesLoadAndABrokenRowFailsNamingIt) {
    EXPECT_GE(Content::Scenes::LoadTaxiStageMaster().Max(), 8);
    EXPECT_GE(Content::Scenes::LoadTaxiToParkStageMaster().Max(), 8);
    const nlohmann::json good = {{"name", "S"},
                                 {"look", "downtown"},
                                 {"route", {{0, 0}, {0, 30}}},
                                 {"crossing", {{"z", 10}, {"from", "left"}, {"lanes", {0}}}},
                                 {"cars", {"sedan"}},
                                 {"intervalRange", {1, 2}},
                                 {"speedRange", {0.05, 0.06}}};
    // The base row must load first. Otherwise the altered rows below could be refused for a fault
    // they all share.
    EXPECT_NO_THROW((void)Game::Taxi::DriveStageTable::FromJson({{"stages", {good}}}, "t.json"));
    struct Broken {
        const char* key;
        nlohmann::json value;
    };
    // Each entry replaces or adds one key of the good row. The route runs backwards, the interval
    // has its minimum above its maximum, the speed starts at zero, the first crossing lies at z 40
    // on a road that ends at 30, the second comes from an unknown side, the car list is empty and
    // the money is negative.
    for (const Broken& b :
         {Broken{"route", {{0, 0}, {0, -5}}}, Broken{"intervalRange", {2, 1}}, Broken{"speedRange", {0, 0.1}},
          Broken{"crossing", {{"z", 40}, {"from", "left"}, {"lanes", {0}}}},
          Broken{"crossing", {{"z", 10}, {"from", "up"}, {"lanes", {0}}}},
          Broken{"cars", nlohmann::json::array()}, Broken{"money", -1}}) {
        SCOPED_TRACE(b.key);
        nlohmann::json row = good;
        // A fresh copy for each case keeps one broken key from leaking into the next.
        row[b.key] = b.value;
        try {
            (void)Game::Taxi::DriveStageTable::FromJson({{"stages", {row}}}, "t.json");
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& e) {
            // Only a ContentError is caught, so another exception type fails the test, and the
            // message has to name the row.
            EXPECT_NE(std::string(e.what()).find("stages[0]"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace Velmora::Testing
