/*
 * Plays the relationship scene on its real timeline: labels start one stage low, the gauge raises
 * them, a drama prefab chosen by stage runs, and a touch area then lets the player move on.
 * OpenRelation returns the game time at which the scene started, and StepUntil advances frames to
 * offsets from that time. Expected moments are therefore written as seconds since the scene's
 * start. The remaining tests look at the drama's characters and props and at the stage table
 * behind it.
 */
#include "game/progression/RelationScene.h"

#include "tests/support/GameTest.h"

#include "content/models/CharacterClips.h"
#include "content/scenes/FakeReward.h"
#include "content/scenes/Relation.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/time/Time.h"
#include "game/flow/SceneManager.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"
#include "game/progression/RelationDramaController_Engaged.h"
#include "game/progression/RelationMaster.h"
#include "game/room/SkinMaster.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Relation {
namespace {

class RelationSceneTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseLevels({{{"Kiss", 1}, {"Pin", 1}}});
        RegisterTestScene("Kiss");
        RegisterTestScene("Pin");
        Engine::SceneManager::Register("Relation", [] { Content::Scenes::BuildRelation(); });
        Engine::SceneManager::Register("FakeReward", [] { Content::Scenes::BuildFakeReward(); });
        // Due before the "Pin" level on odd stages only.
        Scenes::FakeReward::FakeRewardMasterPack::SetInstance(
            {{{{{"Pin", Content::Scenes::FakeRewardModels::Rose, "FAKE_REWARD_ROSE", true}}}}});
    }

    // Boots the game and opens "Relation" at `stage`; returns the game time the scene started.
    double OpenRelation(int stage, int level = 1) {
        Boot();
        SaveData::SetRelation(stage);
        SaveData::SetLevel(level);
        Velmora::SceneManager::LoadScene("Relation");
        StepUntilScene("Relation");
        // The returned time is taken after this frame, so the offsets in the tests count from when
        // the scene's objects have started, not from the load.
        Step(); // Start
        return Engine::Time::GameTime();
    }

    // Advances in whole frames and so may overshoot the target by up to one frame. A target
    // already in the past does nothing. Tests keep a margin around the moments they check for this
    // reason.
    void StepUntil(double start, double seconds) {
        while (Engine::Time::GameTime() < start + seconds) {
            Step();
        }
    }

    static RelationScene& Scene() {
        auto* scene = Engine::World::FindObjectOfType<RelationScene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    // The area exists while hidden, so the lookup includes inactive objects and then asks whether
    // it is really visible.
    static bool TouchAreaShown() {
        Engine::GameObject* area = Engine::World::FindIncludingInactive("TouchArea");
        return area != nullptr && area->ActiveInHierarchy();
    }
};

