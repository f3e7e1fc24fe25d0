/*
 * Plays the payment minigame in stepped time and checks what the player would see: an instruction
 * on camera 1, the terminal on camera 3 with a card swipe, then a keypad whose verdict clears or
 * fails the stage. The fixture sizes its level list from the raw stage table, registers the scene
 * builder and opens a level; the tests then find the live scene object, tap or drag, and step the
 * clock. Waits add up from the moment the level opens, so changing one StepSeconds shifts every
 * check after it. The last test leaves the scene aside and feeds the table parser directly.
 */
#include "game/minigames/mealspayment/MealsPaymentScene.h"

#include "tests/support/MiniGameTest.h"

#include "content/scenes/MealsPayment.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/mealspayment/StageMaster.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::Vector3;
using Engine::World;
using Game::MealsPayment::Scripts::MealsPaymentScene;

class MealsPaymentTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // One more than the table has: the codes come round again.
        UseLevels({AllStages("MealsPayment", static_cast<int>(Codes().size()) + 1)});
    }

    // The codes of the shipped table, read raw (its places are registered by the content).
    static std::vector<std::string> Codes() { return StageTexts("MealsPaymentStageMaster", "code"); }

    // The builder has to be registered under the scene name before OpenLevel asks for that name.
    // Scene() dereferences its search result without a check, so it may be used only after this.
    void Open(int level) {
        RegisterScene("MealsPayment", [] { Content::Scenes::BuildMealsPayment(); });
        OpenLevel(level, "MealsPayment");
    }

    static MealsPaymentScene& Scene() { return *World::FindObjectOfType<MealsPaymentScene>(); }
    static int LiveCamera() { return MiniGameTest::LiveCamera(*Scene().cameraManager); }

    // 'E' stands for the Enter key and any other character goes to the key of that name: "12E"
    // taps Key1, Key2 and KeyEnter. Each tap also uses up a little stepped time, which counts
    // towards the waits that follow.
    void Type(const std::string& keys) {
        for (const char k : keys) {
            TapObject(k == 'E' ? "KeyEnter" : std::string("Key") + k);
        }
    }
};

TEST_F(MealsPaymentTest, TheInstructionAsksForTheStagesCodeOnTwoLines) {
    const std::vector<std::string> codes = Codes();
    // The first case reads codes[2], so a shorter table has to stop the test here.
    ASSERT_GE(codes.size(), 3u);
    const struct {
        int stage;
        std::size_t code;
    } cases[] = {{3, 2}, {static_cast<int>(codes.size()) + 1, 0}};
    // Stage 3 takes row index 2. The stage one past the table takes index 0 again: with 10 rows,
    // stage 11 shows the first code.
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        NewGame();
        Open(c.stage);
        EXPECT_EQ(Scene().pass->secret, "") << "the keypad is not armed yet";
        EXPECT_EQ(Scene().secretText->Text(), "Pay the Price!\n Push: " + codes[c.code] + " and Enter");
        EXPECT_TRUE(Shown("MealsPurpose"));
        EXPECT_EQ(LiveCamera(), 1);
        StepSeconds(2.0);
        EXPECT_EQ(Scene().pass->secret, codes[c.code]);
    }
}

TEST_F(MealsPaymentTest, TheRightCodeClearsAfterTheTerminalViewAndTheCardSwipe) {
    const std::string code = Codes()[0];
    Open(1);
    // The waits bracket the camera change: still camera 1 at 0.75 s, camera 3 by 0.85 s. By 1.95 s
    // the swipe hint is gone and the keypad accepts input.
    StepSeconds(0.75);
    EXPECT_EQ(LiveCamera(), 1);
    EXPECT_FALSE(Scene().pass->IsSelectable());
    StepSeconds(0.1);
    EXPECT_EQ(LiveCamera(), 3);
    EXPECT_TRUE(Shown("CardSwipeHint"));
    StepSeconds(1.1);
    EXPECT_FALSE(Shown("CardSwipeHint"));
    EXPECT_TRUE(Scene().pass->IsSelectable());
    EXPECT_EQ(Scene().pass->secret, code);
    Type(code + "E");
    // 1.5 s for the verdict to sink in, then camera 4 and the result 1.7 s after.
    StepSeconds(1.4);
    EXPECT_EQ(LiveCamera(), 3);
    EXPECT_TRUE(Shown("MealsPurpose"));
    StepSeconds(0.15);
    EXPECT_EQ(LiveCamera(), 4);
    EXPECT_FALSE(Shown("MealsPurpose"));
    EXPECT_TRUE(Scene().girlCtrl->heartEffect->ActiveSelf());
    EXPECT_FALSE(Shown("ResultUI"));
    // The verdict fell about 1.55 s earlier, so 1.8 s more reaches past the result due at 1.5 +
    // 1.7 = 3.2 s.
    EXPECT_TRUE(PlayOut(1.8));
}

