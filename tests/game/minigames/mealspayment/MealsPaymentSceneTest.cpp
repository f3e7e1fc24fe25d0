#include "game/minigames/mealspayment/MealsPaymentScene.h"

#include "tests/support/GameTest.h"

#include "content/scenes/MealsPayment.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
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

using Engine::World;
using Game::MealsPayment::Scripts::MealsPaymentScene;

class MealsPaymentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetProfile({{"interstitial_ready", false}});
        std::vector<Game::LevelData> levels;
        for (int stage = 1; stage <= static_cast<int>(Codes().size()); ++stage) {
            levels.push_back({"MealsPayment", stage});
        }
        UseLevels({levels});
    }

    // The codes of the shipped table, read raw (its places are registered by the content).
    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& row : Engine::Resources::Json("MealsPaymentStageMaster").at("stages")) {
            codes.push_back(row.at("code").get<std::string>());
        }
        return codes;
    }

    void Open(int level) {
        Game::RunStartUpHooks();
        Engine::SceneManager::Register("MealsPayment", [] { Content::Scenes::BuildMealsPayment(); });
        SaveData::SetLevel(level);
        Game::GameManager::StartLevel();
        Step();
        ASSERT_EQ(ActiveScene(), "MealsPayment");
    }

    static MealsPaymentScene& Scene() { return *World::FindObjectOfType<MealsPaymentScene>(); }
    static bool Shown(const char* name) { return World::Find(name) != nullptr; }
    static int LiveCamera() {
        const auto& cams = Scene().cameraManager->cameras;
        for (std::size_t i = 0; i < cams.size(); ++i) {
            if (cams[i]->Priority() == 99) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }

    void Type(const std::string& keys) {
        for (const char k : keys) {
            TapObject(k == 'E' ? "KeyEnter" : std::string("Key") + k);
        }
    }

    bool PlayOut(double seconds) {
        for (double t = 0; t < seconds && !Shown("ResultUI") && !Shown("GameOverUI"); t += 1.0 / 60.0) {
            Step();
        }
        return Shown("ResultUI");
    }
};

TEST_F(MealsPaymentTest, TheInstructionAsksForTheStagesCodeOnTwoLines) {
    const std::vector<std::string> codes = Codes();
    ASSERT_GE(codes.size(), 3u);
    Open(3);
    EXPECT_EQ(Scene().pass->secret, "") << "the keypad is not armed yet";
    const std::string text = Scene().secretText->Text();
    EXPECT_EQ(text, "Pay the Price!\n Push: " + codes[2] + " and Enter");
    EXPECT_TRUE(Shown("MealsPurpose"));
    EXPECT_EQ(LiveCamera(), 1);
}

TEST_F(MealsPaymentTest, TheRightCodeClearsAfterTheTerminalViewAndTheCardSwipe) {
    const std::string code = Codes()[0];
    Open(1);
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
    EXPECT_TRUE(PlayOut(1.8));
}

TEST_F(MealsPaymentTest, TheFirstVerdictDecidesAWrongCodeFails) {
    const std::string code = Codes()[1];
    Open(2);
    StepSeconds(2.0);
    std::string wrong = code;
    wrong[3] = wrong[3] == '9' ? '1' : static_cast<char>(wrong[3] + 1);
    Type(wrong + "E");
    EXPECT_TRUE(Scene().girlCtrl->angryEffect->ActiveSelf());
    Type(code + "E"); // too late: only the first verdict counts (these taps take 0.17 s)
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

TEST_F(MealsPaymentTest, TheStageTableRejectsCodesTheKeypadCannotType) {
    Content::Scenes::RegisterMealsPaymentPrefabs();
    for (const char* code : {"123", "12340", "1204", "12a4"}) {
        SCOPED_TRACE(code);
        const nlohmann::json table = {{"stages", {{{"code", code}, {"place", "MealsPlace_Bistro"}}}}};
        EXPECT_THROW((void)Game::MealsPayment::StageMaster::FromJson(table, "t.json"), std::exception);
    }
    const nlohmann::json unknown = {{"stages", {{{"code", "1234"}, {"place", "MealsPlace_Moon"}}}}};
    EXPECT_THROW((void)Game::MealsPayment::StageMaster::FromJson(unknown, "t.json"), std::exception);
    EXPECT_EQ(Game::MealsPayment::StageMaster::Load().Max(), static_cast<int>(Codes().size()));
}

} // namespace
} // namespace Velmora::Testing