TEST_F(RelationSceneTest, TheStageCountsUpOnTheGaugeEventAndTheTouchAreaWaitsForTheDrama) {
    struct Case {
        int saved;           // SaveData::Relation when the scene opens
        int shown;           // the stage the scene steps up to
        const char* drama;   // the placed drama prefab
        double dramaSeconds; // from the drama's start to its last step
    };
    const Case cases[] = {
        {3, 3, Content::Scenes::RelationDramaPrefab, 0.3},
        {1, 2, Content::Scenes::RelationDramaPrefab, 0.3}, // a save at stage 1 still shows 1 -> 2
        {6, 6, Content::Scenes::RelationDramaEngagedPrefab, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.saved));
        NewGame();
        const double start = OpenRelation(c.saved);
        RelationScene& scene = Scene();
        // The scene opens on the stage below the one it steps up to. A save at 3 reads 2 first and
        // 3 later; a save at 1 reads 1 and then 2, since there is no stage 0 to start from.
        EXPECT_EQ(scene.relationLevelLabel->Text(), std::to_string(c.shown - 1));
        EXPECT_EQ(scene.prevRelationLabel->Text(),
                  LocalizeTextMaster::Get("RELATION_" + std::to_string(c.shown - 1)));
        EXPECT_EQ(scene.nextRelationLabel->Text(),
                  LocalizeTextMaster::Get("RELATION_" + std::to_string(c.shown)));
        // Two missing texts would compare equal above, so one label is also checked to hold
        // something.
        EXPECT_FALSE(scene.nextRelationLabel->Text().empty());
        EXPECT_EQ(scene.boyIcon->sprite,
                  Engine::Sprites::Get(SkinMasterPack::Get().GetCurrentBoySkin()->icon));
        EXPECT_EQ(scene.girlIcon->sprite,
                  Engine::Sprites::Get(SkinMasterPack::Get().GetCurrentGirlSkin()->icon));
        ASSERT_NE(scene.drama(), nullptr);
        EXPECT_EQ(scene.drama()->gameObject().name, c.drama);
        EXPECT_FALSE(TouchAreaShown());

        // The count-up falls between 1.45 s and 3 s, so the label is read on both sides of it.
        StepUntil(start, 1.45); // the gauge has not levelled up yet
        EXPECT_EQ(scene.relationLevelLabel->Text(), std::to_string(c.shown - 1));
        StepUntil(start, 3.0);
        EXPECT_EQ(scene.relationLevelLabel->Text(), std::to_string(c.shown));

        // The drama starts 3.7 s in; the touch area shows 1.5 s after its last step.
        const double shown = 3.7 + c.dramaSeconds + 1.5;
        // The moment works out at 3.7 + 0.3 + 1.5 = 5.5 s for the short drama and 3.7 + 4.5 + 1.5
        // = 9.7 s for the engaged one. Both checks stay 0.1 s away from it to allow for whole
        // frames.
        StepUntil(start, shown - 0.1);
        EXPECT_FALSE(TouchAreaShown());
        Tap({540, 960}); // nothing to tap yet
        EXPECT_EQ(ActiveScene(), "Relation");
        StepUntil(start, shown + 0.1);
        EXPECT_TRUE(TouchAreaShown());
        EXPECT_EQ(ActiveScene(), "Relation");
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

TEST_F(RelationSceneTest, ADottedStageNamePlaysTheStateWithoutDots) {
    // The dotted name sits in the second row because stages count from 1 and the scene is opened
    // at stage 2. The animation state it must reach is FirstDate.
    RelationMaster::SetInstance({{{"Acquaintance", Content::Scenes::RelationDramaPrefab},
                                  {"First.Date", Content::Scenes::RelationDramaPrefab}}});
    const double start = OpenRelation(2);
    // Half a second after the drama's start at 3.7 s, when the characters have been told to play
    // their state.
    StepUntil(start, 4.2);
    RelationDramaController* drama = Scene().drama();
    ASSERT_NE(drama, nullptr);
    // Both pointers are cast to the shared base so that the list has a single element type.
    for (ModelController* character : {static_cast<ModelController*>(drama->boyCtrl.Get()),
                                       static_cast<ModelController*>(drama->girlCtrl.Get())}) {
        ASSERT_NE(character, nullptr);
        ASSERT_NE(character->animator(), nullptr) << "no model loaded";
        const Engine::Animator& animator = *character->animator();
        // During a blend the current state is still the old one, so the requested state has to be
        // read from the next one.
        const std::string state = animator.IsInTransition() ? animator.GetNextAnimatorStateInfo().name
                                                            : animator.GetCurrentAnimatorStateInfo().name;
        EXPECT_EQ(state, "FirstDate");
    }
}

TEST_F(RelationSceneTest, TheEngagedBoyWalksUpWithTheRingBoxInHisRightHand) {
    const double start = OpenRelation(6);
    // The cast gives null unless stage 6 placed the engaged drama, whose ring box and confetti are
    // needed below.
    auto* drama = dynamic_cast<RelationDramaController_Engaged*>(Scene().drama());
    ASSERT_NE(drama, nullptr);
    ASSERT_TRUE(drama->ringBoxAnimator);
    Step(3); // the boy's model has loaded and the box has moved on the frame after
    Engine::Transform* hand = drama->ringBoxAnimator->transform().Parent();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->gameObject().name, "RightHand");
    // The name alone does not say whose hand it is, so the box must also sit somewhere under the
    // boy.
    EXPECT_TRUE(hand->IsChildOf(drama->boyCtrl->transform()));

    ASSERT_FALSE(drama->confettiTemplate.empty());
    // Searches the drama's children afresh on each call, so the same lambda can report the
    // confetti missing first and present later.
    auto confetti = [drama] {
        for (Engine::Transform* child : drama->transform().Children()) {
            if (child->gameObject().name == drama->confettiTemplate) {
                return true;
            }
        }
        return false;
    };
    // The last step comes at 3.7 + 4.5 = 8.2 s. The confetti is looked for at 8.1 s and again at
    // 8.3 s, when the walk, the box and the heart have finished too.
    StepUntil(start, 3.7 + 4.5 - 0.1);
    EXPECT_FALSE(confetti()) << "only as the last step";
    StepUntil(start, 3.7 + 4.5 + 0.1);
    EXPECT_TRUE(confetti());
    EXPECT_NEAR(Engine::Math::Distance(drama->boyCtrl->transform().Position(), {1, 0, -0.5f}), 0.0f, 1e-3f);
    EXPECT_TRUE(drama->ringBoxAnimator->GetCurrentAnimatorStateInfo().IsName("Open"));
    ASSERT_TRUE(drama->girlCtrl->heartEffect);
    EXPECT_TRUE(drama->girlCtrl->heartEffect->ActiveInHierarchy());
}

TEST_F(RelationSceneTest, ATapMovesOnToTheFakeRewardWhenDueElseToTheLevel) {
    struct Case {
        int stage;
        const char* next;
    };
    // The current level is the "Pin" level; its fake reward applies on odd stages.
    const Case cases[] = {{3, "FakeReward"}, {4, "Pin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        NewGame();
        const double start = OpenRelation(c.stage, 2);
        // The touch area appears at 5.5 s after a short drama, so by 5.6 s it can take the tap.
        StepUntil(start, 5.6);
        TapObject("TouchArea");
        StepUntilScene(c.next, 1);
    }
}

TEST_F(RelationSceneTest, EveryStageHasADramaANameAndAnAnimationState) {
    // No scene is opened in this test, so the drama prefabs are registered by hand before the
    // table is checked against them.
    Content::Scenes::RegisterRelationDramas();
    const auto controller = Content::Models::CharacterController();
    for (int stage = 1; stage <= RelationMaster::Max(); ++stage) {
        const RelationData& row = RelationMaster::Get(stage);
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Engine::Prefabs::Has(row.dramaTemplate)) << row.dramaTemplate;
        EXPECT_FALSE(LocalizeTextMaster::Get("RELATION_" + std::to_string(stage)).empty());
        // The row's name goes through the same conversion the drama uses, so a stage whose name
        // matches no state in the character controller fails here.
        EXPECT_GE(controller->FindState(RelationDramaController::AnimationStateOf(row.name)), 0);
    }
    EXPECT_GE(controller->FindState("LeftArmUp"), 0);
    EXPECT_GE(controller->FindState("Idle"), 0);
}

} // namespace
} // namespace Velmora::Relation