TEST_F(MealsPaymentTest, TheFirstVerdictDecidesAWrongCodeFails) {
    const std::string code = Codes()[1];
    Open(2);
    StepSeconds(2.0);
    std::string wrong = code;
    // Changes only the last of the four digits and keeps it typable: 1234 becomes 1235, while 1239
    // becomes 1231, since adding one to '9' would leave the digits.
    wrong[3] = wrong[3] == '9' ? '1' : static_cast<char>(wrong[3] + 1);
    Type(wrong + "E");
    EXPECT_TRUE(Scene().girlCtrl->angryEffect->ActiveSelf());
    Type(code + "E"); // too late: only the first verdict counts (these taps take 0.17 s)
    // Together with the second round of taps this is about 1.37 s after the first verdict, still
    // short of the 1.5 s pause, so no game over may show yet.
    StepSeconds(1.2);
    EXPECT_FALSE(Shown("GameOverUI"));
    EXPECT_FALSE(PlayOut(3)) << "a wrong code fails the level";
    EXPECT_TRUE(Shown("GameOverUI"));
}

TEST_F(MealsPaymentTest, ARewardedSkipPaysTheBill) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    Open(1);
    StepSeconds(1.0);
    TapObject("SkipButton");
    EXPECT_TRUE(PlayOut(6));
    EXPECT_EQ(LiveCamera(), 4);
}

TEST_F(MealsPaymentTest, ACardDraggedUpTheGrooveFollowsTheFingerAndGoesThroughOnce) {
    Open(1);
    StepSeconds(1.7); // the terminal view; the card has not swiped by itself yet
    Game::MealsPayment::Scripts::CardSwipe& card = *Scene()._cardSwipe;
    int finished = 0;
    card.OnFinishedAsObservable().Subscribe([&finished] { ++finished; }).AddTo(card);
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::Transform* model = card.transform().Find("Model");
    ASSERT_NE(model, nullptr);
    const Vector3 start = camera->WorldToScreenPoint(model->Position());
    // A short pull: the card stays under the finger and where it is let go.
    const float pull = 60.0f;
    // The pull is measured in screen pixels on the projected model; the tolerance of a quarter
    // accepts 45 to 75 pixels for a pull of 60.
    Drag({start.x, start.y}, {start.x, start.y + pull}, 0.2);
    const Vector3 now = camera->WorldToScreenPoint(model->Position());
    EXPECT_NEAR(now.y - start.y, pull, pull * 0.25f) << "the card follows the finger";
    EXPECT_GT(card.MovedRange(), 0.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(card.IsMovable());
    // Then far up past the top: through, once.
    Drag({now.x, now.y}, {now.x, now.y + 1000.0f}, 0.3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(card.IsMovable());
    EXPECT_FALSE(card.Enabled());
}

TEST_F(MealsPaymentTest, TheStageTableRejectsCodesTheKeypadCannotType) {
    // The place in the first table must be a known one, so that the code is the only thing left to
    // reject.
    Content::Scenes::RegisterMealsPaymentPrefabs();
    // Too short, too long, containing a zero, and containing a letter.
    for (const char* code : {"123", "12340", "1204", "12a4"}) {
        SCOPED_TRACE(code);
        const nlohmann::json table = {{"stages", {{{"code", code}, {"place", "MealsPlace_Bistro"}}}}};
        EXPECT_THROW((void)Game::MealsPayment::StageMaster::FromJson(table, "t.json"), std::exception);
    }
    // The reverse case: a valid code with a place that was never registered.
    const nlohmann::json unknown = {{"stages", {{{"code", "1234"}, {"place", "MealsPlace_Moon"}}}}};
    EXPECT_THROW((void)Game::MealsPayment::StageMaster::FromJson(unknown, "t.json"), std::exception);
    EXPECT_EQ(Game::MealsPayment::StageMaster::Load().Max(), static_cast<int>(Codes().size()));
}

} // namespace
} // namespace Velmora::Testing
