/*
 * Runs the drink-vending scene through real taps and fixed frame steps, checking which drinks a
 * stage offers, what a press sets off and how the round ends. The usual path is to open a stage,
 * tap to start, press a drink and step until the result or game-over screen appears. Blue is the
 * winning drink, and the first accepted press settles the round. The same round is also played by
 * the autoplay player, and the stage table is checked for unknown names.
 */
#include "game/minigames/vendor/VendorScene.h"

#include "tests/support/GameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Vendor.h"
#include "content/scenes/VendorSet.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/Vibrator.h"
#include "engine/ui/Label.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/vendor/Can.h"
#include "game/minigames/vendor/DrinkButton.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/StageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::World;
using Game::Vendor::Can;
using Game::Vendor::VendorScene;
using C = Can::CanColor;

class VendorSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // No interstitial before the result screen, so clear timings are the scene's own.
        SetProfile({{"interstitial_ready", false}});
        booted_ = false;
        std::vector<Game::LevelData> levels;
        // Levels are numbered from 1 and cover the whole stage table, so adding a stage to the
        // data adds a level here too.
        for (int stage = 1; stage <= Stages(); ++stage) {
            levels.push_back({"Vendor", stage});
        }
        UseLevels({levels});
    }

    void Open(int level) {
        // Several tests open many stages in a loop, but the start-up hooks and the scene
        // registration run once per test. SetUp clears the flag for the next one.
        if (!booted_) {
            Game::RunStartUpHooks();
            Engine::SceneManager::Register("Vendor", [] { Content::Scenes::BuildVendor(); });
            booted_ = true;
        }
        // StartLevel takes no level number, so the wanted one is saved before it is called.
        SaveData::SetLevel(level);
        Game::GameManager::StartLevel();
        Step();
        // A failed ASSERT leaves only this helper, not the test that called it; the test carries
        // on with whatever scene is active.
        ASSERT_EQ(ActiveScene(), "Vendor");
        Step(3);
    }

    static int Stages() {
        return static_cast<int>(Engine::Resources::Json("VendorStageMaster").at("stages").size());
    }
    static VendorScene& Scene() { return *World::FindObjectOfType<VendorScene>(); }
    static Can& TheCan() { return *World::FindObjectOfType<Can>(true); }
    static bool Shown(const char* name) { return World::Find(name) != nullptr; }
    static bool OnCamera(int number) {
        // A camera counts as the current one when its priority is exactly 99.
        return Scene().cameraManager->GetVirtualCamera(number)->Priority() == 99;
    }

    // The active buttons in slot order, with their drink.
    static std::vector<Game::Vendor::DrinkButton*> Buttons() {
        std::vector<Game::Vendor::DrinkButton*> out;
        for (int i = 0; i < Content::Scenes::VendorSet::MaxButtons; ++i) {
            // Missing or inactive slots are skipped, so an index into the returned list is a
            // position among the active buttons, not always the number in the slot's name.
            Engine::Transform* slot =
                Scene().purchaseDrinkUI->transform().Find("DrinkButton" + std::to_string(i));
            if (slot != nullptr && slot->gameObject().ActiveSelf()) {
                out.push_back(slot->gameObject().GetComponent<Game::Vendor::DrinkButton>());
            }
        }
        return out;
    }
    // Gives null when no active button carries the colour. Press asserts on that; a direct caller
    // has to pick a stage that offers the drink.
    static Game::Vendor::DrinkButton* ButtonOf(C color) {
        for (auto* button : Buttons()) {
            if (button->canColor == color) {
                return button;
            }
        }
        return nullptr;
    }
    void Press(C color) {
        Game::Vendor::DrinkButton* button = ButtonOf(color);
        ASSERT_NE(button, nullptr);
        TapAt(button->gameObject());
    }
    void TapAt(GameObject& object) {
        finger_.TapObject(object);
        // Three frames carry the touch down, its release and one frame more. The finger ticks
        // before the scene steps, so the scene sees that frame's touch.
        for (int i = 0; i < 3; ++i) {
            finger_.Tick();
            Step();
        }
    }
    void TapToStart() {
        StepSeconds(0.8); // the balloon pops up
        ASSERT_TRUE(Shown("TapToStart"));
        TapObject("TapToStart");
        Step(3);
        ASSERT_TRUE(Shown("PurchaseDrinkUI"));
    }

    // Seconds until the result or the game-over screen shows (or `limit`); true for the result.
    bool PlayOut(double limit, double* seconds) {
        double t = 0;
        // Time is counted in frames of 1/60 s. Running out of time returns false just as a game
        // over does, so a caller that expects a failure should also check the time or the
        // game-over screen.
        for (; t < limit && !Shown("ResultUI") && !Shown("GameOverUI"); t += 1.0 / 60.0) {
            Step();
        }
        *seconds = t;
        return Shown("ResultUI");
    }

    TestFinger finger_;
    bool booted_ = false;
};

