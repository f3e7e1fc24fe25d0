/*
 * Plays the flower picking minigame by injecting pointer positions, from the start tap through the
 * drag of a flower into the pot to the result and the furniture offer behind it. Each test opens
 * one stage, waits for the pot to appear, and then finds flowers by tag and turns their world
 * positions into screen points for the finger. Planting therefore works only after the start
 * helper has let the camera settle, because the points come from the camera's current view. Save
 * data carries the outcome of the offer, and the last test checks the error texts of the stage
 * table parser without opening a scene.
 */
#include "game/minigames/pickflower/PickFlowerScene.h"

#include "tests/support/MiniGameTest.h"

#include "content/scenes/PickFlower.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/pickflower/StageMaster.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/TagName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Game::PickFlower::FlowerController;
using Game::PickFlower::PickFlowerScene;

class PickFlowerSceneTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        Engine::Application::SetLanguageCode("en");
    }

    // The level list holds the requested stage in both entries, so opening level 1 lands on that
    // stage whatever its number is.
    void Open(int stage) {
        UseLevels({{{"PickFlower", stage}, {"PickFlower", stage}}});
        RegisterScene("PickFlower", [] { Content::Scenes::BuildPickFlower(); });
        StepSeconds(1.1); // the ads are ready
        OpenLevel(1, "PickFlower");
    }

    static PickFlowerScene& Scene() { return *World::FindObjectOfType<PickFlowerScene>(); }

    // Tap to start, then wait for the pot.
    void Start() {
        StepSeconds(0.6);
        TapObject("TapToStart");
        // Polls frame by frame because the pot appears some time after the tap; the limit of 120
        // frames turns a pot that never comes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 120 && !Shown("Pot"); ++i) {
            Step();
        }
        ASSERT_TRUE(Shown("Pot"));
        StepSeconds(0.8); // the camera has settled on the planter
    }

    // Aims at the middle of the collider, since that is what a finger has to hit and an object's
    // origin can lie elsewhere; an object without a collider is aimed at by its origin. The depth
    // of the projected point is dropped.
    static Vector2 ScreenOf(const GameObject& object) {
        const auto* collider = object.GetComponent<Engine::Collider>();
        const Vector3 at = collider != nullptr ? collider->Bounds().center : object.transform().Position();
        const Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    // Returns the first flower whose tag matches the request, so repeated calls give the same
    // flower as long as the list and the tags stay the same. With none it throws, because a
    // reference cannot stand for "not found".
    static GameObject& Flower(bool correct) {
        for (const auto& flower : Scene().Flowers()) {
            if (flower->gameObject().CompareTag(TagName::CorrectFlower) == correct) {
                return flower->gameObject();
            }
        }
        throw std::runtime_error("no such flower");
    }

    // A held finger from `from` to `to` in small steps; released there when `release`.
    void DragFinger(Vector2 from, Vector2 to, bool release = true) {
        // The press gets a frame of its own at the starting point, so the flower is grabbed before
        // the finger moves.
        Engine::Input::InjectPointer(from, true);
        Step();
        // Twenty equal steps: the first goes 5% of the way and the last lands exactly on the
        // target, each with a frame to take effect.
        for (int i = 1; i <= 20; ++i) {
            Engine::Input::InjectPointer(from + (to - from) * (static_cast<float>(i) / 20.0f), true);
            Step();
        }
        // Without the release the finger stays down at the target, which lets a test look at the
        // flower in mid-drag; that test must then inject the release itself.
        if (release) {
            Engine::Input::InjectPointer(to, false);
            Step(2);
        }
    }
    void Plant(bool correct) { DragFinger(ScreenOf(Flower(correct)), ScreenOf(*World::Find("Pot"))); }

    void LeaveResult() { MiniGameTest::LeaveResult("FlowerClaimUI"); }
};

