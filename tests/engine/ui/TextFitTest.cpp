/*
 * Runs the text fit check on small canvases and compares the faults it reports with the rules each
 * layout should break: box, screen, overlap or size. A builder places labels and images,
 * TextFit::Check() examines what is there, and the faults are picked out by object path. Creation
 * order matters, because siblings made later are drawn on top. Tests with several layouts tear the
 * fixture down and set it up again between them, so one canvas never affects the next.
 */
#include "engine/ui/TextFit.h"

#include "UiFixture.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextFitWaiver.h"

#include <functional>
#include <set>

namespace Engine::Testing {
namespace {

// MakeImage is made public because the builders reach it through a TextFitTest reference. A test
// body belongs to a class derived from this one, where protected access through such a reference
// would not compile.
class TextFitTest : public UiTest {
public: // the table's builders take the fixture
    using UiTest::MakeImage;
    Label& MakeLabel(GameObject& parent, const std::string& name, const std::string& text, Vector2 size,
                     Vector2 position = {0, 0}, float fontSize = 48) {
        auto& label = MakeRect(parent, name, size, position).gameObject().AddComponent<Label>();
        label.fontSize = fontSize;
        // Text that is too long then runs out of its box instead of breaking into more lines. With
        // the centred alignment it does so on both sides.
        label.wrap = false;
        label.alignment = TextAnchor::MiddleCenter;
        label.SetText(text);
        return label;
    }

    // Rules broken by the label at `path`.
    static std::set<std::string> RulesOf(const std::vector<TextFitFault>& faults, const std::string& path) {
        // A set, so several faults of the same rule on one label count once. Faults of other
        // objects are ignored, and a label without faults gives an empty set.
        std::set<std::string> rules;
        for (const auto& f : faults) {
            if (f.path == path) {
                rules.insert(f.rule);
            }
        }
        return rules;
    }
};

TEST_F(TextFitTest, FindsTextsOutOfTheirBoxOffScreenUnderIconsOrOverOtherTexts) {
    struct Case {
        const char* name;
        std::function<void(TextFitTest&, GameObject& canvas)> build;
        // Compared as a whole, so an unexpected extra rule fails the case just as a missing one
        // does.
        std::set<std::string> rules; // broken by "Canvas/L"
    };
    const Case cases[] = {
        {"fits",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "Play", {400, 100});
         },
         {}},
        {"too wide for its box",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "ÜBERSPRINGEN", {200, 100});
         },
         {"box"}},
        {"fallback glyphs only, too wide",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "こんにちは世界", {150, 100});
         },
         {"box"}},
        {"past the right screen edge",
         [](TextFitTest& t, GameObject& c) {
             // The box is centred at 540 + 600 = 1140, beyond the right edge at 1080. The text
             // still fits its box, so only the screen rule applies.
             t.MakeLabel(c, "L", "Claim", {400, 100}, {600, 0});
         },
         {"screen"}},
        {"an icon drawn over it",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "Skip", {400, 100});
             // Made after the label and so drawn over it, 10 to 70 pixels right of the centre,
             // where the text is.
             t.MakeImage(c, "Icon", {60, 60}, {40, 0});
         },
         {"overlap"}},
        {"an icon beside it",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "Skip", {200, 100});
             // Covers 120 to 180 pixels right of the centre, clear of the label's box, which ends
             // at 100.
             t.MakeImage(c, "Icon", {60, 60}, {150, 0});
         },
         {}},
        {"on its panel, drawn before it",
         [](TextFitTest& t, GameObject& c) {
             t.MakeImage(c, "Panel", {600, 200});
             t.MakeLabel(c, "L", "Play", {400, 100});
         },
         {}},
        {"runs out of its pill onto a neighbour",
         [](TextFitTest& t, GameObject& c) {
             t.MakeImage(c, "Pill", {220, 100});
             // Starts 130 right of the centre, 20 past the pill's edge. It is drawn before the
             // label, so the overlap here comes from text running onto a neighbour, not from being
             // covered.
             t.MakeImage(c, "Other", {220, 100}, {240, 0});
             t.MakeLabel(c, "L", "ПРОПУСТИТЬ ВИДЕО", {220, 100});
         },
         {"box", "overlap"}},
        {"hidden under a dialog's card drawn after it",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "ÜBERSPRINGEN", {100, 100});
             // The card hides the whole label, so nothing is reported, not even the text that is
             // too wide for its box.
             t.MakeImage(c, "Card", {900, 600});
         },
         {}},
        {"over another text",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "Love +1", {400, 100});
             t.MakeLabel(c, "Other", "Tap to continue", {600, 100}, {0, 20});
         },
         {"overlap"}},
        {"invisible",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "ÜBERSPRINGEN", {100, 100}).color.a = 0.0f;
         },
         {}},
        {"too small",
         [](TextFitTest& t, GameObject& c) {
             t.MakeLabel(c, "L", "tiny", {400, 100}, {}, 16);
         },
         {"size"}},
        {"waived without a reason",
         [](TextFitTest& t, GameObject& c) {
             // The waiver's reason is left empty, so it has no effect and the box fault is still
             // reported.
             t.MakeLabel(c, "L", "ÜBERSPRINGEN", {200, 100}).gameObject().AddComponent<TextFitWaiver>().box =
                 true;
         },
         {"box"}},
        {"waived for its box only",
         [](TextFitTest& t, GameObject& c) {
             // The text breaks two rules, too wide for its box and, at 16, below the minimum of
             // 24. The waiver covers the first only, so the size fault remains.
             auto& w = t.MakeLabel(c, "L", "ÜBERSPRINGEN", {200, 100}, {}, 16)
                           .gameObject()
                           .AddComponent<TextFitWaiver>();
             w.reason = "test";
             w.box = true;
         },
         {"size"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = MakeCanvas();
        c.build(*this, canvas);
        const auto faults = TextFit::Check({.minTextSize = 24});
        EXPECT_EQ(RulesOf(faults, "Canvas/L"), c.rules);
        // Goes over every fault, including those on objects other than L, since each must carry a
        // detail and a positive overflow.
        for (const auto& f : faults) {
            EXPECT_FALSE(f.detail.empty());
            EXPECT_GT(f.pixels, 0.0f) << f.Describe();
        }
        // GoogleTest calls these two only around the whole test, so the loop does it by hand
        // between cases. Ending on SetUp() leaves a live fixture for the framework's own
        // TearDown().
        TearDown();
        SetUp();
    }
}