TEST_F(VendorSceneTest, EachStageGivesItsButtonsTheirDrinks) {
    const std::vector<std::vector<C>> expected = {
        {C::Blue, C::Red},
        {C::Red, C::Blue},
        {C::Green, C::Blue, C::Orange},
        {C::Orange, C::Red, C::Blue},
        {C::Red, C::Green, C::Blue, C::Orange},
        {C::Green, C::Orange, C::Red, C::Blue},
        {C::Orange, C::Blue, C::Green, C::Red},
        {C::Green, C::Red, C::Orange, C::Blue},
    };
    // Row n of the table belongs to stage n + 1. The size check comes before the loop so that a
    // stage added without a row stops here instead of reading past the end.
    ASSERT_EQ(static_cast<int>(expected.size()), Stages());
    for (int stage = 1; stage <= Stages(); ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        NewGame();
        Open(stage);
        const std::vector<Game::Vendor::DrinkButton*> buttons = Buttons();
        const std::vector<C>& drinks = expected[static_cast<std::size_t>(stage - 1)];
        ASSERT_EQ(buttons.size(), drinks.size());
        for (std::size_t i = 0; i < drinks.size(); ++i) {
            EXPECT_EQ(buttons[i]->canColor, drinks[i]) << "slot " << i;
            // The buttons differ in colour but all point to the scene's single can, which takes on
            // the look of the chosen drink.
            EXPECT_EQ(buttons[i]->can.Get(), &TheCan()) << "slot " << i;
            // The name, not only the colour, tells the drink.
            const auto* label =
                buttons[i]->transform().Find("Name/Label")->gameObject().GetComponent<Engine::Label>();
            EXPECT_EQ(label->Text(),
                      LocalizeTextMaster::Get(Content::Scenes::VendorSet::Look(drinks[i]).labelKey));
        }
    }
}

