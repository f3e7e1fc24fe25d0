/*
 * Plays the bee scene in fixed steps and checks what the first contact, a retry, a skip and the
 * stage table lead to. A test opens a level, Throw waits out the opening and sends the fork off,
 * and PlayOut steps on until an end screen shows. The flying fork exists only after Throw, so
 * AimAtBee and reads of the bullet controller must follow it. Objects are found by name, and a
 * lookup that turns null is itself a sign of progress.
 */
#include "game/minigames/bee/BeeScene.h"

#include "tests/support/OneSceneTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Bee.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/bee/MissAreaController.h"
#include "game/persistence/SaveData.h"
#include "game/services/RemoteConfigManager.h"
#include "game/toolkit/StageTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::World;
using Game::Bee::BeeScene;

class BeeSceneTest : public OneSceneTest {
protected:
    BeeSceneTest() : OneSceneTest("Bee", "BeeStageMaster", [] { Content::Scenes::BuildBee(); }) {}

    // Dereferenced without a check, so a level must be open before the call.
    static BeeScene& Scene() { return *World::FindObjectOfType<BeeScene>(); }
    // Null before the throw and again after the first contact, which the tests use as their loop
    // condition.
    static GameObject* Fork() { return World::Find("ForkBullet"); }
    static GameObject* Bee() { return World::Find("StageBee"); }

    // Waits out the opening, taps to start and waits for the fork to leave his hand.
    void Throw() {
        // At most 240 steps, 4 s at 60 steps a second, which leaves room for the 2.2 s opening.
        // The limit makes a scene that never gets ready fail below instead of hanging.
        for (int i = 0; i < 60 * 4 && !Shown("TapToStart"); ++i) {
            Step();
        }
        ASSERT_TRUE(Shown("TapToStart"));
        TapObject("TapToStart");
        for (int i = 0; i < 180 && Fork() == nullptr; ++i) {
            Step();
        }
        ASSERT_NE(Fork(), nullptr) << "the fork never flew";
        EXPECT_EQ(SoundsPlayed("throw"), 1) << "it leaves the hand with a swish";
    }

    // Puts the fork just in front of the bee, with a miss area across its way first or not.
    void AimAtBee(bool wallFirst) {
        const Vector3 bee = Bee()->transform().Position();
        // The fork flies along +Z, so 0.6 before the bee leaves it a short way to go. The wall
        // stands 0.4 before the bee, 0.2 ahead of the fork, and is therefore met first.
        Fork()->transform().SetPosition(bee - Vector3{0, 0, 0.6f});
        if (wallFirst) {
            GameObject& wall = World::CreateGameObject("TestWall");
            wall.transform().SetPosition(bee - Vector3{0, 0, 0.4f});
            wall.AddComponent<Engine::BoxCollider>().size = {0.8f, 0.8f, 0.05f};
            wall.AddComponent<Game::Bee::MissAreaController>();
        }
    }

    // Seconds until the result or the game-over screen shows (or `limit`); true for the result.
    bool PlayOut(double limit, double* seconds = nullptr) {
        double t = 0;
        // The screens are checked before each step, so one that already shows gives 0 seconds.
        // Running into the limit returns false just like a game over; a caller that must tell them
        // apart checks GameOverUI itself.
        for (; t < limit && !Shown("ResultUI") && !Shown("GameOverUI"); t += 1.0 / 60.0) {
            Step();
        }
        if (seconds != nullptr) {
            *seconds = t;
        }
        return Shown("ResultUI");
    }
};

TEST_F(BeeSceneTest, TheFirstContactDecides) {
    for (const bool wallFirst : {false, true}) {
        SCOPED_TRACE(wallFirst ? "a miss area, then the bee" : "the bee");
        NewGame();
        // Stage 2 has a bee with a flight of its own, so the check on x below can show that a hit
        // stops it.
        Open(2);
        Throw();
        EXPECT_FLOAT_EQ(Scene().bulletCtrl->Speed(), RemoteConfigManager::bee_fork_speed());
        AimAtBee(wallFirst);
        GameObject* model = World::Find("ForkModel");
        ASSERT_NE(model, nullptr);
        // Taken after aiming and before the first step, as the base for the distance the bee is
        // carried.
        const Vector3 beeAt = Bee()->transform().Position();
        for (int i = 0; i < 120 && Fork() != nullptr; ++i) {
            Step();
        }
        ASSERT_EQ(Fork(), nullptr) << "the projectile is gone after its first contact";
        if (!wallFirst) {
            // Carried off along the fork's forward (+Z), the fork stuck in it.
            ASSERT_NE(Bee(), nullptr);
            EXPECT_EQ(World::Find("ForkModel")->transform().Parent(), &Bee()->transform());
            StepSeconds(0.9);
            ASSERT_NE(Bee(), nullptr);
            // 15 / 1.8 * 0.9 = 7.5; the tolerance also covers the few steps before contact.
            EXPECT_NEAR(Bee()->transform().Position().z - beeAt.z, 7.5f, 0.4f) << "15 units in 1.8 s";
            EXPECT_NEAR(Bee()->transform().Position().x, beeAt.x, 0.05f) << "its own flight stopped";
        }
        double seconds = 0;
        const bool cleared = PlayOut(6, &seconds);
        EXPECT_EQ(cleared, !wallFirst);
        // After a hit 0.9 s have already been stepped above, so PlayOut itself should take about
        // 2.6 s of the 3.5. A miss ends after about 0.5 s.
        EXPECT_NEAR(seconds + (wallFirst ? 0.0 : 0.9), wallFirst ? 0.5 : 3.5, 0.15);
        Step(120);
        EXPECT_EQ(Shown("ResultUI"), !wallFirst) << "a later contact changes nothing";
        EXPECT_EQ(Shown("GameOverUI"), wallFirst);
    }
}

