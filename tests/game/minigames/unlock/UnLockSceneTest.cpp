/*
 * Plays the phone-unlock scene frame by frame: the tests open a level, tap keys by object name,
 * and read back the cameras, dots, lock animation and end screens. Expected codes come from the
 * same stage table the game loads, so the checks follow the data. A level has to be opened before
 * the helpers are used, because they read the live scene.
 */
#include "game/minigames/unlock/UnLockScene.h"

#include "tests/support/MiniGameTest.h"

#include "content/scenes/UnLock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::World;
using Velmora::UnLock::UnLockScene;

class UnLockTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // One list holding as many UnLock stages as the table has codes, so a stage number from 1
        // up to that count can be opened.
        UseLevels({AllStages("UnLock", static_cast<int>(Passes().size()))});
    }

    static std::vector<std::string> Passes() { return StageTexts("UnLockStageMaster", "pass"); }

    void Open(int level) {
        RegisterScene("UnLock", [] { Content::Scenes::BuildUnLock(); });
        OpenLevel(level, "UnLock");
    }

    static UnLockScene& Scene() { return *World::FindObjectOfType<UnLockScene>(); }
    // Hides the inherited function of the same name, so the call has to be qualified to reach the
    // one that takes a camera manager.
    static int LiveCamera() { return MiniGameTest::LiveCamera(*Scene().cameraManager); }
    // Dots as the player sees them: 'o' empty, '*' filled, one per visible slot.
    static std::string Dots() {
        std::string dots;
        // The on and off dots are matched by index, and the off dot's parent is the slot. A hidden
        // slot adds nothing, so the string is as long as the visible code. A lit dot wins over an
        // empty one, and '?' marks a slot with neither, which fails a comparison. Two digits typed
        // of four give "**oo".
        for (std::size_t k = 0; k < Scene().offs.size(); ++k) {
            Engine::GameObject* slot = Scene().offs[k]->transform().Parent() != nullptr
                                           ? &Scene().offs[k]->transform().Parent()->gameObject()
                                           : nullptr;
            if (slot == nullptr || !slot->ActiveInHierarchy()) {
                continue;
            }
            dots += Scene().ons[k]->ActiveSelf() ? '*' : (Scene().offs[k]->ActiveSelf() ? 'o' : '?');
        }
        return dots;
    }
    void Type(const std::string& digits) {
        for (const char d : digits) {
            TapObject(std::string("PhoneKey") + d);
        }
    }
    [[nodiscard]] static std::string LockState() {
        return Scene().openAnimators[0]->GetCurrentAnimatorStateInfo().name;
    }
};

TEST_F(UnLockTest, TheOpeningShowsTheCodeThenThePhoneWithOneDotPerDigit) {
    const std::vector<std::string> passes = Passes();
    const struct { int stage; } cases[] = {{1}, {6}, {8}};
    for (const auto& c : cases) {
        const std::string pass = passes[static_cast<std::size_t>(c.stage - 1)];
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " code " + pass);
        NewGame();
        Open(c.stage);
        std::string shown;
        for (const auto& label : Scene().numberTexts) {
            if (label->gameObject().ActiveSelf()) {
                shown += label->Text();
            }
        }
        EXPECT_EQ(shown, pass) << "one digit label per position, the rest hidden";
        EXPECT_FALSE(Shown("Phone"));
        EXPECT_TRUE(Shown("DummyPhone"));
        // The phone swap has to fall between 1.55 and 1.65 s. At the first time camera 1 is still
        // live; by the second, the dummy has gone and camera 3 has taken over.
        StepSeconds(1.55);
        EXPECT_EQ(LiveCamera(), 1);
        StepSeconds(0.1);
        EXPECT_TRUE(Shown("Phone"));
        EXPECT_FALSE(Shown("DummyPhone"));
        EXPECT_EQ(LiveCamera(), 3) << "camera 2, then camera 3 0.01 s later";
        EXPECT_EQ(Dots(), std::string(pass.size(), 'o'));
    }
}

