/*
 * Plays the search for one girl in a crowd and checks taps, the bonus offer, the crowd's movement
 * and the two kinds of result. Tests reach the scene in two ways: Open() goes through the level
 * flow, while OpenWith() builds the scene by hand so that its switches can be set before Init().
 * Where the bonus is offered, the search begins only once that choice is settled, so tests decline
 * or accept it before tapping her. People are tapped through the camera, and the event trace tells
 * which sounds a tap caused. The last test checks the stage tables and how broken rows are
 * refused.
 */
#include "game/minigames/find/FindScene.h"

#include "tests/support/MiniGameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Find.h"
#include "content/scenes/FindSet.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/resources/ContentError.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneButtons.h"
#include "game/flow/StartUp.h"
#include "game/minigames/find/FindStageTable.h"
#include "game/persistence/SaveData.h"
#include "game/result/ResultObjectController.h"
#include "game/result/ResultUIController.h"
#include "game/room/SkinMaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Game::Find::FindScene;

class FindSceneTest : public MiniGameTest {
protected:
    // Clearing the flag makes the next Boot() register the levels and the scene again after each
    // set-up.
    void SetUp() override {
        MiniGameTest::SetUp();
        booted_ = false;
    }

    // Both ways of opening the scene call this, and the flag keeps a second call within one set-up
    // from registering everything twice.
    void Boot() {
        if (booted_) {
            return;
        }
        UseLevels({AllStages("Find", 8)});
        RegisterScene("Find", [] { Content::Scenes::BuildFind(); });
        booted_ = true;
    }

    // Plays level `level` (stage = level) as the flow does, with the shipped switches.
    void Open(int level) {
        Boot();
        OpenLevel(level, "Find");
        Step(3);
    }

    // Builds the scene by hand (no flow to call Init) with chosen remote switches, then
    // Init(stage) as the flow would.
    FindScene& OpenWith(int stage, int findTest, int bonusInFind) {
        Boot();
        Content::Scenes::BuildFind();
        FindScene& scene = Scene();
        // The switches have to be in place before Init(), which chooses the stage table, the task
        // text and the bonus offer from them.
        scene.findTest = findTest;
        scene.bonusInFind = bonusInFind;
        scene.Init(stage);
        Step(3);
        return scene;
    }

    static FindScene& Scene() { return *World::FindObjectOfType<FindScene>(); }
    // Taps where a person shows on screen: the middle of the body through the camera.
    void TapPerson(const Engine::Transform& person) {
        // A person's position is at the feet, so 0.9 up is about the middle of the body.
        const Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(person.Position() + Vector3{0, 0.9f, 0});
        Tap({p.x, p.y});
    }
    void TapGirl() { TapPerson(Scene().girlCtrl->transform()); }
    // Names of the sounds since the trace was last cleared, in the order they were played. Tests
    // clear the trace just before a tap so that the list holds that tap's sounds and nothing
    // earlier.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& e : Engine::Trace::EventsNamed("sound")) {
            names.push_back(e.at("name").get<std::string>());
        }
        return names;
    }

    bool booted_ = false;
};

