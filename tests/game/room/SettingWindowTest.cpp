/*
 * Drives the settings window through taps in the booted room and checks what each control changes:
 * the haptic setting, the window's own visibility, the cross-promotion block, the consent dialog
 * and the opened links. Each test sets any platform or profile state first, then opens the room,
 * then the window. A Step() follows the taps so that their effects are in place before the checks.
 */
#include "game/room/SettingWindow.h"

#include "tests/game/room/RoomFixture.h"

#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/Vibrator.h"
#include "game/persistence/SaveData.h"
#include "game/room/SettingLinks.h"
#include "game/services/AdManager.h"
#include "game/services/NativeUtils.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

class SettingWindowTest : public Testing::RoomFixture {
protected:
    // A failed ASSERT here returns from this helper only; the calling test goes on with its next
    // line.
    void OpenSettings() {
        TapObject("SettingButton");
        Step();
        ASSERT_TRUE(Shown("SettingWindow"));
    }
};

TEST_F(SettingWindowTest, TheHapticSwitchTogglesAndOnlySwitchingOnVibrates) {
    OpenRoom();
    OpenSettings();
    ASSERT_TRUE(SaveData::EnableHaptic());
    EXPECT_FALSE(Shown("HapticOffIcon"));
    // The history may already hold entries from opening the window, so the checks compare against
    // this count instead of zero.
    const auto before = Engine::Vibrator::History().size();

    TapObject("HapticButton");
    Step();
    EXPECT_FALSE(SaveData::EnableHaptic());
    EXPECT_EQ(Engine::Vibrator::History().size(), before) << "switching off is silent";
    EXPECT_TRUE(Shown("HapticOffIcon"));

    TapObject("HapticButton");
    Step();
    EXPECT_TRUE(SaveData::EnableHaptic()) << "two taps give back the first value";
    EXPECT_EQ(Engine::Vibrator::History().size(), before + 1) << "a sample when switched on";
    EXPECT_FALSE(Shown("HapticOffIcon"));
}

TEST_F(SettingWindowTest, WithoutHapticSupportTheRowIsHidden) {
    // Set before the room boots, so the window is built and opened with haptics already
    // unsupported.
    Orrisk::NativeUtils::SetStubPlugin(true);
    OpenRoom();
    OpenSettings();
    EXPECT_FALSE(Shown("SettingWindow/Panel/Rows/HapticRow"));
}

TEST_F(SettingWindowTest, TheBackgroundClosesLikeTheCloseButtonAndTheBlockComesBack) {
    OpenRoom();
    // Both ways of closing run in the same room, so the second pass also shows that the window can
    // be opened again.
    for (const char* closer : {"Canvas/SettingWindow/Background", "Canvas/SettingWindow/Panel/CloseButton"}) {
        SCOPED_TRACE(closer);
        OpenSettings();
        EXPECT_FALSE(AdManager::IsCrossPromoActive());
        // A tap on the panel itself is not a tap on the background.
        TapObject("Canvas/SettingWindow/Panel/Title");
        Step();
        EXPECT_TRUE(Shown("SettingWindow"));
        Engine::GameObject* target = Engine::World::Find(closer);
        ASSERT_NE(target, nullptr);
        // The panel covers part of the background, so this tap uses a fixed point where the
        // background is exposed; the button can be tapped where it shows.
        if (std::string(closer).ends_with("Background")) {
            Tap({540, 1880}); // the dimmed strip above the panel's top
        } else {
            TapOn(*target);
        }
        Step();
        EXPECT_FALSE(Shown("SettingWindow"));
        EXPECT_TRUE(AdManager::IsCrossPromoActive());
    }
}

TEST_F(SettingWindowTest, PrivacyOpensTheConsentDialogAndLinksOpenTheirAddresses) {
    // The profile has to be in place before OpenRoom(), which boots the game.
    SetProfile({{"consent_applies", true}});
    OpenRoom();
    if (Engine::ConsentDialog::IsOpen()) { // the first launch's own question comes first
        Engine::ConsentDialog::Answer(true);
        Step();
    }
    OpenSettings();
    ASSERT_TRUE(Shown("PrivacyButton")) << "consent rules apply to this player";
    TapObject("PrivacyButton");
    Step();
    EXPECT_TRUE(Engine::ConsentDialog::IsOpen());
    Engine::ConsentDialog::Answer(true);
    Step();

    // The expected address comes from the loaded links, so changing it in the data does not break
    // the test.
    const Room::SettingLinks links = Room::SettingLinks::Load();
    TapObject("WebsiteButton");
    Step();
    // back() on an empty list is undefined, so the test stops here if nothing was opened.
    ASSERT_FALSE(Engine::Application::OpenedUrls().empty());
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), links.website);
}

} // namespace
} // namespace Velmora
