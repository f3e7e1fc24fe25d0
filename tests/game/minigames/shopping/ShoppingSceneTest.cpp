/*
 * Runs the shopping level through the game's own flow and checks what the player would see. A test
 * opens a level, steps the simulated frames through the cutscene until the scene awaits a reply,
 * taps a button and plays on to the result. Ownership and dressing are read from SaveData, so a
 * test sets the owned outfits before the step that depends on them. The ad profile decides whether
 * a rewarded video counts as watched.
 */
#include "game/minigames/shopping/ShoppingScene.h"

#include "tests/support/MiniGameTest.h"

#include "content/scenes/Shopping.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"
#include "game/room/SkinMaster.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

using Engine::World;
using Game::Shopping::ShoppingScene;

class ShoppingSceneTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        Engine::Application::SetLanguageCode("en");
    }

    void Open(int stage) {
        UseLevels({{{"Shopping", stage}, {"Shopping", stage}}});
        RegisterScene("Shopping", [] { Content::Scenes::BuildShopping(); });
        StepSeconds(1.1);
        OpenLevel(1, "Shopping");
    }
    static ShoppingScene& Scene() { return *World::FindObjectOfType<ShoppingScene>(); }
    // Stops after 600 steps if no choice comes. The state is read again after the loop, so a
    // choice that arrives on the very last step still returns true and only a timeout returns
    // false.
    bool UntilChoice() {
        for (int i = 0; i < 600 && !Scene().AwaitingChoice(); ++i) {
            Step();
        }
        return Scene().AwaitingChoice();
    }
    // One letter per button in order, with the good mark tested first, so a button showing both
    // would read as 'G'. "GBB" means the first is marked right and the other two wrong.
    static std::string Marks() {
        std::string marks;
        for (const auto& b : Scene().selectButtons) {
            marks += b->good->ActiveSelf() ? 'G' : b->bad->ActiveSelf() ? 'B' : '-';
        }
        return marks;
    }
    // This overload hides the base method of the same name, so the call has to be qualified to
    // reach the one that takes a screen name.
    void LeaveResult() { MiniGameTest::LeaveResult("ClothesClaimUI"); }
};

TEST_F(ShoppingSceneTest, TheCutsceneRevealsHerAndAnyReplyShowsTheRightOne) {
    for (const int choice : {0, 1}) {
        SCOPED_TRACE("reply " + std::to_string(choice));
        NewGame();
        Open(1); // the right reply is the first
        EXPECT_FALSE(Shown("SelectButton0")) << "no replies during the cutscene";
        EXPECT_TRUE(Shown("ShoppingSet_Spring")) << "the stage's decoration";
        ASSERT_TRUE(UntilChoice());
        EXPECT_FLOAT_EQ(Scene().curtain->LocalScale().x, 0.0f) << "the curtain is open";
        EXPECT_NEAR(Scene().girlCtrl->transform().LocalPosition().z, 0.0f, 1e-4f) << "she has stepped out";
        EXPECT_EQ(Scene().skinName, "girl_02");
        TapObject("SelectButton" + std::to_string(choice));
        Step(2);
        EXPECT_EQ(Marks(), "GBB") << "the right reply is marked whatever was chosen";
        EXPECT_EQ(PlayOut(3.5), choice == 0);
    }
}

TEST_F(ShoppingSceneTest, TheOutfitIsOneNotOwnedYetThenAnOwnedOneSheIsNotWearing) {
    const Game::Shopping::StageData stage{"girl_02", 0, {"SHOPPING_1_A"}, ""};
    Open(1);
    EXPECT_EQ(Scene().GetTargetSkinName(stage).value_or(""), "girl_02");
    SaveData::UnlockSkin("girl_02");
    // Repeated because the pick may differ between calls: the test checks a property of the outfit
    // and not one fixed name.
    for (int i = 0; i < 10; ++i) {
        const std::string other = Scene().GetTargetSkinName(stage).value_or("");
        EXPECT_NE(other, "girl_02");
        EXPECT_FALSE(SaveData::IsUnlockedSkin(other)) << other;
    }
    // Owning every outfit in the table leaves no new one to offer, which forces the fallback to an
    // owned one.
    for (const auto& s : Scene().stageMaster.All()) {
        SaveData::UnlockSkin(s.skinName);
    }
    SaveData::SetGirlSkin("girl_03");
    for (int i = 0; i < 10; ++i) {
        const std::string owned = Scene().GetTargetSkinName(stage).value_or("");
        EXPECT_NE(owned, "girl_03") << "not the one she wears";
        EXPECT_TRUE(SaveData::IsUnlockedSkin(owned)) << owned;
    }
}

TEST_F(ShoppingSceneTest, TheOutfitOfferDressesHerOnlyForAWatchedVideo) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        NewGame();
        SetProfile({{"interstitial_ready", false}, {"rewarded_watched", watched}});
        Open(1);
        // Read before the offer, as this is the outfit she must still wear when the video is
        // closed early.
        const std::string wearing = SaveData::GirlSkin();
        ASSERT_TRUE(UntilChoice());
        TapObject("SelectButton0");
        ASSERT_TRUE(PlayOut(3.5));
        LeaveResult();
        ASSERT_TRUE(Shown("ClothesClaimUI"));
        TapObject("ClothesClaimButton");
        StepSeconds(3.0);
        EXPECT_EQ(SaveData::IsUnlockedSkin("girl_02"), watched);
        EXPECT_EQ(SaveData::GirlSkin(), watched ? "girl_02" : wearing) << "dressed in it at once";
        EXPECT_EQ(Shown("ClothesClaimedUI"), watched);
        EXPECT_EQ(Shown("ClothesClaimUI"), !watched);
    }
}

TEST_F(ShoppingSceneTest, AnOutfitAlreadyOwnedGoesStraightOn) {
    for (const auto& skin :
         {"girl_02", "girl_03", "girl_04", "girl_05", "girl_06", "girl_07", "girl_08", "girl_09"}) {
        SaveData::UnlockSkin(skin);
    }
    Open(1);
    ASSERT_TRUE(UntilChoice());
    TapObject("SelectButton0");
    ASSERT_TRUE(PlayOut(3.5));
    // Counted before leaving the result. The next level in the table is a Shopping scene too, so a
    // larger count shows the move where a scene name could not.
    const auto loads = LoadedScenes().size();
    LeaveResult();
    StepSeconds(1.0);
    EXPECT_FALSE(Shown("ClothesClaimUI"));
    EXPECT_GT(LoadedScenes().size(), loads);
}

TEST_F(ShoppingSceneTest, ARewardedSkipRevealsHerAndClears) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    Open(2);
    StepSeconds(0.5);
    TapObject("SkipButton");
    // No reply is tapped in this test, so the clear can only come from the skip.
    EXPECT_TRUE(PlayOut(5.0));
    EXPECT_FLOAT_EQ(Scene().curtain->LocalScale().x, 0.0f);
    EXPECT_NEAR(Scene().girlCtrl->transform().LocalPosition().z, 0.0f, 1e-4f);
    EXPECT_FALSE(Shown("SelectButton0"));
}

} // namespace
} // namespace Velmora::Testing