TEST_F(PickFlowerSceneTest, FlowersSpreadEvenlyAcrossThePlanter) {
    struct Case {
        int stage;
        std::vector<float> xs;
    };
    // The planter runs from -1 to 1 and n flowers cut it into n + 1 equal gaps. Two flowers give
    // gaps of 2/3, hence -1/3 and 1/3; four give gaps of 0.4, hence -0.6, -0.2, 0.2 and 0.6.
    for (const Case& c : {Case{1, {-1.0f / 3.0f, 1.0f / 3.0f}}, Case{4, {-0.6f, -0.2f, 0.2f, 0.6f}}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        NewGame();
        Open(c.stage);
        ASSERT_EQ(Scene().Flowers().size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(Scene().Flowers()[i]->transform().LocalPosition().x, c.xs[i], 1e-5f);
        }
        int correct = 0;
        for (const auto& flower : Scene().Flowers()) {
            correct += flower->gameObject().CompareTag(TagName::CorrectFlower) ? 1 : 0;
        }
        EXPECT_EQ(correct, 1);
    }
}

TEST_F(PickFlowerSceneTest, ADraggedFlowerStaysLevelWithThePotAndGoesBackWhenDroppedElsewhere) {
    Open(2);
    Start();
    GameObject& flower = Flower(false);
    // Taken before the drag, in world space, because it is the place the flower has to return to.
    const Vector3 home = flower.transform().Position();
    const Vector2 pot = ScreenOf(*World::Find("Pot"));
    // The target lies 400 pixels beside the pot and 250 below it. The sideways part must be
    // followed in full, while the height must stop at the pot's own.
    DragFinger(ScreenOf(flower), {pot.x + 400.0f, pot.y - 250.0f}, false);
    const Vector3 seen = Engine::Camera::Main()->WorldToScreenPoint(flower.transform().Position());
    EXPECT_NEAR(seen.y,
                Engine::Camera::Main()->WorldToScreenPoint(World::Find("Pot")->transform().Position()).y,
                1.0f)
        << "never below the pot";
    EXPECT_NEAR(seen.x, pot.x + 400.0f, 1.0f);
    Engine::Input::InjectPointer({pot.x + 400.0f, pot.y - 250.0f}, false);
    Step(2);
    const Vector3 back = flower.transform().Position();
    EXPECT_NEAR(back.x, home.x, 1e-4f);
    EXPECT_NEAR(back.y, home.y, 1e-4f);
    EXPECT_NEAR(back.z, home.z, 1e-4f);
    // Coming back means the hierarchy too: the flower has to hang under the flower root again, not
    // just stand in the right spot.
    EXPECT_EQ(flower.transform().Parent(), Scene().flowerRoot.Get());
    EXPECT_FALSE(Shown("ResultUI"));
    EXPECT_FALSE(Shown("GameOverUI"));
}

TEST_F(PickFlowerSceneTest, HerFlowerClearsAnyOtherFailsAndAFailNeverOffersTheFlower) {
    for (const bool correct : {true, false}) {
        SCOPED_TRACE(correct ? "her flower" : "another flower");
        NewGame();
        Open(3);
        Start();
        Plant(correct);
        // The same lookup that Plant used, so this is the flower that was just dragged.
        GameObject& planted = Flower(correct);
        EXPECT_EQ(planted.transform().Parent(), &World::Find("Pot")->transform());
        EXPECT_FALSE(planted.GetComponent<Engine::Collider>()->Enabled()) << "planted for good";
        EXPECT_FALSE(Shown("FlowerBalloon"));
        EXPECT_EQ(PlayOut(4.0), correct);
        if (!correct) {
            // Leaving the game over screen is the moment an offer could appear, so the check comes
            // after the tap and a few frames.
            TapObject("GameOverUI");
            Step(3);
            EXPECT_FALSE(Shown("FlowerClaimUI"));
        }
    }
}

TEST_F(PickFlowerSceneTest, TheFlowerOfferUnlocksAndPlacesItOnlyForAWatchedVideo) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        NewGame();
        // The profile is set before the level opens. Only the outcome of the rewarded video
        // differs between the two runs.
        SetProfile({{"interstitial_ready", false}, {"rewarded_watched", watched}});
        Open(1);
        Start();
        Plant(true);
        ASSERT_TRUE(PlayOut(4.0));
        LeaveResult();
        ASSERT_TRUE(Shown("FlowerClaimUI"));
        Step(2);
        EXPECT_TRUE(Shown("FlowerNoThanks"));
        // Read after the result screen is left, so coins from the clear itself cannot blur the
        // comparison below.
        const int coins = SaveData::Coin();
        TapObject("FlowerClaimButton");
        StepSeconds(3.0); // the video
        EXPECT_EQ(SaveData::IsUnlockedFurniture(FurnitureEnum::Interior, "04"), watched);
        const std::vector<std::string> put = SaveData::GetInteriorPutData();
        EXPECT_EQ(std::find(put.begin(), put.end(), "04") != put.end(), watched) << "placed in the room";
        EXPECT_EQ(Shown("FlowerClaimedUI"), watched);
        EXPECT_EQ(Shown("FlowerClaimUI"), !watched) << "without a reward the offer stays";
        EXPECT_EQ(SaveData::Coin(), coins) << "the offer costs nothing";
        // The two outcomes leave different screens open: a watched video shows the claimed screen,
        // a closed one leaves the offer up, which has to be declined.
        TapObject(watched ? "FlowerClaimedUI" : "FlowerNoThanks");
        StepSeconds(1.0);
        EXPECT_FALSE(Shown("FlowerClaimUI"));
    }
}

