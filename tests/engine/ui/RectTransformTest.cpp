/*
 * Checks where rectangles land on the screen, from a single child under a panel up to a whole
 * canvas. The tests set anchors, pivot, size and position, let the layout update, and compare the
 * screen rectangle with expected pixels. The canvas tests then vary the window size, the safe area
 * insets and the banner height, which change the scale or the area that the root canvas covers.
 * The origin is the lower left corner, and at the default size of 1080 x 1920 one canvas unit is
 * one pixel.
 */
#include "UiFixture.h"

#include "engine/platform/Screen.h"

namespace Engine::Testing {
namespace {

// Anchors and pivot are fractions, from 0 at the left or bottom to 1 at the right or top. The size
// delta is added to the span between the anchors, so it is the full size when the anchors coincide
// and an inset or excess when they are apart.
struct RectCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    UiRect expected; // in screen pixels; the parent covers x 340..740, y 860..1060
};

class RectCases : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCases, WorldRectangleFollowsAnchorsAndPivot) {
    const RectCase& c = GetParam();
    auto& canvas = MakeCanvas();
    auto& parent = MakeRect(canvas, "Panel", {400, 200});
    auto& rt = MakeRect(parent.gameObject(), "Child", {0, 0});
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    // The anchored position is the offset from the anchor reference point to the pivot, so it is
    // set once the anchors and the pivot are in place.
    rt.SetAnchoredPosition(c.anchoredPosition);
    ExpectRectNear(ScreenRectOf(rt), c.expected);

    // Growing the parent keeps the anchored position: the child moves with its anchor.
    const UiRect before = ScreenRectOf(rt);
    // This writes a plain field. The layout update that follows brings the child's rectangle in
    // line with it.
    parent.sizeDelta = {600, 400};
    Ui::UpdateLayout();
    EXPECT_NEAR(rt.AnchoredPosition().x, c.anchoredPosition.x, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, c.anchoredPosition.y, 1e-3f);
    const UiRect after = ScreenRectOf(rt);
    // The pivot moves with the anchor reference point: parent x 340..740 -> 240..840, y 860..1060 ->
    // 760..1160.
    const Vector2 fraction = c.anchorMin + (c.anchorMax - c.anchorMin) * c.pivot;
    // Compares pivot points, not corners, because a stretched child also changes its width. The
    // parent's left edge moves by -100 and its width grows by 200, so a point at fraction f moves
    // by -100 + 200 * f: 0 for the centre, +100 for the right edge.
    EXPECT_NEAR((after.x + c.pivot.x * after.width) - (before.x + c.pivot.x * before.width),
                -100 + 200 * fraction.x, 1e-3f);
    EXPECT_NEAR((after.y + c.pivot.y * after.height) - (before.y + c.pivot.y * before.height),
                -100 + 200 * fraction.y, 1e-3f);
}

// TopRight: the parent's corner at 740, 1060 plus -10, -20 gives 730, 1040, and a pivot of 1, 1
// puts the rectangle at 630, 990. StretchedWithInset: 400 - 20 = 380 by 200 - 40 = 160 around the
// centre starts at 350, 880. HorizontalStretch: the bottom edge sits 10 above the middle line at
// 960, which gives 970.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectCases,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935, 100, 50}},
        RectCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {350, 880, 100, 50}},
        RectCase{"TopRight", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {630, 990, 100, 50}},
        RectCase{
            "StretchedWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {350, 880, 380, 160}},
        RectCase{"HorizontalStretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 60}, {0, 10}, {340, 970, 400, 60}},
        RectCase{"PivotTopLeft", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}, {0, 0}, {540, 910, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, OffsetsAndSizeWithCurrentAnchors) {
    auto& canvas = MakeCanvas();
    auto& parent = MakeRect(canvas, "Panel", {400, 200});
    auto& rt = MakeRect(parent.gameObject(), "Child", {0, 0});
    rt.Stretch();
    rt.SetOffsetMin({10, 20});
    // The offsets are measured from the parent's two corners: the lower left becomes 350, 880 and
    // the upper right 710, 1020, which leaves 360 x 140.
    rt.SetOffsetMax({-30, -40});
    ExpectRectNear(ScreenRectOf(rt), {350, 880, 360, 140});
    // The anchors are still stretched over 400, so a width of 100 needs a size delta of -300 on
    // this axis. The height must stay as it was.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt.Width(), 100, 1e-3f);
    EXPECT_NEAR(rt.Height(), 140, 1e-3f);
}

TEST_F(UiTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect(canvas, "Arrow", {20, 20});
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.SetAnchoredPosition({100, 100});
    // Moves the transform directly, past the rectangle's own setters. The anchored position has to
    // follow the local position instead of returning the value last set.
    rt.transform().SetLocalPosition(rt.transform().LocalPosition() + Vector3{50, 0, 0});
    EXPECT_NEAR(rt.AnchoredPosition().x, 150, 1e-3f);
    EXPECT_NEAR(rt.ScreenCenter().x, 150, 1e-3f);
}

// A match of 0 scales by width, 1 by height, and values between blend the two ratios to the
// reference size of 1080 x 1920.
struct ScaleCase {
    int width;
    int height;
    float match;
    float expectedScale;
};

class CanvasScaleCases : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleCases, CanvasScalesToTheWindow) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    auto& canvasObject = MakeCanvas();
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.matchWidthOrHeight = c.match;
    // A corner element stays in its corner at the scaled size.
    auto& corner = MakeRect(canvasObject, "Corner", {100, 100});
    // With anchors and pivot all in the upper right corner and no offset, the element has to touch
    // that corner at any scale.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.SetAnchoredPosition({0, 0});
    Ui::UpdateLayout();

    EXPECT_NEAR(canvas.ScaleFactor(), c.expectedScale, 1e-3f);
    auto* root = canvasObject.GetComponent<RectTransform>();
    // The root is measured in canvas units, so its size times the scale gives the window: 540 x
    // 960 at 0.5 is a root of 1080 x 1920.
    EXPECT_NEAR(root->Width() * c.expectedScale, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(root->Height() * c.expectedScale, static_cast<float>(c.height), 0.01f);
    const float side = 100 * c.expectedScale;
    ExpectRectNear(ScreenRectOf(corner),
                   {static_cast<float>(c.width) - side, static_cast<float>(c.height) - side, side, side},
                   0.01f);
}

// At 1080 x 1440 the ratios are 1 for the width and 0.75 for the height. Halfway between them is
// the geometric mean, the square root of 0.75 = 0.866, not the average 0.875. At 2160 x 1920 it is
// the square root of 2.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasScaleCases,
                         ::testing::Values(ScaleCase{1080, 1920, 0.5f, 1.0f}, ScaleCase{540, 960, 0.5f, 0.5f},
                                           ScaleCase{1080, 1440, 0.0f, 1.0f},
                                           ScaleCase{1080, 1440, 1.0f, 0.75f},
                                           ScaleCase{1080, 1440, 0.5f, 0.8660254f},
                                           ScaleCase{2160, 1920, 0.5f, 1.4142135f}),
                         [](const auto& info) {
                             // Test names must be unique and may not contain a dot, so the match
                             // is written as a whole percentage, as in 1080x1440_match50. Three
                             // cases share that size and differ only in this part.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_match" +
                                    std::to_string(static_cast<int>(info.param.match * 100));
                         });