TEST_F(UnLockTest, TheRightCodeFillsTheDotsAndOpensThePhone) {
    const std::string pass = Passes()[0];
    Open(1);
    // Past the 1.65 s by which the opening has swapped in the real phone, so its keys can be
    // tapped.
    StepSeconds(1.7);
    for (std::size_t i = 0; i < pass.size(); ++i) {
        // Digits go in singly so the dots can be read between them. With a four-digit code, i = 1
        // expects "**oo". After the last digit the lock state is checked instead.
        Type(pass.substr(i, 1));
        if (i + 1 < pass.size()) {
            EXPECT_EQ(Dots(), std::string(i + 1, '*') + std::string(pass.size() - i - 1, 'o'));
        }
    }
    EXPECT_EQ(Engine::Trace::EventsNamed("haptic").size(), pass.size());
    Step();
    EXPECT_EQ(LockState(), "Open");
    EXPECT_TRUE(Scene().happyEffectObject->ActiveSelf());
    StepSeconds(0.3);
    EXPECT_EQ(Scene().openAnimators[1]->GetCurrentAnimatorStateInfo().name, "Open");
    EXPECT_EQ(Scene().openAnimators[2]->GetCurrentAnimatorStateInfo().name, "Open");
    EXPECT_FALSE(Shown("PhoneKey1")) << "the lock screen, keys and all, has gone";
    // The key is hidden and can't be tapped, so its handler is called directly. The final
    // comparison of _currentPass with the code shows that this extra digit was dropped.
    Scene().OnButtonDown(1); // a key pressed as it went: the open phone takes no more digits
    StepSeconds(1.1);
    EXPECT_FALSE(Shown("ResultUI"));
    StepSeconds(0.4);
    EXPECT_TRUE(Shown("ResultUI")) << "1.8 s after the last digit";
    EXPECT_EQ(Scene()._currentPass, pass);
}

TEST_F(UnLockTest, AWrongCodeShakesTheLockAndEmptiesTheDotsFiveFramesLater) {
    const std::string pass = Passes()[1];
    Open(2);
    StepSeconds(1.7);
    std::string wrong = pass;
    // Changes only the last digit and wraps 9 to 0, so "1234" would become "1235" and "1239" would
    // become "1230". The length stays right, which lets the wrong code fill all the dots.
    wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
    Type(wrong);
    EXPECT_EQ(Dots(), std::string(pass.size(), '*')) << "all filled for a moment";
    Step();
    EXPECT_EQ(LockState(), "Incorrect");
    EXPECT_EQ(Dots(), std::string(pass.size(), '*'));
    Step(5);
    EXPECT_EQ(Dots(), std::string(pass.size(), 'o')) << "emptied five frames after the last digit";
    EXPECT_TRUE(Scene()._currentPass.empty());
    // Typing the right code straight after the reset shows that a miss neither blocks the keys nor
    // ends the game.
    Type(pass);
    EXPECT_TRUE(Scene().Unlocked());
    EXPECT_FALSE(Shown("GameOverUI"));
}

TEST_F(UnLockTest, ARewardedSkipClearsAtAnyMoment) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    Open(3);
    // One second in, the phone is not up yet, so the skip is tried during the opening.
    StepSeconds(1.0);
    TapObject("SkipButton");
    // The frame limit turns a skip that never finishes into a failed expectation rather than an
    // endless loop.
    for (int i = 0; i < 600 && !Shown("ResultUI"); ++i) {
        Step();
    }
    EXPECT_TRUE(Shown("ResultUI"));
}

TEST_F(UnLockTest, TheStageTableRejectsCodesThePhoneCannotShow) {
    Content::Scenes::RegisterUnLockPrefabs();
    // Nine digits, a letter and a minus sign: each must make the table refuse to load, while the
    // place name stays the same throughout.
    for (const char* pass : {"123456789", "12a4", "-123"}) {
        SCOPED_TRACE(pass);
        const nlohmann::json table = {{"stages", {{{"pass", pass}, {"place", "UnLockPlace_Park"}}}}};
        EXPECT_THROW((void)UnLock::StageMaster::FromJson(table, "t.json"), std::exception);
    }
    EXPECT_EQ(UnLock::StageMaster::Load().Max(), static_cast<int>(Passes().size()));
}

} // namespace
} // namespace Velmora::Testing