TEST_F(PickFlowerSceneTest, WithTheFlowerAlreadyInTheRoomAClearGoesStraightOn) {
    // This single save call, made before the level opens, is enough to keep the offer away after
    // the clear.
    SaveData::UnlockFurniture(FurnitureEnum::Interior, "04");
    Open(1);
    Start();
    Plant(true);
    ASSERT_TRUE(PlayOut(4.0));
    // Counted just before leaving the result, so the growth checked below can only come from what
    // follows it.
    const auto loads = LoadedScenes().size();
    LeaveResult();
    StepSeconds(1.0);
    EXPECT_FALSE(Shown("FlowerClaimUI"));
    EXPECT_GT(LoadedScenes().size(), loads) << "the next scene loads";
}

TEST_F(PickFlowerSceneTest, ARewardedSkipPlantsHerFlower) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    Open(5);
    Start();
    TapObject("SkipButton");
    EXPECT_TRUE(PlayOut(5.0));
    // No finger has dragged anything here, so the skip itself must have moved the correct flower
    // under the pot.
    EXPECT_EQ(Flower(true).transform().Parent(), &World::Find("Pot")->transform());
}

TEST_F(PickFlowerSceneTest, ABrokenStageTableFailsLoudlyNamingTheRow) {
    Content::Scenes::RegisterPickFlowerPrefabs();
    struct Case {
        const char* json;
        const char* message;
    };
    // Each row breaks one rule: no flower marked correct, a template with no prefab, and a message
    // key that does not exist. The expected text is a fragment, searched for anywhere in the
    // exception's message.
    const Case cases[] = {
        {R"({"stages":[{"message":"PICK_FLOWER_1","flowers":[{"template":"Flower_Tulip_Pink"}]}]})",
         "stages[0]: exactly one flower"},
        {R"({"stages":[{"message":"PICK_FLOWER_1","flowers":[{"template":"Flower_Nope","correct":true}]}]})",
         "stages[0].flowers[0]: no prefab"},
        {R"({"stages":[{"message":"NO_SUCH_KEY","flowers":[{"template":"Flower_Tulip_Pink","correct":true}]}]})",
         "\"NO_SUCH_KEY\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            (void)Game::PickFlower::StageMaster::FromJson(nlohmann::json::parse(c.json),
                                                          "PickFlowerStageMaster.json");
            // Reached only when the parser throws nothing. It records a failure without throwing,
            // so the loop goes on to the remaining rows.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_GE(Game::PickFlower::StageMaster::Load().Max(), 8);
}

} // namespace
} // namespace Velmora::Testing