TEST_F(UiTest, CanvasFollowsAScreenResize) {
    auto& canvasObject = MakeCanvas();
    auto& rt = MakeRect(canvasObject, "Centre", {100, 100});
    EXPECT_NEAR(rt.ScreenCenter().x, 540, 1e-3f);
    Screen::SetSize(720, 1280);
    // The canvas already exists when the size changes, so it has to pick up the new scale of 720 /
    // 1080 during this step.
    Step();
    EXPECT_NEAR(rt.ScreenCenter().x, 360, 1e-3f);
    EXPECT_NEAR(rt.ScreenCenter().y, 640, 1e-3f);
    EXPECT_NEAR(ScreenRectOf(rt).width, 100 * 720.0f / 1080.0f, 1e-3f);
}

TEST_F(UiTest, RootCanvasesKeepClearOfTheSafeAreaAndTheBannerUnlessTheyOptOut) {
    struct Case {
        const char* name;
        // The order is left, top, right, bottom, in pixels: 10, 60, 20, 40 leaves 720 - 30 = 690
        // by 1280 - 100 = 1180, starting at 10, 40.
        ScreenInsets insets;
        float banner; // reference units
        bool keepSafe, keepBanner;
        UiRect canvas; // the canvas's screen rectangle, 720 x 1280 screen
    };
    // The banner height is given in reference units and must be scaled before it meets the insets,
    // which are already pixels: 126 becomes 84, so the canvas starts at 40 + 84 = 124.
    const float scale = 720.0f / 1080.0f;
    const Case cases[] = {
        {"nothing to keep clear of", {}, 0, true, true, {0, 0, 720, 1280}},
        {"a notch and a home bar", {10, 60, 20, 40}, 0, true, true, {10, 40, 690, 1180}},
        {"the banner above the home bar",
         {0, 0, 0, 40},
         126,
         true,
         true,
         {0, 40 + 126 * scale, 720, 1240 - 126 * scale}},
        {"over the banner", {0, 0, 0, 40}, 126, true, false, {0, 40, 720, 1240}},
        {"the whole screen", {10, 60, 20, 40}, 126, false, false, {0, 0, 720, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetAll();
        Screen::SetSize(720, 1280);
        Screen::SetSafeInsets(c.insets);
        Ui::SetBannerHeight(c.banner);
        auto& canvasObject = MakeCanvas();
        auto* canvas = canvasObject.GetComponent<Canvas>();
        canvas->keepClearOfSafeArea = c.keepSafe;
        canvas->keepClearOfBanner = c.keepBanner;
        // A control anchored to the bottom edge, as the shared builders place them.
        auto& button = MakeRect(canvasObject, "Bottom", {300, 100});
        button.anchorMin = button.anchorMax = button.pivot = {0.5f, 0.0f};
        button.SetAnchoredPosition({0, 0});
        Step();
        ExpectRectNear(ScreenRectOf(*canvasObject.GetComponent<RectTransform>()), c.canvas, 1e-2f);
        EXPECT_NEAR(ScreenRectOf(button).y, c.canvas.y, 1e-2f) << "the bottom control sits on the clear line";
        // Every case expects 200 pixels, even where the insets narrow the canvas to 690.
        EXPECT_NEAR(ScreenRectOf(button).width, 300 * scale, 1e-2f) << "the scale follows the screen only";
    }
}

TEST_F(UiTest, TheBannerStripNeverTakesMoreThanHalfTheClearArea) {
    // Far taller than the screen, so the strip is capped at half of 1920 and the clear area keeps
    // the upper 960 pixels. A negative height counts as no banner.
    Ui::SetBannerHeight(5000);
    const ScreenRect area = Ui::ClearArea();
    EXPECT_NEAR(area.y, 960, 1e-3f);
    EXPECT_NEAR(area.height, 960, 1e-3f);
    Ui::SetBannerHeight(-3);
    EXPECT_EQ(Ui::ClearArea(), (ScreenRect{0, 0, 1080, 1920}));
}

} // namespace
} // namespace Engine::Testing