TEST_F(BeeSceneTest, SwipeHintOnlyOnTheFirstAttemptOfStageOne) {
    struct Case {
        int level;
        bool retry;
        bool hint;
    };
    for (const Case c : {Case{1, false, true}, Case{1, true, false}, Case{3, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.retry ? " retried" : ""));
        NewGame();
        Open(c.level);
        if (c.retry) {
            // Opening the level again without NewGame is what makes it a retry.
            Open(c.level);
        }
        // Stops 0.2 s short of the opening's end; Throw waits out the rest.
        StepSeconds(2.0);
        EXPECT_FALSE(Shown("TapToStart")) << "the 2.2 s opening comes first";
        Throw();
        EXPECT_EQ(Shown("SwipeHint"), c.hint);
        EXPECT_FALSE(Shown("Fork")) << "the fork on the table is put away as it flies";
    }
}

TEST_F(BeeSceneTest, TheBeeFliesToItsTargetOnlyWhenItHasOne) {
    struct Case {
        int stage;
        bool moves;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.stage);
        NewGame();
        Open(c.stage);
        const Vector3 start = Bee()->transform().Position();
        Throw();
        Game::Bee::BeeController& bee = *Bee()->GetComponent<Game::Bee::BeeController>();
        Scene().bulletCtrl->SetEnabled(false); // keep the fork out of the way
        // Half of the 7 s flight, so the bee should be midway between start and target.
        StepSeconds(3.5);
        if (c.moves) {
            const Vector3 target = bee.moveTarget->Position();
            const Vector3 half = Engine::Math::Lerp(start, target, 0.5f);
            EXPECT_NEAR(Engine::Math::Distance(Bee()->transform().Position(), half), 0.0f, 0.05f)
                << "linear over 7 s";
            // Were start and target the same point, the midpoint check would pass for a bee that
            // never moved.
            EXPECT_GT(Engine::Math::Distance(start - target, {0, 0, 0}), 0.1f);
        } else {
            EXPECT_FALSE(bee.moveTarget);
            EXPECT_FALSE(bee.moveTween.has_value());
        }
    }
}

TEST_F(BeeSceneTest, ARewardedSkipHidesForkAndBeeAndClearsOnce) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    Open(1);
    Throw();
    TapObject("SkipButton");
    for (int i = 0; i < 600 && Fork() != nullptr; ++i) {
        Step();
    }
    EXPECT_EQ(Fork(), nullptr);
    EXPECT_EQ(Bee(), nullptr);
    double seconds = 0;
    EXPECT_TRUE(PlayOut(3, &seconds));
    EXPECT_NEAR(seconds, 1.7, 0.1);
    // Time for a second completion to be reported, if there were one, before the events are
    // counted.
    StepSeconds(2.0);
    int completes = 0;
    for (const std::string& e : AnalyticsEvents()) {
        // rfind with position 0 matches only at the start of the text, and the trailing space
        // keeps out longer event names with the same beginning.
        completes += e.rfind("level_complete ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(completes, 1) << "cleared exactly once";
}

TEST_F(BeeSceneTest, TheAutoplayPlayerClearsEveryStageAndFailsOnPurpose) {
    ExpectBotLandsAsIntended(App::Autoplay::MakeBeePlayer, 20);
}

TEST_F(BeeSceneTest, TheStageTableNamesOnlyRegisteredStages) {
    // No scene is opened here, and loading rejects unknown stage names, so the prefabs must be
    // registered first.
    Content::Scenes::RegisterBeePrefabs();
    const Game::StageMaster master = Game::LoadStageMaster("BeeStageMaster");
    EXPECT_EQ(master.Max(), Stages());
    EXPECT_THROW((void)master.Get(master.Max() + 1), std::out_of_range);
    // An unknown stage, a number for a name, an empty list, and a misspelt key.
    for (const nlohmann::json& bad :
         {nlohmann::json{{"stages", {"NoSuchStage"}}}, nlohmann::json{{"stages", {3}}},
          nlohmann::json{{"stages", nlohmann::json::array()}},
          nlohmann::json{{"stage", {"BeeStage_Meadow"}}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW((void)Game::StageMasterFromJson(bad, "t.json"), Engine::ContentError);
    }
}

} // namespace
} // namespace Velmora::Testing