TEST_F(VendorSceneTest, BlueClearsAndAnyOtherDrinkFails) {
    struct Case {
        C color;
        bool clears;
        double seconds; // from the press
    };
    // Times run from the press. A failure shows at 3.9 + 0.5 = 4.4 s, and a clear takes 1.7 s
    // longer, at 6.1 s.
    const Case cases[] = {{C::Blue, true, 3.9 + 0.5 + 1.7},
                          {C::Red, false, 3.9 + 0.5},
                          {C::Green, false, 3.9 + 0.5},
                          {C::Orange, false, 3.9 + 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        NewGame();
        // Stage 5 offers all four drinks, so each case can find its button.
        Open(5);
        TapToStart();
        EXPECT_TRUE(OnCamera(2));
        // The haptics so far are counted first, so the checks below measure only what the press
        // and the drop add.
        const std::size_t vibrations = Engine::Vibrator::History().size();
        auto drops = [] {
            const auto sounds = Engine::Trace::EventsNamed("sound");
            // Falls back to an empty name, so a sound event without one is passed over instead of
            // throwing.
            return std::count_if(sounds.begin(), sounds.end(),
                                 [](const auto& e) { return e.value("name", "") == "drop"; });
        };
        Press(c.color);
        // The press takes effect on release, and by the time Press returns two frames, about 0.03
        // s, have already gone by. They are added back when the total is checked.
        const double pressedFor = 2.0 / 60.0; // the tap's up frame and the one after
        EXPECT_TRUE(Scene().PressedDrinkButton());
        EXPECT_TRUE(TheCan().isActive);
        EXPECT_TRUE(OnCamera(3));
        EXPECT_FALSE(Shown("SkipButton")) << "the in-game buttons go at the press";
        EXPECT_EQ(TheCan().meshRenderer->GetMaterial().GetTexture("_MainTex"),
                  Content::Scenes::VendorSet::LabelTexture(c.color))
            << "the label from the moment of the press";
        EXPECT_EQ(Engine::Vibrator::History().size(), vibrations + 1);
        StepSeconds(1.3);
        EXPECT_EQ(Engine::Vibrator::History().size(), vibrations + 2) << "the drop's haptic at 1.3 s";
        EXPECT_EQ(drops(), 1) << "and its sound";
        // Together with the 1.3 s above, this reaches 2.7 s after the press.
        StepSeconds(1.4);
        EXPECT_TRUE(OnCamera(4)) << "camera 4 at 2.7 s";
        double seconds = 0;
        const bool cleared = PlayOut(6, &seconds);
        EXPECT_EQ(cleared, c.clears);
        // For blue, 0.03 + 2.7 + seconds has to come to 6.1, so PlayOut should report about 3.37
        // s; for the others about 1.67 s. The tolerance of 0.06 s allows between three and four
        // frames of drift.
        EXPECT_NEAR(pressedFor + 2.7 + seconds, c.seconds, 0.06);
        const Engine::Vector3 at = TheCan().transform().LocalPosition();
        EXPECT_NEAR(Engine::Math::Distance(at, Can::HandPosition), 0.0f, 1e-3f) << "in his hand";
    }
}

TEST_F(VendorSceneTest, PressesBeforeTheStartAndAfterTheChoiceAreIgnored) {
    Open(3);
    StepSeconds(0.8);
    const std::size_t vibrations = Engine::Vibrator::History().size();
    // The panel is not shown yet: its button is pressed directly, as a stray click would.
    ButtonOf(C::Blue)->OnClick();
    EXPECT_EQ(Engine::Vibrator::History().size(), vibrations + 1) << "the haptic still plays";
    EXPECT_FALSE(TheCan().isActive);
    EXPECT_FALSE(Scene().PressedDrinkButton());
    TapToStart();
    Press(C::Orange);
    // Blue would have cleared the stage, so ending in a game over shows that this second press
    // changed nothing. The button is still found if its panel is hidden, since Buttons reads the
    // slot's own active flag.
    Press(C::Blue);
    double seconds = 0;
    EXPECT_FALSE(PlayOut(6, &seconds)) << "the first drink decides";
    EXPECT_TRUE(Shown("GameOverUI"));
    // Three more seconds, longer than the 1.7 s by which a clear trails a failure, so a late
    // result screen would be caught.
    Step(180);
    EXPECT_FALSE(Shown("ResultUI"));
}

TEST_F(VendorSceneTest, TheAutoplayPlayerClearsEveryStageAndFailsOnPurpose) {
    const int stages = Stages();
    ASSERT_GE(stages, 8);
    struct Case {
        int stage;
        App::Autoplay::Intent intent;
    };
    std::vector<Case> cases;
    for (int stage = 1; stage <= stages; ++stage) {
        cases.push_back({stage, App::Autoplay::Intent::Clear});
    }
    // Failing on purpose is tried only on the first and last stages. With eight stages that makes
    // ten rounds.
    cases.push_back({1, App::Autoplay::Intent::Fail});
    cases.push_back({stages, App::Autoplay::Intent::Fail});
    for (const Case& c : cases) {
        const bool clear = c.intent == App::Autoplay::Intent::Clear;
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (clear ? " to clear" : " to fail"));
        NewGame();
        Open(c.stage);
        // A new finger and player for each round, so no touch or progress carries over from the
        // one before.
        TestFinger finger;
        std::unique_ptr<App::Autoplay::ScenePlayer> player = App::Autoplay::MakeVendorPlayer();
        bool landed = false;
        for (int frame = 0; frame < 60 * 15 && !landed; ++frame) {
            // The order matters: the player decides, the finger turns that into touches, and the
            // scene then steps with them. The limit is 900 frames, 15 s at 60 per second.
            player->Update(finger, c.intent);
            finger.Tick();
            Step();
            landed = Shown("ResultUI") || Shown("GameOverUI");
        }
        ASSERT_TRUE(landed);
        EXPECT_EQ(Shown("ResultUI"), clear);
    }
}

TEST_F(VendorSceneTest, TheStageTableNamesOnlyRegisteredStages) {
    // Stage names are checked against the registered prefabs, so registration has to come before
    // the table is loaded.
    Content::Scenes::RegisterVendorPrefabs();
    const Game::StageMaster master = Game::LoadStageMaster("VendorStageMaster");
    EXPECT_EQ(master.Max(), Stages());
    EXPECT_THROW(
        (void)Game::StageMasterFromJson(nlohmann::json{{"stages", {"VendorStage_Nowhere"}}}, "t.json"),
        Engine::ContentError);
}

} // namespace
} // namespace Velmora::Testing