// A text on its own card is fine inside it; hanging off the card's edge it is at fault, which
// the rules for other images (they skip the text's ancestors) would not see.
TEST_F(TextFitTest, ATextOnItsCardMustStayOnTheCard) {
    // The card reaches 200 below its centre, so at -200 the text is centred on the bottom edge and
    // its lower part hangs off.
    for (const float y : {0.0f, -200.0f}) {
        SCOPED_TRACE(y);
        GameObject& canvas = MakeCanvas();
        Image& card = MakeImage(canvas, "Card", {600, 400});
        MakeLabel(card.gameObject(), "L", "Premier rendez-vous", {500, 100}, {0, y});
        const auto faults = TextFit::Check();
        if (y == 0.0f) {
            // The message is built only when the expectation fails, which means the list is not
            // empty, so front() has an element to return.
            EXPECT_TRUE(faults.empty()) << faults.front().Describe();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0].path, "Canvas/Card/L");
            EXPECT_EQ(faults[0].rule, "overlap");
            EXPECT_NE(faults[0].detail.find("off the edge of the image \"Canvas/Card\""), std::string::npos)
                << faults[0].detail;
            EXPECT_NE(faults[0].detail.find("at the bottom"), std::string::npos) << faults[0].detail;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(TextFitTest, NamesTheSideAndTheOverflowInPixels) {
    GameObject& canvas = MakeCanvas();
    Label& label = MakeLabel(canvas, "L", "Versuch es noch mal", {300, 100});
    // Pins the start of the text to the left edge of the box, so all the overflow is on the right
    // and equals the text width minus 300.
    label.alignment = TextAnchor::MiddleLeft;
    const auto faults = TextFit::Check();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rule, "box");
    EXPECT_NE(faults[0].detail.find("at the right"), std::string::npos) << faults[0].Describe();
    EXPECT_EQ(faults[0].detail.find("at the left"), std::string::npos) << faults[0].Describe();
    // Ink is within a few pixels of the advance width.
    EXPECT_NEAR(faults[0].pixels, label.Layout().width - 300, 6.0f);
    EXPECT_NE(faults[0].Describe().find("\"Canvas/L\" (\"Versuch es noch mal\"): box:"), std::string::npos)
        << faults[0].Describe();
}

TEST_F(TextFitTest, ATextUnderTheNotchIsCutWhateverItsCanvas) {
    // The notch reaches 120 pixels down. Text centred in a 200 high box at the top of the screen
    // sits around 100 pixels down and is cut, while on a canvas that keeps clear it moves to about
    // 220.
    Screen::SetSafeInsets({.top = 120});
    for (const bool keepsClear : {true, false}) {
        SCOPED_TRACE(keepsClear);
        GameObject& canvas = MakeCanvas();
        canvas.GetComponent<Canvas>()->keepClearOfSafeArea = keepsClear;
        // Hanging from the canvas's top edge: the text is about 100 px below that edge.
        auto& label = MakeLabel(canvas, "L", "Room", {300, 200});
        auto& rt = label.rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 1.0f};
        rt.SetAnchoredPosition({0, 0});
        const auto faults = TextFit::Check();
        // A canvas that keeps clear starts below the notch, so its text does too; on one that
        // covers the notch (an overlay's backdrop) a text placed there is cut by it all the same.
        EXPECT_EQ(RulesOf(faults, "Canvas/L"),
                  keepsClear ? std::set<std::string>{} : std::set<std::string>{"screen"});
        TearDown();
        SetUp();
        // The fixture has just been set up afresh, so the notch is put back before the next pass
        // builds its canvas.
        Screen::SetSafeInsets({.top = 120});
    }
}

} // namespace
} // namespace Engine::Testing
