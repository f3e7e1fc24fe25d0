/*
 * Checks the static Screen size and the safe area derived from it, which is the full screen by
 * default, a fixed rectangle once set, or the size less stored insets. The fixture resets Screen
 * around each test because these settings are shared.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, HeadlessDefaultIsPortraitReferenceSizeAllSafe) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
}

TEST_F(ScreenTest, SafeAreaFollowsTheSizeUntilSetExplicitly) {
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 720, 1280}));

    // An explicit rectangle is kept as given, even when the size changes afterwards.
    const ScreenRect notch{0, 48, 720, 1180};
    Screen::SetSafeArea(notch);
    Screen::SetSize(800, 1400);
    EXPECT_EQ(Screen::SafeArea(), notch);

    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
}

TEST_F(ScreenTest, SafeInsetsFollowTheSizeAndStayInsideTheScreen) {
    Screen::SetSafeInsets({.left = 10, .top = 60, .right = 20, .bottom = 40});
    // 1080 - 10 - 20 = 1050 wide and 1920 - 60 - 40 = 1820 high. The y of 40 is the bottom inset,
    // so y counts up from the lower edge.
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{10, 40, 1050, 1820}));
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{10, 40, 690, 1180}));
    // The left inset is cut to 719 on a 720 wide screen, which leaves one pixel.
    Screen::SetSafeInsets({.left = 900, .top = 0, .right = 900, .bottom = 0});
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{719, 0, 1, 1280})) << "never an empty or negative area";
    EXPECT_THROW(Screen::SetSafeInsets({.left = -1}), std::invalid_argument);
}

TEST_F(ScreenTest, RejectsEmptySizes) {
    EXPECT_THROW(Screen::SetSize(0, 1920), std::invalid_argument);
    EXPECT_THROW(Screen::SetSize(1080, -1), std::invalid_argument);
    // A rejected size must leave the old one in place.
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
}

} // namespace
} // namespace Engine
