/*
 * Builds small UI trees under a canvas, lets the layout run and compares the resulting rectangles
 * with numbers worked out by hand. The tests set fields on a layout group, a grid or a content
 * size fitter, then call Step() or Ui::RebuildLayout(), and only after that read sizes and
 * positions back. Groups and grids place their children, while a fitter resizes its own object to
 * the size preferred by the label, group or grid on it. Screen y grows upward, so a distance from
 * the top edge is taken from y plus height.
 */
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::Testing {
namespace {

// Gives the expected place of the first row only. The test derives the other rows from it by
// adding 55 units per row.
struct AlignmentCase {
    TextAnchor alignment;
    float firstLeft; // from the group's left edge
    float firstTop;  // from the group's top edge
};

// The enum value is used directly as the index, with no range check, so the order of Names must
// match the order of TextAnchor. The result becomes part of a test name, which has to be unique
// and free of spaces and punctuation.
std::string AnchorName(TextAnchor anchor) {
    static const char* const Names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
    return Names[static_cast<int>(anchor)];
}

class VerticalAlignmentCases : public UiTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(VerticalAlignmentCases, ChildrenArePlacedWithPaddingSpacingAndAlignment) {
    const AlignmentCase& c = GetParam();
    auto& canvas = MakeCanvas();
    auto& group = MakeRect(canvas, "Column", {400, 400});
    auto& layout = group.gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: UpperLeft expects 10 from the left and 30 from the
    // top.
    layout.padding = {10, 20, 30, 40};
    layout.spacing = 5;
    layout.childAlignment = c.alignment;
    // With size control and expansion both off, the rows keep their own 100 x 50, so the expected
    // positions depend on padding, spacing and alignment alone.
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(&MakeRect(group.gameObject(), "Row" + std::to_string(i), {100, 50}));
    }
    auto& hidden = MakeRect(group.gameObject(), "Hidden", {100, 50});
    hidden.gameObject().SetActive(false); // inactive children take no space
    Step();

    const UiRect g = ScreenRectOf(group);
    for (int i = 0; i < 3; ++i) {
        const UiRect r = ScreenRectOf(*children[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(r.x - g.x, c.firstLeft, 1e-3f) << i;
        // Measures down from the group's top edge to the row's top edge. The step of 55 is a row
        // height of 50 plus the spacing of 5.
        EXPECT_NEAR((g.y + g.height) - (r.y + r.height), c.firstTop + 55.0f * static_cast<float>(i), 1e-3f)
            << i;
        EXPECT_NEAR(r.width, 100, 1e-3f);
        EXPECT_NEAR(r.height, 50, 1e-3f);
    }
    // The group reports its content: 3 rows, 2 gaps, padding.
    EXPECT_NEAR(layout.PreferredHeight(), 3 * 50 + 2 * 5 + 70, 1e-3f);
    EXPECT_NEAR(layout.PreferredWidth(), 100 + 30, 1e-3f);
}

// The rows form a block of 100 x 160 inside 400 x 400. MiddleCenter: (400 - 30 - 100) / 2 + 10 =
// 145 across and (400 - 70 - 160) / 2 + 30 = 115 down. LowerRight: 400 - 20 - 100 = 280 and 400 -
// 40 - 160 = 200.
INSTANTIATE_TEST_SUITE_P(Alignments, VerticalAlignmentCases,
                         ::testing::Values(AlignmentCase{TextAnchor::UpperLeft, 10, 30},
                                           AlignmentCase{TextAnchor::MiddleCenter, 145, 115},
                                           AlignmentCase{TextAnchor::LowerRight, 280, 200}),
                         [](const auto& info) { return AnchorName(info.param.alignment); });

TEST_F(UiTest, ForceExpandSharesTheSpaceLeftOver) {
    auto& canvas = MakeCanvas();
    auto& group = MakeRect(canvas, "Row", {400, 100});
    auto& layout = group.gameObject().AddComponent<HorizontalLayoutGroup>();
    // Only the spacing is set, so the expected numbers also rest on the group's defaults: no
    // padding, and child sizes that are controlled and expanded.
    layout.spacing = 10;
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i) {
        auto& child = MakeRect(group.gameObject(), "Cell" + std::to_string(i), {10, 10});
        auto& element = child.gameObject().AddComponent<LayoutElement>();
        element.preferredWidth = i == 0 ? 100.0f : 50.0f;
        children.push_back(&child);
    }
    Ui::RebuildLayout(group);
    // 400 - 200 preferred - 20 spacing = 180 shared equally (60 each); full height.
    const float widths[3] = {160, 110, 110};
    float x = ScreenRectOf(group).x;
    for (int i = 0; i < 3; ++i) {
        const UiRect r = ScreenRectOf(*children[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(r.width, widths[i], 1e-3f) << i;
        EXPECT_NEAR(r.height, 100, 1e-3f) << i;
        EXPECT_NEAR(r.x, x, 1e-3f) << i;
        // The cells start at 0, 170 and 290 from the group's left edge, and the last one ends at
        // 290 + 110 = 400, which fills the group exactly.
        x += widths[i] + 10;
    }
}

TEST_F(UiTest, ContentSizeFitterFollowsTheLabelText) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect(canvas, "Balloon", {10, 10});
    auto& label = rt.gameObject().AddComponent<Label>();
    // Without wrapping the text stays on one line, so its preferred width follows the text and its
    // height does not change.
    label.wrap = false;
    auto& fitter = rt.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    label.SetText("Hi");
    Step();
    // These two sizes are the baseline for the later comparisons, so they must be read before the
    // text changes.
    const float shortWidth = rt.Width();
    const float lineHeight = rt.Height();
    EXPECT_GT(shortWidth, 20.0f);
    EXPECT_NEAR(shortWidth, label.PreferredWidth(), 1e-3f);
    // Real metrics: a wide letter is wider than a narrow one.
    label.SetText("WWWW");
    Step();
    const float wide = rt.Width();
    label.SetText("iiii");
    Step();
    // Both strings have four letters, so a fixed width per character would make the two widths
    // equal and fail here.
    EXPECT_GT(wide, rt.Width() * 2);

    label.SetText("Hi there, how are you today?");
    Step();
    EXPECT_GT(rt.Width(), shortWidth * 4);
    EXPECT_NEAR(rt.Height(), lineHeight, 1e-3f);

    // Width fixed and wrapping: the height grows by whole lines instead.
    fitter.horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    label.wrap = true;
    // The horizontal fit has to be off by now, or the fitter would replace this width with the
    // preferred one at the next layout.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    Step();
    EXPECT_NEAR(rt.Width(), 200, 1e-3f);
    EXPECT_GE(label.Layout().lineWidths.size(), 3u);
    for (float w : label.Layout().lineWidths) {
        EXPECT_LE(w, 200.0f);
    }
    // At least three lines were found above, so the height must clearly pass two lines. The bound
    // does not demand an exact multiple of the single line height.
    EXPECT_GT(rt.Height(), lineHeight * 2.5f);
}

TEST_F(UiTest, GroupWithFitterSizesToItsLabels) {
    auto& canvas = MakeCanvas();
    auto& balloon = MakeRect(canvas, "Balloon", {10, 10});
    auto& layout = balloon.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.padding = {20, 20, 10, 10};
    auto& fitter = balloon.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Sizes travel up and then down: the label reports its preferred size, the group adds its
    // padding, the fitter sizes the balloon to that, and the group then sizes the label's 10 x 10
    // rectangle to its text.
    auto& text = MakeRect(balloon.gameObject(), "Text", {10, 10}).gameObject().AddComponent<Label>();
    text.wrap = false;
    text.SetText("Hello");
    Step();
    EXPECT_NEAR(balloon.Width(), text.PreferredWidth() + 40, 1e-3f);
    EXPECT_NEAR(balloon.Height(), text.PreferredHeight() + 20, 1e-3f);
    EXPECT_NEAR(text.rectTransform().Width(), text.PreferredWidth(), 1e-3f);
}

TEST_F(UiTest, GridFillsRowsFromTheTopLeftAndGrowsItsFitterWithTheRows) {
    auto& canvas = MakeCanvas();
    auto& content = MakeRect(canvas, "Content", {700, 10});
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.padding = {10, 10, 20, 30};
    grid.cellSize = {200, 100};
    grid.spacing = {15, 25};
    grid.columns = 3;
    grid.childAlignment = TextAnchor::UpperCenter;
    // Only the height is fitted. The width stays at 700, which the centring below depends on.
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(&MakeRect(content.gameObject(), "Cell" + std::to_string(i), {50, 50}));
    }
    // An eighth cell would still fit in three rows, so counting this one by mistake would not show
    // in the first height check. It would show in the last one, where four cells need two rows and
    // the height would be 275 instead of 150.
    MakeRect(content.gameObject(), "Hidden", {50, 50}).gameObject().SetActive(false);
    Step();

    // 7 cells in 3 columns: 3 rows; the block of 3 * 200 + 2 * 15 = 630 is centred in 700 - 20.
    EXPECT_NEAR(content.Height(), 20 + 3 * 100 + 2 * 25 + 30, 1e-3f);
    const UiRect g = ScreenRectOf(content);
    for (int i = 0; i < 7; ++i) {
        const UiRect r = ScreenRectOf(*cells[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(r.width, 200, 1e-3f) << i;
        EXPECT_NEAR(r.height, 100, 1e-3f) << i;
        // The 25 is half of the 680 - 630 left over, and 215 is a cell plus its gap. The block is
        // centred as a whole, not row by row: cell 6, alone in the last row, still starts at 35.
        EXPECT_NEAR(r.x - g.x, 10 + 25 + static_cast<float>(i % 3) * 215, 1e-3f) << i;
        EXPECT_NEAR((g.y + g.height) - (r.y + r.height), 20 + static_cast<float>(i / 3) * 125, 1e-3f) << i;
    }

    // Hiding cells shrinks the block: one row is left.
    for (int i = 3; i < 7; ++i) {
        cells[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    }
    Step();
    EXPECT_NEAR(content.Height(), 20 + 100 + 30, 1e-3f);
}

} // namespace
} // namespace Engine::Testing
