/*
 * Builds a keypad terminal in a small scene and checks it through taps on its keys: what the
 * display shows, which haptics and sounds are traced, and which verdicts the pad reports. Tests
 * call Build, then SetPass to arm the pad, then Type to press keys. Verdicts arrive through a
 * subscription and gather in verdicts_, while the display and entry state are read straight from
 * the pad.
 */
#include "game/minigames/keypad/Button_passwordTest.h"

#include "tests/support/GameTest.h"

#include "content/models/Skins.h"
#include "content/scenes/KeypadTerminal.h"
#include "content/scenes/Props.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/ui/PushButton3D.h"
#include "game/flow/StartUp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::World;
using Game::Keypad::Button_passwordTest;

struct Options {
    bool enter = true;
    bool key5 = true;
};

// The terminal's keypad straight in front of the main camera, pressed by taps on its keys.
class KeypadTest : public GameTest {
protected:
    void Build(Options options = {}) {
        Game::RunStartUpHooks();
        Content::Models::RegisterSkins();
        // The scope lasts to the end of Build, so the removal of keys and the verdict subscription
        // are done while the world is still being built.
        World::BuildScope scope;
        GameObject& root = World::CreateGameObject("KeypadRig");
        Content::Props::Camera(root, {0, 0, -0.9f}, {0, 0, 0}, 36, Engine::Color::White);
        GameObject& girl = World::CreateGameObject("Girl", &root.transform());
        auto& girlCtrl = girl.AddComponent<GirlController>();
        GameObject& anger = World::CreateGameObject("Anger", &girl.transform());
        anger.SetActive(false);
        girlCtrl.angryEffect = anger;
        const auto terminal =
            Content::Scenes::BuildKeypadTerminal(root.transform(), {0, 0, 0}, {0, 0, 0}, &girlCtrl);
        pad_ = *terminal.keypad;
        if (!options.enter) {
            // Hide the key first, as the field is the way to reach it; clearing the field then
            // leaves the pad without that key.
            pad_->generalButton->SetActive(false);
            pad_->generalButton = {};
        }
        if (!options.key5) {
            pad_->button5->SetActive(false);
            pad_->button5 = {};
        }
        pad_->OnCorrectAsObservable()
            .Subscribe([this](bool right) { verdicts_.push_back(right); })
            .AddTo(root);
    }

    // Each character becomes a tap on the key of that name: "12E" taps Key1, Key2 and KeyEnter,
    // and C taps KeyCancel.
    void Type(const std::string& keys) {
        for (const char k : keys) {
            const std::string name = k == 'E' ? "KeyEnter" : k == 'C' ? "KeyCancel" : std::string("Key") + k;
            TapObject("KeypadRig/KeypadTerminal/Keypad/" + name);
        }
    }

    [[nodiscard]] std::string Display() const { return pad_->text->Text(); }
    [[nodiscard]] static std::size_t Haptics() { return Engine::Trace::EventsNamed("haptic").size(); }
    [[nodiscard]] static std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& e : Engine::Trace::EventsNamed("sound")) {
            names.push_back(e.at("name").get<std::string>());
        }
        return names;
    }
    [[nodiscard]] bool GirlAngry() const { return pad_->girlCtrl->angryEffect->ActiveSelf(); }

    Engine::Ref<Button_passwordTest> pad_;
    // Build does not empty this list, so verdicts add up over a test even across several builds.
    std::vector<bool> verdicts_;
};

TEST_F(KeypadTest, BeforeSetPassEveryPressIsIgnoredWithoutHaptic) {
    Build();
    Type("12C3E");
    EXPECT_EQ(Display(), "");
    EXPECT_TRUE(pad_->nSecret.empty());
    EXPECT_EQ(Haptics(), 0u);
    EXPECT_TRUE(verdicts_.empty());
}

TEST_F(KeypadTest, DigitsShowOnTheDisplayAndAFifthIsOnlyFelt) {
    Build();
    pad_->SetPass("1234");
    Type("975");
    EXPECT_EQ(Display(), "975");
    // The 3 fills the fourth place and the 1 finds no room, so five presses leave four characters.
    Type("31");
    EXPECT_EQ(Display(), "9753") << "the entry stops at the code's length";
    EXPECT_EQ(Haptics(), 5u) << "the fifth press still gives a haptic";
    Type("C");
    EXPECT_EQ(Display(), "");
    EXPECT_TRUE(pad_->nSecret.empty());
    Type("12");
    EXPECT_EQ(Display(), "12");
    EXPECT_TRUE(verdicts_.empty()) << "nothing is checked before Enter";
}

TEST_F(KeypadTest, EnterChecksWhateverWasTyped) {
    Build();
    pad_->SetPass("1234");
    Type("12E");
    ASSERT_EQ(verdicts_, std::vector<bool>{false}) << "a two-digit entry is checked at once";
    EXPECT_EQ(Display(), "incorrect");
    EXPECT_TRUE(GirlAngry());
    EXPECT_TRUE(pad_->nSecret.empty());
    Type("E");
    EXPECT_EQ(verdicts_, (std::vector<bool>{false, false})) << "an empty entry is wrong too";
    Type("3");
    EXPECT_EQ(Display(), "3") << "\"incorrect\" stays until the next digit";
}

