/*
 * Plays the scene that offers an item before a level, in the whole game: boot, set the saved level
 * and relation, load the scene, then tap and step frames. The relation's parity picks the row of
 * items, and the saved level decides which scene follows. Claiming through a rewarded video and
 * declining both lead to that level, and the save must be the same afterwards. The last test
 * leaves the scene aside and checks the shipped table itself.
 */
#include "game/progression/FakeRewardScene.h"

#include "tests/support/GameTest.h"

#include "content/scenes/FakeReward.h"
#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/sdk/AdsMediation.h"
#include "game/flow/SceneManager.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Scenes::FakeReward {
namespace {

class FakeRewardSceneTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Levels count from 1 in this order, so saved level 2 opens "Kiss" and level 3 opens
        // "Talk".
        UseLevels({{{"Pin", 1}, {"Kiss", 2}, {"Talk", 1}}});
        RegisterTestScene("Pin");
        RegisterTestScene("Kiss");
        RegisterTestScene("Talk");
        Engine::SceneManager::Register("FakeReward", [] { Content::Scenes::BuildFakeReward(); });
    }

    // The shipped table, before the "Kiss" level (level 2) unless told.
    void OpenFakeReward(int relation, bool videoWatched = true, int level = 2) {
        // Decides whether a rewarded video counts as watched to the end; with false the ad closes
        // without a reward.
        SetProfile({{"rewarded_watched", videoWatched}});
        Boot();
        StepSeconds(1.2);
        // Level and relation are set after the boot and before the load, so the scene finds them
        // when it starts.
        SaveData::SetLevel(level);
        SaveData::SetRelation(relation);
        Velmora::SceneManager::LoadScene("FakeReward");
        StepUntilScene("FakeReward");
        Step(2);
    }

    // Searches the world at each call, so ask again after a scene change and do not keep the old
    // reference.
    static FakeRewardScene& Scene() {
        auto* scene = Engine::World::FindObjectOfType<FakeRewardScene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    // False both for a hidden object and for a name that is not in the scene; a parent that is
    // switched off also hides it.
    static bool Shown(const char* name) {
        Engine::GameObject* object = Engine::World::FindIncludingInactive(name);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // What the scene must leave as it was.
    static std::string SavedState() {
        // Joined into one string so that a single comparison covers all the values, including the
        // order of the unlocked skins.
        std::string state = std::to_string(SaveData::Level()) + " " + std::to_string(SaveData::Relation()) +
                            " " + std::to_string(SaveData::RelationGauge()) + " " +
                            std::to_string(SaveData::GiftGauge()) + " " + SaveData::BoySkin() + " " +
                            SaveData::GirlSkin();
        for (const std::string& skin : SaveData::GetSkinUnlockData()) {
            state += " " + skin;
        }
        return state;
    }
};

TEST_F(FakeRewardSceneTest, ShowsTheRowOfTheStagesParitySpinning) {
    struct Case {
        int relation;
        int level;
        const char* model;
        const char* title;
    };
    const Case cases[] = {
        {1, 2, Content::Scenes::FakeRewardModels::Teddy, "Cuddly Teddy unlocked!"}, // Kiss, odd stage
        {2, 3, Content::Scenes::FakeRewardModels::Rose, "Eternal Rose unlocked!"},  // Talk, even stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Each row needs a game of its own, because the items already offered affect the next
        // choice.
        NewGame();
        OpenFakeReward(c.relation, true, c.level);
        FakeRewardScene& scene = Scene();
        ASSERT_NE(scene.rewardModel(), nullptr);
        EXPECT_EQ(scene.rewardModel()->name, c.model);
        // The model hangs under the object that turns, so it spins along without a rotation of its
        // own.
        EXPECT_EQ(scene.rewardModel()->transform().Parent(), scene.receivedRewardObject.Get());
        EXPECT_EQ(scene.titleLabel->Text(), c.title);
        EXPECT_TRUE(Shown("GiftClaim"));
        EXPECT_FALSE(Shown("ReceiveGift"));
        EXPECT_TRUE(Shown("NoThanksText"));

        const Engine::Quaternion before = scene.receivedRewardObject->LocalRotation();
        // One second at that speed gives 12 degrees; the half degree of tolerance allows for time
        // moving in whole frames.
        StepSeconds(1.0);
        // 12 degrees a second: a full turn in 30 s.
        EXPECT_NEAR(Engine::Math::Angle(before, scene.receivedRewardObject->LocalRotation()), 12.0f, 0.5f);
    }
}

TEST_F(FakeRewardSceneTest, AWatchedVideoAndNoThanksStartTheSameLevelAndSaveNothing) {
    for (const bool claim : {true, false}) {
        SCOPED_TRACE(claim ? "claim" : "no thanks");
        NewGame();
        OpenFakeReward(1);
        // Taken once the offer is open, so the comparison covers only what claiming or declining
        // does.
        const std::string saved = SavedState();
        if (claim) {
            TapObject("ClaimButton");
            ASSERT_TRUE(Engine::AdsMediation::CurrentAd().has_value());
            EXPECT_EQ(Engine::AdsMediation::CurrentAd()->placement, "fake_reward");
            // Waits slightly longer than the ad runs, so that it has closed and paid out before
            // the next scene is awaited.
            StepSeconds(Engine::AdsMediation::AdSeconds + 0.1);
        } else {
            TapObject("NoThanksText");
        }
        StepUntilScene("Kiss", 1);
        EXPECT_EQ(SavedState(), saved);
    }
}

TEST_F(FakeRewardSceneTest, TheSameLevelOfferedTwiceShowsAnotherItemTheSecondTime) {
    OpenFakeReward(1);
    ASSERT_NE(Scene().rewardModel(), nullptr);
    // Copies the name, since the model belongs to a scene that is about to be replaced.
    const std::string first = Scene().rewardModel()->name;
    TapObject("NoThanksText");
    StepUntilScene("Kiss", 1);
    // Level and relation are unchanged, so the row is the same; a different item means that the
    // earlier offer is remembered across scene loads.
    Velmora::SceneManager::LoadScene("FakeReward");
    StepUntilScene("FakeReward");
    Step(2);
    ASSERT_NE(Scene().rewardModel(), nullptr);
    EXPECT_EQ(first, Content::Scenes::FakeRewardModels::Teddy);
    EXPECT_NE(Scene().rewardModel()->name, first);
}

// Without the reward, the ad's end must neither start the level nor close the offer, and declining
// must still work.
TEST_F(FakeRewardSceneTest, AnUnfinishedVideoLeavesTheOffer) {
    OpenFakeReward(1, false);
    TapObject("ClaimButton");
    StepSeconds(Engine::AdsMediation::AdSeconds + 0.5);
    EXPECT_EQ(ActiveScene(), "FakeReward");
    EXPECT_TRUE(Shown("GiftClaim"));
    TapObject("NoThanksText");
    StepUntilScene("Kiss", 1);
}

TEST_F(FakeRewardSceneTest, TheOfferCrossFadesFromTheLevelsMusicToTheRooms) {
    // Repeats the steps of OpenFakeReward because the music has to start between the boot and the
    // load.
    SetProfile({{"rewarded_watched", true}});
    Boot();
    StepSeconds(1.2);
    SaveData::SetLevel(2);
    Engine::Audio::PlayMusic("play"); // as the level before left it
    Velmora::SceneManager::LoadScene("FakeReward");
    StepUntilScene("FakeReward");
    Step(2);
    // Two frames in, the current track is already the new one, even if the fade is still going on.
    EXPECT_EQ(Engine::Audio::CurrentMusic(), "home");
}

TEST_F(FakeRewardSceneTest, EveryShippedRowNamesARegisteredModelAndANamedText) {
    // No scene is built in this test, so the models are registered by hand before the lookup
    // below.
    Content::Scenes::RegisterFakeRewardModels();
    const std::string format = LocalizeTextMaster::Get("UNLOCKED");
    // The item's name takes the place of {0}, as in "Cuddly Teddy unlocked!"; without it, all
    // titles would read the same.
    EXPECT_NE(format.find("{0}"), std::string::npos) << format;
    // Walks through all rows, as the scene tests above open only a few of them and a wrong name
    // elsewhere would go unnoticed.
    for (const FakeRewardMaster& master : FakeRewardMasterPack::Instance().masters) {
        for (const FakeRewardData& row : master.data) {
            SCOPED_TRACE(row.scene);
            EXPECT_TRUE(Engine::Prefabs::Has(row.modelTemplate)) << row.modelTemplate;
            EXPECT_FALSE(LocalizeTextMaster::Get(row.localizeKey).empty()) << row.localizeKey;
        }
    }
}

} // namespace
} // namespace Velmora::Scenes::FakeReward