TEST_F(FindSceneTest, TappingHerClearsAndTappingSomeoneElseDoesNothing) {
    Open(2);
    // Level 2 offers the bonus, and the search does not start until it is declined.
    TapObject("BonusNoThanks");
    Step(2);
    ASSERT_TRUE(Scene().Searching());
    // Someone of the crowd, away from her.
    const Vector3 girl = Scene().girlCtrl->transform().Position();
    GameObject* other = nullptr;
    for (const auto& npc : Scene().npcs) {
        const Vector3 d = npc->transform().Position() - girl;
        // Compares squared distance on the ground, so 4.0 means more than 2 units away. An offset
        // of 1.5 and 1.5 gives 4.5 and passes; 1 and 1.5 gives 3.25 and does not.
        if (d.x * d.x + d.z * d.z > 4.0f) {
            other = &npc->gameObject();
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    Engine::Trace::ClearEvents();
    TapPerson(other->transform());
    Step(2);
    EXPECT_FALSE(Scene().Found()) << "a tap on someone else does nothing";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"miss"}) << "but sounds a miss";
    Engine::Trace::ClearEvents();
    TapGirl();
    Step(2);
    EXPECT_TRUE(Scene().Found());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"found"}) << "her, and no miss with it";
    StepSeconds(1.5);
    EXPECT_EQ(Scene().cameraManager->GetVirtualCamera(2)->Priority(), 99) << "her close-up";
    {
        // The close-up is judged by where the camera stands rather than by its priority alone. It
        // aims at a point 1.2 above her feet, and a dot product over 0.96 keeps that point within
        // about 16 degrees of the view's centre.
        const Engine::Transform& cam = Scene().cameraManager->GetVirtualCamera(2)->transform();
        const Engine::Transform& her = Scene().girlCtrl->transform();
        const Vector3 toHer = her.Position() + Vector3{0, 1.2f, 0} - cam.Position();
        const float distance = std::sqrt(glm::dot(toHer, toHer));
        EXPECT_LT(distance, 3.5f) << "close to her";
        EXPECT_GT(glm::dot(toHer / distance, cam.Forward()), 0.96f) << "and looking at her";
    }
    EXPECT_FALSE(Shown("ResultUI"));
    StepSeconds(1.5);
    EXPECT_TRUE(Shown("ResultUI"));
    // The bonus was declined, so the result is the ordinary one.
    EXPECT_FALSE(Scene().resultUIController->current()->IsVip());
}

TEST_F(FindSceneTest, LeavingTheCrowdKeepsTapsOnTheSceneForTheNextLevel) {
    // The next level (a keypad, a pin) is pressed through its colliders.
    ASSERT_TRUE(Engine::EventSystem::PhysicsRaycastEnabled());
    Open(2);
    Engine::SceneManager::Register("Next", [] { static_cast<void>(World::CreateGameObject("Next")); });
    Engine::SceneManager::LoadScene("Next");
    Step(2);
    ASSERT_EQ(ActiveScene(), "Next");
    EXPECT_TRUE(Engine::EventSystem::PhysicsRaycastEnabled());
}

TEST_F(FindSceneTest, FindTestPicksTheStageTableAndTheTaskText) {
    struct Case {
        int findTest;
        int table;
        bool purpose;
        bool purpose2AfterChoice;
    };
    // Values below 0 share table 0 and values above 2 share table 2. The text does not follow the
    // table: -3 uses the same table as 0 but shows no task text.
    for (const Case c : {Case{-3, 0, false, false}, Case{0, 0, true, false}, Case{1, 1, false, true},
                         Case{2, 2, false, false}, Case{7, 2, false, false}}) {
        SCOPED_TRACE("find_test " + std::to_string(c.findTest));
        NewGame();
        FindScene& scene = OpenWith(3, c.findTest, 0);
        EXPECT_EQ(FindScene::StageTableIndex(c.findTest), c.table);
        // Rows count from 0, so index 2 is stage 3. The row holds the name under which the stage's
        // object is found in the world.
        const std::string expected = scene.stageMasters[static_cast<std::size_t>(c.table)].stages[2];
        EXPECT_NE(World::Find(expected), nullptr) << "stage 3 of table " << c.table;
        EXPECT_TRUE(Shown("BonusRoot"));
        EXPECT_EQ(Shown("PurposeUI"), c.purpose);
        EXPECT_FALSE(Shown("PurposeUI2")) << "not while the choice is open";
        TapObject("BonusNoThanks");
        Step(2);
        // The second text belongs to the search itself, so it comes up only after the choice is
        // closed, and only for value 1.
        EXPECT_EQ(Shown("PurposeUI2"), c.purpose2AfterChoice);
    }
}

TEST_F(FindSceneTest, StageOneOffersTheBonusOnlyWhenBonusInFindAsks) {
    for (const int bonusInFind : {0, 1}) {
        SCOPED_TRACE("bonus_in_find " + std::to_string(bonusInFind));
        NewGame();
        FindScene& scene = OpenWith(1, 1, bonusInFind);
        EXPECT_EQ(Shown("BonusRoot"), bonusInFind != 0);
        EXPECT_EQ(scene.Searching(), bonusInFind == 0) << "no choice: the search starts at once";
        EXPECT_FALSE(Shown("BonusBouquet"));
        EXPECT_FALSE(Shown("BonusMoney"));
        // While the offer is open the VIP version counts as chosen; declining it is what takes it
        // away.
        EXPECT_EQ(scene._isVip, bonusInFind != 0);
    }
}