TEST_F(KeypadTest, EveryKeyBeepsAndTheVerdictSoundsRightOrWrong) {
    Build();
    Type("1"); // not armed yet: silent
    pad_->SetPass("1234");
    Engine::Trace::ClearEvents();
    Type("12E");
    Step();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"beep", "beep", "beep", Button_passwordTest::WrongCue}));
    Engine::Trace::ClearEvents();
    // Six presses give six beeps, Cancel and Enter included, and the verdict's cue comes after
    // Enter's own beep.
    Type("C1234E");
    Step();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"beep", "beep", "beep", "beep", "beep", "beep",
                                                  Button_passwordTest::RightCue}));
}

TEST_F(KeypadTest, WithoutEnterTheFourthDigitIsCheckedHalfASecondLater) {
    Build({.enter = false});
    EXPECT_TRUE(LoggedErrorContaining("generalButton")) << "a missing Enter key is reported";
    pad_->SetPass("1234");
    // With no Enter key the fourth digit starts the check itself. iWait is true during the half
    // second before the verdict, and digits pressed meanwhile are dropped.
    Type("9876");
    EXPECT_TRUE(pad_->iWait);
    EXPECT_TRUE(verdicts_.empty());
    Type("5");
    EXPECT_EQ(Display(), "9876") << "ignored while the check runs";
    StepSeconds(0.5);
    EXPECT_EQ(Display(), "incorrect");
    EXPECT_EQ(verdicts_, std::vector<bool>{false});
    EXPECT_FALSE(pad_->iWait);
    Type("5");
    EXPECT_EQ(Display(), "5") << "the fifth press starts a new entry";
    // Together with the 5 above this makes 5123, a second wrong code. The 1234 afterwards shows
    // that wrong tries do not lock the pad.
    Type("123");
    StepSeconds(0.6);
    EXPECT_EQ(verdicts_, (std::vector<bool>{false, false}));
    Type("1234");
    StepSeconds(0.6);
    EXPECT_EQ(verdicts_, (std::vector<bool>{false, false, true}));
}

TEST_F(KeypadTest, TheRightCodeIsConfirmedOnceAndLocksThePad) {
    Build();
    pad_->SetPass("2468");
    Type("2468E");
    ASSERT_EQ(verdicts_, std::vector<bool>{true});
    EXPECT_EQ(Display(), "CONFIRMED");
    EXPECT_FALSE(GirlAngry());
    EXPECT_FALSE(pad_->IsSelectable());
    const std::size_t felt = Haptics();
    Type("1E");
    EXPECT_EQ(verdicts_, std::vector<bool>{true}) << "later presses are ignored";
    EXPECT_EQ(Display(), "CONFIRMED");
    EXPECT_EQ(Haptics(), felt);
    // The display blinks: its alpha swings between 1 and 0 for as long as the scene lasts.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Step();
        low = std::min(low, pad_->text->color.a);
        high = std::max(high, pad_->text->color.a);
    }
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
}

TEST_F(KeypadTest, CodesAreBroughtToFourCharacters) {
    // Short codes are filled with zeros on the right and long ones are cut after four characters:
    // 12 becomes 1200 and 123456 becomes 1234.
    const struct {
        const char* pass;
        const char* normalised;
    } cases[] = {{"12", "1200"}, {"", "0000"}, {"123456", "1234"}, {"9999", "9999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        NewGame();
        Build();
        pad_->SetPass(c.pass);
        EXPECT_FALSE(pad_->testSecret());
        EXPECT_EQ(pad_->secret, c.normalised);
    }
    // A short code can never be typed: no key gives a 0.
    NewGame();
    Build();
    // The pad now wants 1200 while the entry is 12, so Enter reports wrong. The list holds this
    // one verdict because the loop above never pressed Enter.
    pad_->SetPass("12");
    Type("12E");
    EXPECT_EQ(verdicts_, std::vector<bool>{false});
}

TEST_F(KeypadTest, AMissingKeyIsReportedAndTheRestStillWork) {
    // The log has to name both the object and the unset field. The code typed below does not use
    // the 5, so the pad can still be solved.
    Build({.key5 = false});
    EXPECT_TRUE(LoggedErrorContaining("\"Keypad\""));
    EXPECT_TRUE(LoggedErrorContaining("button5"));
    pad_->SetPass("1234");
    Type("1234E");
    EXPECT_EQ(verdicts_, std::vector<bool>{true});
}

TEST_F(KeypadTest, AKeyCapSinksWhilePressedAndSpringsBack) {
    Build();
    pad_->SetPass("1234");
    auto* key = World::Find("KeypadRig/KeypadTerminal/Keypad/Key1");
    ASSERT_NE(key, nullptr);
    auto* push = key->GetComponent<Engine::PushButton3D>();
    // Taken before the tap, as the cap's resting depth. Pressing raises its local z, and 0.3 s
    // after the tap it must be back within 0.0001.
    const float rest = push->pushTarget->LocalPosition().z;
    TapObject("KeypadRig/KeypadTerminal/Keypad/Key1");
    EXPECT_GT(push->pushTarget->LocalPosition().z, rest + 0.002f)
        << "still on its way back just after the tap";
    StepSeconds(0.3);
    EXPECT_NEAR(push->pushTarget->LocalPosition().z, rest, 1e-4f);
}

} // namespace
} // namespace Velmora::Testing
