/*
 * Drives the gift scene from its opening to the scene that follows it, through real taps and
 * simulated rewarded videos. OpenGift boots the game, fills the gift gauge and loads the scene;
 * from there a test either claims the skin by video or declines it. The outcome is read back from
 * SaveData and from which objects are visible. On leaving, the scene picks the next stop from the
 * relationship gauge, the stage and the current level.
 */
#include "game/progression/GiftScene.h"

#include "tests/support/GameTest.h"

#include "content/scenes/FakeReward.h"
#include "content/scenes/Gift.h"
#include "content/scenes/Relation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/sdk/AdsMediation.h"
#include "game/flow/SceneManager.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"
#include "game/progression/GiftGirlController.h"
#include "game/progression/GiftManager.h"
#include "game/room/SkinMaster.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Scenes::Gift {
namespace {

class GiftSceneTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Saved levels count from 1, so level 1 is Kiss and level 2 is Pin. The reward row
        // installed below names Pin with odd parity, which leaves level 1 without a fake reward.
        UseLevels({{{"Kiss", 1}, {"Pin", 1}}});
        RegisterTestScene("Kiss");
        RegisterTestScene("Pin");
        Engine::SceneManager::Register("Gift", [] { Content::Scenes::BuildGift(); });
        Engine::SceneManager::Register("Relation", [] { Content::Scenes::BuildRelation(); });
        Engine::SceneManager::Register("FakeReward", [] { Content::Scenes::BuildFakeReward(); });
        FakeReward::FakeRewardMasterPack::SetInstance(
            {{{{{"Pin", Content::Scenes::FakeRewardModels::Rose, "FAKE_REWARD_ROSE", true}}}}});
    }

    // Boots with a full gift gauge and the relationship half way to the next stage, then opens
    // "Gift" and lets the no-thanks text appear.
    void OpenGift(bool videoWatched = true) {
        SetProfile({{"rewarded_watched", videoWatched}});
        Boot();
        StepSeconds(1.2); // the ads layer is ready
        SaveData::SetRelation(2);
        SaveData::SetRelationGauge(0.5f);
        SaveData::SetGiftGauge(1.0f);
        // Remembered before the scene runs, because both claiming and declining replace the
        // pending skin in the save.
        gift_ = SaveData::GiftSkin();
        // A failed assertion here returns from this helper alone; the calling test carries on.
        ASSERT_FALSE(gift_.empty());
        Velmora::SceneManager::LoadScene("Gift");
        StepUntilScene("Gift");
        Step(2);
    }

    // A missing object counts as not shown, the same as one that is inactive or sits under an
    // inactive parent.
    static bool Shown(const char* name) {
        Engine::GameObject* object = Engine::World::FindIncludingInactive(name);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // Whether the video ends in a reward depends on the profile's rewarded_watched value at the
    // time. The extra 0.1 s lets the ad finish and its result reach the scene.
    void WatchVideo() {
        TapObject("ClaimButton");
        ASSERT_TRUE(Engine::AdsMediation::CurrentAd().has_value());
        EXPECT_EQ(Engine::AdsMediation::CurrentAd()->placement, "gift_from_her");
        StepSeconds(Engine::AdsMediation::AdSeconds + 0.1);
    }

    std::string gift_; // the pending gift skin when the scene opened
};