TEST_F(FindSceneTest, PeopleNeverShareAPointAndStayPutOnceSheIsFound) {
    FindScene& scene = OpenWith(8, 1, 1);
    TapObject("BonusNoThanks");
    Step(2);
    ASSERT_GE(scene.npcs.size(), 20u);
    int walked = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        // A fresh set for each frame: a point may be used by one person after another, but not by
        // two at once. People without a target are skipped, since several may be idle together.
        std::set<Engine::Transform*> targets;
        for (const auto& npc : scene.npcs) {
            if (npc->target != nullptr) {
                ASSERT_TRUE(targets.insert(npc->target).second) << "two people head for one point";
            }
            // Adds up walking people over all frames, so the total only has to be above zero to
            // show that somebody moved.
            walked += npc->Walking() ? 1 : 0;
        }
    }
    EXPECT_GT(walked, 0) << "the crowd strolls";
    // Remembers who is on the way at the moment she is tapped, because those walks are to be
    // finished, not cut short.
    std::vector<Engine::Ref<Game::Find::NpcController>> walking;
    for (const auto& npc : scene.npcs) {
        if (npc->Walking()) {
            walking.push_back(npc);
        }
    }
    ASSERT_FALSE(walking.empty());
    TapGirl();
    Step(2);
    ASSERT_TRUE(scene.Found());
    // Half a second later at least one of those people must still be walking.
    Step(30);
    int stillWalking = 0;
    for (const auto& npc : walking) {
        stillWalking += npc->Walking() ? 1 : 0;
    }
    EXPECT_GT(stillWalking, 0) << "a walk under way is finished";
    // Time for the last walks to end. Positions are then taken once and compared exactly 4 s
    // later, so anyone setting off again would be noticed.
    StepSeconds(12.0);
    std::vector<Vector3> at;
    for (const auto& npc : scene.npcs) {
        EXPECT_FALSE(npc->Walking());
        at.push_back(npc->transform().Position());
    }
    StepSeconds(4.0);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(scene.npcs[i]->transform().Position(), at[i]) << "stays idle for good";
    }
}

TEST_F(FindSceneTest, ARewardedSkipDuringTheChoiceClearsAsVip) {
    Open(3);
    StepSeconds(1.0);
    ASSERT_TRUE(Shown("BonusRoot"));
    ASSERT_FALSE(Scene().Searching());
    // The skip button's video ends with its reward while the choice is still open.
    Scene().skipButton->onRewardedAdFinish.OnNext(true);
    Step(2);
    EXPECT_TRUE(Scene().Found());
    EXPECT_FALSE(Shown("BonusRoot"));
    StepSeconds(7.0);
    ASSERT_TRUE(Shown("ResultUI"));
    EXPECT_TRUE(Scene().resultUIController->current()->IsVip()) << "the VIP version, as chosen by default";
}

TEST_F(FindSceneTest, TheVipVersionGivesTheBouquetAKissAndAVipResult) {
    // With this profile the rewarded video counts as watched, so pressing the bonus button grants
    // the VIP version.
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    Open(3);
    StepSeconds(1.0);
    TapObject("BonusRewardButton");
    StepSeconds(6.0);
    FindScene& scene = Scene();
    ASSERT_TRUE(scene.Searching());
    ASSERT_TRUE(scene._isVip);
    EXPECT_TRUE(Shown("BonusBouquet"));
    EXPECT_TRUE(Shown("BonusMoney"));
    TapGirl();
    Step(2);
    ASSERT_TRUE(scene.Found());
    // Priority 99 marks the camera in use. The VIP ending goes through camera 3 before it reaches
    // camera 2, the close-up that the ordinary ending uses.
    EXPECT_EQ(scene.cameraManager->GetVirtualCamera(3)->Priority(), 99) << "the VIP close-up first";
    StepSeconds(3.0);
    EXPECT_EQ(scene.girlCtrl->animator()->GetCurrentAnimatorStateInfo().name, "Kiss");
    EXPECT_LE(scene.bonusBouquet->transform().LocalRotation().x, 0.126f) << "tipped towards her";
    StepSeconds(3.0);
    // About 6 s after the tap the bouquet is at ground level or below.
    EXPECT_LE(scene.bonusBouquet->transform().Position().y, 0.0f) << "sunk away";
    EXPECT_EQ(scene.cameraManager->GetVirtualCamera(2)->Priority(), 99);
    // The result is there about 7 s after she is tapped, against about 3 s in the ordinary
    // version.
    StepSeconds(1.0);
    ASSERT_TRUE(Shown("ResultUI"));
    EXPECT_TRUE(scene.resultUIController->current()->IsVip());
}

