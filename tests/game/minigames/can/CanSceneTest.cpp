/*
 * Plays the can-throwing minigame frame by frame and checks what the throw leads to on screen.
 * Throw() brings an opened level to the moment the can is in the air, AimAtHole() then moves the
 * flying can so that its first contact is known, and PlayOut() steps until a result or game-over
 * screen shows. They must run in that order after Open(), because the can and the bin are looked
 * up by name and the can does not exist before the throw. The remaining tests cover the hint, the
 * autoplay player and the stage table.
 */
#include "game/minigames/can/CanScene.h"

#include "tests/support/OneSceneTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Can.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/StageTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::World;
using Game::Can::CanScene;

class CanSceneTest : public OneSceneTest {
protected:
    CanSceneTest() : OneSceneTest("Can", "CanStageMaster", [] { Content::Scenes::BuildCan(); }) {}

    static CanScene& Scene() { return *World::FindObjectOfType<CanScene>(); }
    static GameObject* Can() { return World::Find("CanBullet"); }

    // Waits up to 180 frames, 3 s at 60 frames a second, for the start prompt, and as long again
    // for the can after the tap. The fatal assertions leave this helper, not the calling test, so
    // a caller still runs on after a failed throw.
    void Throw() {
        for (int i = 0; i < 60 * 3 && !Shown("TapToStart"); ++i) {
            Step();
        }
        ASSERT_TRUE(Shown("TapToStart"));
        TapObject("TapToStart");
        for (int i = 0; i < 180 && Can() == nullptr; ++i) {
            Step();
        }
        ASSERT_NE(Can(), nullptr) << "the can never flew";
        EXPECT_EQ(SoundsPlayed("throw"), 1) << "it leaves the hand with a swish";
    }

    // Puts the can just in front of the hole, with a block across its way first or not.
    void AimAtHole(bool blockFirst) {
        const Vector3 hole = World::Find("TrashHole")->transform().Position();
        // The can starts 0.5 before the hole along z and the block sits at 0.3, so a can flying on
        // towards the hole meets the block first.
        Can()->transform().SetPosition(hole - Vector3{0, 0, 0.5f});
        if (blockFirst) {
            GameObject& block = World::CreateGameObject("TestBlock");
            block.transform().SetPosition(hole - Vector3{0, 0, 0.3f});
            block.AddComponent<Engine::BoxCollider>().size = {0.6f, 0.6f, 0.05f};
        }
    }

    // True means the result screen came up; false covers both a game over and running out of time.
    // The optional output is the stepped time, which ends near the limit if neither screen
    // appears.
    bool PlayOut(double limit, double* seconds = nullptr) {
        double t = 0;
        for (; t < limit && !Shown("ResultUI") && !Shown("GameOverUI"); t += 1.0 / 60.0) {
            Step();
        }
        if (seconds != nullptr) {
            *seconds = t;
        }
        return Shown("ResultUI");
    }
};

TEST_F(CanSceneTest, TheFirstContactDecides) {
    for (const bool blockFirst : {false, true}) {
        SCOPED_TRACE(blockFirst ? "a block, then the hole" : "the hole");
        NewGame();
        Open(1);
        Throw();
        AimAtHole(blockFirst);
        for (int i = 0; i < 120 && Can() != nullptr; ++i) {
            Step();
        }
        ASSERT_EQ(Can(), nullptr) << "the projectile is gone after its first contact";
        if (!blockFirst) {
            GameObject* model = World::Find("CanModel");
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->transform().Parent(), &World::Find("TrashHole")->transform()) << "it tips in";
            // Just past the 0.4 s tip, yet well short of the 1 s at which the stage goes.
            StepSeconds(0.45);
            EXPECT_EQ(World::Find("CanModel"), nullptr) << "gone after the 0.4 s tip";
            EXPECT_TRUE(Shown("TrashHole")) << "the stage stays for 1 s";
            // 0.45 + 0.6 = 1.05 s since the hit, just past the removal.
            StepSeconds(0.6);
            EXPECT_FALSE(Shown("TrashHole")) << "the stage is removed 1 s after the hit";
        }
        double seconds = 0;
        EXPECT_EQ(PlayOut(6, &seconds), !blockFirst);
        // On a hit, 1.05 s were already stepped above, so they are added back: the result is due
        // about 2.7 s after contact, of which PlayOut() sees about 1.65 s. A miss skips those
        // steps and ends after about 0.5 s.
        EXPECT_NEAR(seconds + (blockFirst ? 0.0 : 1.05), blockFirst ? 0.5 : 2.7, 0.15);
        EXPECT_FALSE(Shown("TrashHole"));
        // Two more seconds show that the outcome does not change afterwards.
        Step(120);
        EXPECT_EQ(Shown("ResultUI"), !blockFirst);
    }
}

TEST_F(CanSceneTest, TheStageAppearsAtTheThrowAndTheHintOnlyOnTheFirstAttemptOfStageOne) {
    struct Case {
        int level;
        bool retry;
        bool hint;
    };
    for (const Case c : {Case{1, false, true}, Case{1, true, false}, Case{4, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.retry ? " retried" : ""));
        NewGame();
        Open(c.level);
        // Opening the same level again without a new game makes this the second attempt, which
        // must not show the hint.
        if (c.retry) {
            Open(c.level);
        }
        Engine::Transform& stage = Scene().stageObj->transform();
        EXPECT_FALSE(Shown("TrashHole")) << "the bin is hidden before the throw";
        Throw();
        for (Engine::Transform* child : stage.Children()) {
            EXPECT_TRUE(child->gameObject().ActiveSelf()) << child->gameObject().name;
        }
        EXPECT_TRUE(Shown("TrashHole"));
        EXPECT_FALSE(Shown("ColaCan")) << "the can in his hand is put away";
        EXPECT_EQ(Shown("SwipeHint"), c.hint);
    }
}

TEST_F(CanSceneTest, TheAutoplayPlayerClearsEveryStageAndFailsOnPurpose) {
    ExpectBotLandsAsIntended(App::Autoplay::MakeCanPlayer, 15);
}

TEST_F(CanSceneTest, TheStageTableLoads) {
    // No scene is opened in this test, so the prefabs are registered directly before the table is
    // loaded.
    Content::Scenes::RegisterCanPrefabs();
    EXPECT_EQ(Game::LoadStageMaster("CanStageMaster").Max(), Stages());
}

} // namespace
} // namespace Velmora::Testing