TEST_F(GiftSceneTest, ADeclinedVideoLeavesTheOfferAndAWatchedOneGivesTheSkin) {
    OpenGift(false);
    const SkinData* skin = SkinMasterPack::Get().Get(gift_);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(Shown("GiftClaim"));
    EXPECT_TRUE(Shown("GiftGirl"));
    EXPECT_FALSE(Shown("ReceiveGift"));
    EXPECT_TRUE(Shown("NoThanksText"));
    auto* her =
        dynamic_cast<GiftGirlController*>(Engine::World::FindObjectOfType<GiftScene>()->giftHerObject.Get());
    ASSERT_NE(her, nullptr);
    ASSERT_TRUE(her->giftBox);
    Step(3); // her model has loaded and the box has moved on the frame after
    ASSERT_NE(her->giftBox->transform().Parent(), nullptr);
    EXPECT_EQ(her->giftBox->transform().Parent()->gameObject().name, "Hand_L") << "in her left hand";
    ASSERT_NE(Engine::World::FindObjectOfType<GiftScene>()->giftSkinImage->sprite, nullptr);
    // Compared by pointer: the image has to use the very sprite that the lookup returns for the
    // skin's gauge picture.
    EXPECT_EQ(Engine::World::FindObjectOfType<GiftScene>()->giftSkinImage->sprite,
              Engine::Sprites::Get(skin->gaugeFill));

    StepSeconds(1.8); // she holds the box out, then the balloon pops up
    ASSERT_NE(her->animator(), nullptr);
    // The pose may still be blending in at this moment, so being the next state counts as well as
    // being the current one.
    EXPECT_TRUE(her->animator()->GetCurrentAnimatorStateInfo().IsName("GiftPose") ||
                her->animator()->GetNextAnimatorStateInfo().IsName("GiftPose"));
    EXPECT_TRUE(Engine::World::FindObjectOfType<GiftScene>()
                    ->giftBalloonAnimator->GetCurrentAnimatorStateInfo()
                    .IsName("Pop"));

    WatchVideo();
    EXPECT_EQ(ActiveScene(), "Gift");
    EXPECT_TRUE(Shown("GiftClaim"));
    EXPECT_FALSE(Shown("ReceiveGift"));
    // An unwatched video changes nothing in the save: the skin stays locked and pending and the
    // gauge stays at 1, which is what lets the same button be tried again.
    EXPECT_FALSE(SaveData::IsUnlockedSkin(gift_));
    EXPECT_EQ(SaveData::GiftSkin(), gift_);
    EXPECT_EQ(SaveData::GiftGauge(), 1.0f);

    // The scene is not reopened. The profile alone changes, so the second attempt runs on the
    // offer the first one left standing.
    SetProfile({{"rewarded_watched", true}});
    WatchVideo();
    EXPECT_TRUE(SaveData::IsUnlockedSkin(gift_));
    EXPECT_EQ(skin->IsBoy() ? SaveData::BoySkin() : SaveData::GirlSkin(), gift_);
    EXPECT_EQ(SaveData::GiftGetCount(), 1);
    EXPECT_EQ(SaveData::GiftGauge(), 0.0f);
    EXPECT_NE(SaveData::GiftSkin(), gift_);
    EXPECT_FALSE(Shown("GiftClaim"));
    EXPECT_FALSE(Shown("GiftGirl"));
    EXPECT_TRUE(Shown("ReceiveGift"));
    EXPECT_TRUE(Shown("ReceivedSkin"));
    // One figure wears the received skin, the male or the female one according to the skin's side.
    EXPECT_EQ(Shown("GiftMale"), skin->IsBoy());
    EXPECT_EQ(Shown("GiftFemale"), skin->IsGirl());

    TapObject("TapToNextText");
    // Level 1 is Kiss, which has no reward row, and the relationship gauge is at 0.5 rather than
    // 0, so neither of the scenes in between is due.
    StepUntilScene("Kiss", 1);
}

TEST_F(GiftSceneTest, NoThanksSkipsTheSkinWithoutUnlockingIt) {
    OpenGift();
    const std::vector<std::string> owned = SaveData::GetSkinUnlockData();
    TapObject("NoThanksText");
    StepUntilScene("Kiss", 1);
    EXPECT_FALSE(SaveData::IsUnlockedSkin(gift_));
    EXPECT_EQ(SaveData::GetSkinUnlockData(), owned);
    EXPECT_EQ(SaveData::GiftGetCount(), 0);
    EXPECT_EQ(SaveData::GiftGauge(), 0.0f);
    // Declining advances the rotation just as receiving does, but the received count stays 0, so
    // the next gift fills at the same gauge step.
    EXPECT_EQ(SaveData::GiftSkin(), GiftManager::GetNextGiftSkin(gift_));
    EXPECT_NE(SaveData::GiftSkin(), gift_);
}

TEST_F(GiftSceneTest, LeavesForTheRelationSceneThenTheFakeRewardThenTheLevel) {
    struct Case {
        float relationGauge; // 0: the stage has just gone up
        int level;           // 2 is the "Pin" level, whose fake reward is due on odd stages
        int relation;
        const char* next;
    };
    // The order of precedence shows in the first two rows: both have the fake reward due at level
    // 2, stage 3, yet a gauge of 0 sends the player to Relation first. At the even stage 2 neither
    // applies and the level itself loads.
    const Case cases[] = {
        {0.0f, 2, 3, "Relation"},
        {0.5f, 2, 3, "FakeReward"},
        {0.5f, 2, 2, "Pin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        NewGame();
        OpenGift();
        // Set after OpenGift, which writes stage 2 and a gauge of 0.5 itself. The scene is already
        // open by then, so it has to read these values when it leaves.
        SaveData::SetRelationGauge(c.relationGauge);
        SaveData::SetRelation(c.relation);
        SaveData::SetLevel(c.level);
        TapObject("NoThanksText");
        StepUntilScene(c.next, 1);
    }
}

} // namespace
} // namespace Velmora::Scenes::Gift