TEST_F(FindSceneTest, TheAutoplayPlayerFindsHerOnEveryStage) {
    for (int stage = 1; stage <= 8; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        NewGame();
        Open(stage);
        // The offer is not there on every stage, so it is declined only where it shows.
        if (Shown("BonusNoThanks")) {
            TapObject("BonusNoThanks");
            Step(2);
        }
        // Finger and player are made anew for each stage, so no press or plan carries over from
        // the one before.
        TestFinger finger;
        std::unique_ptr<App::Autoplay::ScenePlayer> player = App::Autoplay::MakeFindPlayer();
        for (int frame = 0; frame < 60 * 15 && !Shown("ResultUI"); ++frame) {
            // Stage 8 asks the player to lose. She is still expected to be found within the 15 s,
            // because this minigame has no losing end.
            player->Update(finger, stage == 8 ? App::Autoplay::Intent::Fail : App::Autoplay::Intent::Clear);
            // The order matters: the player decides, the finger passes that on as input, and then
            // the frame runs with it.
            finger.Tick();
            Step();
        }
        EXPECT_TRUE(Shown("ResultUI")) << "found her (a loss on purpose too: the level cannot be lost)";
        EXPECT_FALSE(Shown("GameOverUI"));
    }
}

TEST_F(FindSceneTest, TheStageTablesLoadAndABrokenRowFailsNamingIt) {
    const Game::Find::FindStageTables tables = Game::Find::FindStageTables::Load();
    for (const auto& table : tables.tables) {
        EXPECT_GE(table.size(), 8u);
    }
    // The masters built for the scene must have as many stages as the table they come from; table
    // 1 stands for the three.
    EXPECT_EQ(Content::Scenes::LoadFindStageMasters()[1].Max(), static_cast<int>(tables.tables[1].size()));
    const nlohmann::json good = {{"name", "S"}, {"place", "square"},    {"people", 4},
                                 {"points", 8}, {"girlAt", {0.5, 2.0}}, {"idleTimeRange", {1, 2}},
                                 {"speed", 1.0}};
    // Puts the same row into all three tables, so a broken row is first met at
    // tables[0].stages[0], the place the error must name.
    auto pack = [](const nlohmann::json& row) {
        const nlohmann::json table = {{"stages", {row}}};
        return nlohmann::json{{"tables", {table, table, table}}};
    };
    // The unchanged row has to pass first; otherwise the refusals below would prove nothing about
    // the changed key.
    EXPECT_NO_THROW((void)Game::Find::FindStageTables::FromJson(pack(good), "t.json"));
    struct Broken {
        const char* key;
        nlohmann::json value;
    };
    // One value is spoilt at a time: 4 points for 4 people, nobody at all, no speed, a time range
    // that runs backwards, and a position with a single coordinate.
    for (const Broken& b : {Broken{"points", 4}, Broken{"people", 0}, Broken{"speed", 0},
                            Broken{"idleTimeRange", {3, 1}}, Broken{"girlAt", {1}}}) {
        SCOPED_TRACE(b.key);
        // Starts again from the good row, so earlier changes do not add up.
        nlohmann::json row = good;
        row[b.key] = b.value;
        try {
            (void)Game::Find::FindStageTables::FromJson(pack(row), "t.json");
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("tables[0].stages[0]"), std::string::npos) << e.what();
        }
    }
    // The position is well formed but far away, 20 instead of 2 in the second coordinate, so it is
    // its place and not its shape that is refused.
    nlohmann::json far = good;
    far["girlAt"] = {0.0, 20.0};
    EXPECT_THROW((void)Content::Scenes::FindSet::RegisterStages(
                     Game::Find::FindStageTables::FromJson(pack(far), "t.json"), "t.json"),
                 Engine::ContentError)
        << "off the screen";
}

} // namespace
} // namespace Velmora::Testing
