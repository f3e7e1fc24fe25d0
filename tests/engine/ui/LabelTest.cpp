/*
 * Follows text from SetText through layout, font fallback and glyph atlas to the quads that are
 * drawn, for labels on a canvas and in the world. Characters the primary font lacks are drawn by a
 * sub-mesh, a child object with a fallback font, so many tests look at both the sub-mesh list and
 * the child count. The fallback face depends on the language set in Fonts, which is shared state:
 * tests that expect a certain face set the language first. Child counts after a change are read
 * after a Step, and atlas checks need a built draw list.
 */
#include "engine/ui/Label.h"

#include "UiFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/WorldLabel.h"

#include <algorithm>

namespace Engine::Testing {
namespace {

struct FallbackCase {
    SystemLanguage language;
    // Looked up in the fallback font's name after "CJK ", and also used as the name of the test
    // instance.
    const char* faceSuffix;
};

class FallbackCases : public UiTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackCases, CjkGlyphsGetASubMeshThatGoesAwayForLatinText) {
    Fonts::SetLanguage(GetParam().language);
    auto& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Title", {600, 100}).gameObject().AddComponent<Label>();
    label.SetText("Level 3 レベル");
    // The sub-mesh is the label's one child object; the Latin part needs none because the label
    // draws it itself.
    ASSERT_EQ(label.transform().ChildCount(), 1);
    auto subs = label.SubMeshes();
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_NE(subs[0]->SubFont()->Name().find(std::string("CJK ") + GetParam().faceSuffix), std::string::npos)
        << subs[0]->SubFont()->Name();
    EXPECT_EQ(label.gameObject().GetComponentInChildren<LabelSubMesh>(), subs[0]);

    // Both fonts draw: the Latin glyphs in the label, the kana in the sub-mesh.
    UiDrawList list;
    Ui::BuildDrawList(list);
    int fromPrimary = 0;
    int fromFallback = 0;
    for (const auto& cmd : list.commands) {
        // A glyph is a quad of two triangles, so six indices count as one glyph. The atlas texture
        // tells which font a command draws with.
        fromPrimary +=
            cmd.texture == label.ResolvedFont()->Atlas() ? static_cast<int>(cmd.indexCount) / 6 : 0;
        fromFallback += cmd.texture == subs[0]->SubFont()->Atlas() ? static_cast<int>(cmd.indexCount) / 6 : 0;
    }
    // The two spaces produce no quads, which leaves five letters and the digit.
    EXPECT_EQ(fromPrimary, 6);  // "Level3"
    EXPECT_EQ(fromFallback, 3); // "レベル"

    label.SetText("Level 3");
    EXPECT_TRUE(label.SubMeshes().empty());
    // The sub-mesh list has to be empty right after SetText, while the child object is given a
    // frame to disappear.
    Step();
    EXPECT_EQ(label.transform().ChildCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, FallbackCases,
                         ::testing::Values(FallbackCase{SystemLanguage::Japanese, "JP"},
                                           FallbackCase{SystemLanguage::Korean, "KR"},
                                           FallbackCase{SystemLanguage::ChineseSimplified, "SC"},
                                           FallbackCase{SystemLanguage::ChineseTraditional, "TC"}),
                         [](const auto& info) { return std::string(info.param.faceSuffix); });

TEST_F(UiTest, BoldTextsTakeTheBoldCjkFaceAndRegularOnesTheRegular) {
    Fonts::SetLanguage(SystemLanguage::Japanese);
    auto& canvas = MakeCanvas();
    for (const bool bold : {true, false}) {
        auto& label =
            MakeRect(canvas, bold ? "Bold" : "Regular", {600, 100}).gameObject().AddComponent<Label>();
        // The fallback has to match the weight of the label's own font, so the font is chosen
        // before the text is set.
        label.font = bold ? Fonts::Bold() : Fonts::Regular();
        label.SetText("Lv 3 レベル");
        const auto subs = label.SubMeshes();
        ASSERT_EQ(subs.size(), 1u);
        const std::string& name = subs[0]->SubFont()->Name();
        EXPECT_NE(name.find("CJK JP"), std::string::npos) << name;
        // Compared with the flag rather than just searched for, so the regular label also fails if
        // it gets a bold face.
        EXPECT_EQ(name.find("Bold") != std::string::npos, bold) << name;
    }
}

TEST_F(UiTest, TooLongTextsShrinkToTheirBoxThenWrapDownToTheMinimum) {
    struct Case {
        const char* name;
        const char* text;
        Vector2 box;
        bool wrap;
        // Lower limit for shrinking; 0 switches shrinking off, so the second row stays at 48
        // although its text is too long for the box.
        float minSize;
        // Expected: drawn at fontSize (48), shrunk on one line, or wrapped.
        enum { AsAuthored, OneLineSmaller, Wrapped, AtMinimum } outcome;
    };
    // The last two rows share text, width and minimum and differ in box height alone: 200 units
    // leave room for several lines, 60 do not, so the size drops to 36.
    const Case cases[] = {
        {"fits as authored", "Skip", {300, 100}, false, 24, Case::AsAuthored},
        {"no minimum: never shrinks", "UEBERSPRINGEN UEBERSPRINGEN", {200, 100}, false, 0, Case::AsAuthored},
        {"one long word shrinks", "UEBERSPRINGEN", {200, 100}, false, 24, Case::OneLineSmaller},
        {"wraps once one line is too small",
         "Versuch es noch mal Versuch es noch mal",
         {300, 200},
         true,
         36,
         Case::Wrapped},
        {"no room to wrap: the minimum",
         "Versuch es noch mal Versuch es noch mal",
         {300, 60},
         true,
         36,
         Case::AtMinimum},
    };
    auto& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the object name, which the lookup after the loop relies on.
        auto& label = MakeRect(canvas, c.name, c.box).gameObject().AddComponent<Label>();
        label.fontSize = 48;
        label.minFontSize = c.minSize;
        label.wrap = c.wrap;
        label.SetText(c.text);
        Step();
        const float size = label.FittedFontSize();
        const auto& layout = label.Layout();
        switch (c.outcome) {
        case Case::AsAuthored:
            EXPECT_EQ(size, 48.0f);
            break;
        // Width is taken to grow in proportion to size. If the fit were 24 at a width of 198, size
        // 25 would need 198 * 25 / 24 = 206 units and overflow a box of 200. The half and whole
        // units of slack absorb rounding.
        case Case::OneLineSmaller:
            EXPECT_LT(size, 48.0f);
            EXPECT_GE(size, c.minSize);
            EXPECT_EQ(layout.lineWidths.size(), 1u);
            EXPECT_LE(layout.width, c.box.x + 0.5f);
            // The largest size that fits: one unit more overflows.
            EXPECT_GT(layout.width * (size + 1) / size, c.box.x - 1.0f);
            break;
        // The size may lie anywhere from the minimum up, since the row asks for more than one line
        // that fits the box in both directions.
        case Case::Wrapped:
            EXPECT_GE(size, c.minSize);
            EXPECT_GT(layout.lineWidths.size(), 1u);
            EXPECT_LE(layout.width, c.box.x + 0.5f);
            EXPECT_LE(layout.height, c.box.y + 0.5f);
            break;
        case Case::AtMinimum:
            EXPECT_EQ(size, c.minSize);
            break;
        }
    }

    // The fit follows the text: a shorter one goes back to the authored size.
    auto& label = *World::Find("Canvas/one long word shrinks")->GetComponent<Label>();
    // This label was shrunk in the loop, so a size kept from the earlier text would show up here.
    label.SetText("OK");
    EXPECT_EQ(label.FittedFontSize(), 48.0f);
}

TEST_F(UiTest, LanguageChangeSwapsTheFallbackFace) {
    Fonts::SetLanguage(SystemLanguage::Japanese);
    auto& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Name", {600, 100}).gameObject().AddComponent<Label>();
    label.SetText("関係");
    ASSERT_EQ(label.SubMeshes().size(), 1u);
    EXPECT_NE(label.SubMeshes()[0]->SubFont()->Name().find("JP"), std::string::npos);
    // The text is not set again after this, so the new face can come from nothing but the check
    // made while drawing.
    Fonts::SetLanguage(SystemLanguage::Korean);
    UiDrawList list; // drawing checks the fallback chain again
    Ui::BuildDrawList(list);
    ASSERT_EQ(label.SubMeshes().size(), 1u);
    EXPECT_NE(label.SubMeshes()[0]->SubFont()->Name().find("KR"), std::string::npos);
    // After a frame one child is left: the Korean sub-mesh must not pile up beside the Japanese
    // one.
    Step();
    EXPECT_EQ(label.transform().ChildCount(), 1);
}

TEST_F(UiTest, WrappingBreaksAtSpacesAndBetweenCjkCharacters) {
    Fonts::SetLanguage(SystemLanguage::Japanese);
    TextLayoutSettings settings;
    // The order is the fallback chain: the regular font is asked first, the CJK face draws what it
    // lacks.
    settings.fonts = {Fonts::Regular(), Fonts::Fallbacks()[0]};
    settings.fontSize = 40;
    settings.wrap = true;
    // Advance is per unit of font size, so it is multiplied by the 40 set above to get layout
    // units.
    const float kana = Fonts::Fallbacks()[0]->Advance(U'あ') * 40;
    // Rebuilds the text of each line from the glyphs' line numbers. The expected words carry no
    // spaces, so a space at a break must not leave a glyph in the result.
    const auto linesOf = [](const TextLayoutResult& r) {
        std::vector<std::u32string> lines(r.lineWidths.size());
        for (const auto& g : r.glyphs) {
            lines[static_cast<std::size_t>(g.line)] += g.codepoint;
        }
        return lines;
    };
    // Room for three kana, with one unit to spare so that rounding cannot push the third one to
    // the next line.
    settings.maxWidth = kana * 3 + 1;
    EXPECT_EQ(linesOf(LayoutText(U"あいうえおか", settings)),
              (std::vector<std::u32string>{U"あいう", U"えおか"}));
    // Closing punctuation hangs on the line it ends instead of starting the next.
    EXPECT_EQ(linesOf(LayoutText(U"あいう、えお", settings)),
              (std::vector<std::u32string>{U"あいう、", U"えお"}));
    // Five letters wide: "one two" would need seven characters, so each word ends up on its own
    // line.
    settings.maxWidth = Fonts::Regular()->Advance(U'a') * 40 * 5;
    EXPECT_EQ(linesOf(LayoutText(U"one two three", settings)),
              (std::vector<std::u32string>{U"one", U"two", U"three"}));
    const auto unbroken = LayoutText(U"abcdefghijklmnop", settings);
    EXPECT_GE(unbroken.lineWidths.size(), 2u); // a word longer than the width breaks between letters
    for (float w : unbroken.lineWidths) {
        EXPECT_LE(w, settings.maxWidth + 1e-3f);
    }
    // The empty line between the two newlines counts, giving "a", an empty line and "b".
    EXPECT_EQ(LayoutText(U"a\n\nb", settings).lineWidths.size(), 3u);
}

// A wrapped text keeps its line count but spreads its words evenly over the lines, and never
// breaks a word to do so.
TEST_F(UiTest, WrappedLinesAreBalanced) {
    Fonts::SetLanguage(SystemLanguage::Japanese);
    TextLayoutSettings settings;
    settings.fonts = {Fonts::Regular(), Fonts::Fallbacks()[0]};
    settings.fontSize = 40;
    settings.wrap = true;
    const float letter = Fonts::Regular()->Advance(U'a') * 40;
    // Widths are multiples of the advance of "a", so the cases do not depend on the font's actual
    // measurements.
    const struct {
        std::u32string text;
        float width; // in letters
        std::size_t lines;
    } cases[] = {
        {U"one two three four five", 19, 2},
        {U"うるさいよね。耳栓持ってきてよかった。", 30, 2},
        {U"Tap the bottle she asked for and hold to pour it", 30, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        settings.maxWidth = letter * c.width;
        const TextLayoutResult r = LayoutText(c.text, settings);
        ASSERT_EQ(r.lineWidths.size(), c.lines);
        // Filling lines greedily would put "one two three four" (18 characters) above "five" (4),
        // far below the half demanded here. Balancing has to move words down without adding a
        // line.
        const auto [shortest, longest] = std::minmax_element(r.lineWidths.begin(), r.lineWidths.end());
        EXPECT_GT(*shortest, *longest * 0.5f) << "a lone tail under a full line";
        EXPECT_LE(r.width, settings.maxWidth + 1e-3f);
    }
    // Narrower lines would break "abcdefgh" inside the word: the greedy break stays.
    settings.maxWidth = letter * 8.5f;
    const TextLayoutResult words = LayoutText(U"abcdefgh ij", settings);
    ASSERT_EQ(words.lineWidths.size(), 2u);
    EXPECT_EQ(std::count_if(words.glyphs.begin(), words.glyphs.end(), [](const LayoutGlyph& g) { return g.line == 0; }),
              8);
}

TEST_F(UiTest, LatinTextNeedsNoSubMesh) {
    auto& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Title", {600, 100}).gameObject().AddComponent<Label>();
    // Accented letters have to come from the label's own font, otherwise a sub-mesh would appear.
    label.SetText("Déjà vu, naïve café");
    EXPECT_TRUE(label.SubMeshes().empty());
    EXPECT_EQ(label.transform().ChildCount(), 0);
}

TEST_F(UiTest, OnlyTextsWithCharactersTheFontLacksReachForTheFallbackFace) {
    const FontPtr regular = Fonts::Regular();
    // Cyrillic, accented Latin and a newline must not ask for a fallback; one kana or Hangul
    // character is enough to do so.
    const struct {
        std::u32string text;
        bool needs;
    } cases[] = {{U"", false},
                 {U"Déjà vu, naïve café", false},
                 {U"Привет, Grüße\n", false},
                 {U"Level 3 クリア", true},
                 {U"사랑", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(!Fonts::FallbacksFor(*regular, c.text).empty(), c.needs);
    }
    auto& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Title", {600, 100}).gameObject().AddComponent<Label>();
    label.SetText("Hello");
    // Slots are positions in the font chain. The Japanese text below draws nothing from the first
    // font and still reports 2, so the value reaches up to the last slot in use rather than
    // counting the fonts that draw.
    EXPECT_EQ(label.Layout().slotsUsed, 1u);
    label.SetText("こんにちは");
    ASSERT_EQ(label.SubMeshes().size(), 1u);
    EXPECT_EQ(label.Layout().slotsUsed, 2u) << "the second font of the chain draws it";
}

TEST_F(UiTest, GlyphQuadsAreAlignedInsideTheRectangle) {
    auto& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Score", {600, 200}).gameObject().AddComponent<Label>();
    // Set before the table is built, because the expected positions are computed from the
    // preferred size at this font size.
    label.fontSize = 50;
    label.SetText("Score");
    const struct {
        TextAnchor anchor;
        float expectedLeft;   // of the text's advance box, local
        float expectedTopGap; // from the rectangle's top to the first line's ascent
    } cases[] = {{TextAnchor::UpperLeft, -300, 0},
                 {TextAnchor::MiddleCenter, -label.PreferredWidth() / 2, (200 - label.PreferredHeight()) / 2},
                 {TextAnchor::LowerRight, 300 - label.PreferredWidth(), 200 - label.PreferredHeight()}};
    for (const auto& c : cases) {
        // Only the alignment changes between rounds; the text stays, and PopulateMesh has to pick
        // up the new anchor by itself.
        label.alignment = c.anchor;
        UiMesh mesh;
        label.PopulateMesh(mesh);
        ASSERT_EQ(mesh.vertices.size(), 5u * 4u);
        const UiRect b = mesh.Bounds();
        // Ink lies within the advance box (a few units of side bearing) and below the ascent line.
        EXPECT_NEAR(b.x, c.expectedLeft, 6.0f) << static_cast<int>(c.anchor);
        EXPECT_LE(b.x + b.width, c.expectedLeft + label.PreferredWidth() + 1.0f);
        // The rectangle is 200 high around its centre, so its top is at y = 100. With a preferred
        // height of 60, MiddleCenter would leave a gap of 70 and put the ascent at y = 30.
        const float ascentLine = 100 - c.expectedTopGap;
        EXPECT_LE(b.y + b.height, ascentLine + 0.5f);
        // The ink may end below the ascent, but by less than half the font size, here 25 units.
        EXPECT_GT(b.y + b.height, ascentLine - 0.5f * 50);
    }
}

TEST_F(UiTest, LayoutIsCachedUntilTheTextChanges) {
    auto& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Coins", {300, 80}).gameObject().AddComponent<Label>();
    label.SetText("120");
    const TextLayoutResult* first = &label.Layout();
    const auto glyphsBefore = first->glyphs.size();
    Step(3);
    EXPECT_EQ(&label.Layout(), first);
    // One more digit must give exactly one more glyph, which fails if the layout of "120" is still
    // in use.
    label.SetText("1200");
    EXPECT_EQ(label.Layout().glyphs.size(), glyphsBefore + 1);
}

TEST_F(UiTest, AtlasGrowsAndBumpsItsVersion) {
    auto& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Big", {1000, 1000}).gameObject().AddComponent<Label>();
    label.fontSize = 200;
    // Height and version are read before the long text is set, so that the growth it causes can be
    // measured. The pointer is kept, so the later checks look at the same texture object.
    const auto atlas = label.ResolvedFont()->Atlas();
    const int heightBefore = atlas->Height();
    const auto versionBefore = atlas->Version();
    std::string text;
    for (char c = 'A'; c <= 'Z'; ++c) {
        text += c;
    }
    label.SetText(text + "abcdefghijklmnopqrstuvwxyz0123456789");
    UiDrawList list;
    Ui::BuildDrawList(list);
    // Coordinates are fractions of the atlas height: a row at 512 is 0.5 in an atlas 1024 high but
    // 0.25 once it is 2048. That is why growth must show in the version.
    EXPECT_GT(atlas->Height(), heightBefore);
    EXPECT_GT(atlas->Version(), versionBefore);
    // Every texture coordinate stays inside the grown atlas.
    for (const auto& v : list.vertices) {
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

// Texts at ever new sizes (a counter that grows, a resized window) fill even the largest atlas;
// it then starts over with what the frame shows, and no glyph goes blank.
TEST_F(UiTest, AFullAtlasStartsOverWithTheGlyphsOnScreen) {
    auto& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Big", {1000, 1000}).gameObject().AddComponent<Label>();
    label.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const FontPtr font = label.ResolvedFont();
    // Moves on when the atlas starts over, which is how the loop below notices it.
    const std::uint64_t generation = font->Generation();
    int maxHeight = 0;
    // Each size needs its own 62 glyphs, so going down one unit at a time keeps adding to the
    // atlas. The lower bound ends the loop if it never starts over, and the assertion after it
    // then reports that.
    for (int size = 256; size > 150 && font->Generation() == generation; --size) {
        label.fontSize = static_cast<float>(size);
        UiDrawList list;
        Ui::BuildDrawList(list);
        // The atlas is fetched again each round instead of being held, and the peak is recorded
        // because the height drops when the atlas starts over.
        maxHeight = std::max(maxHeight, font->Atlas()->Height());
        // 62 characters at six indices each; a glyph dropped for lack of room would make the count
        // smaller.
        ASSERT_EQ(list.indices.size(), 62u * 6) << "a glyph went blank at " << size << " px";
    }
    ASSERT_GT(font->Generation(), generation) << "the atlas never filled";
    EXPECT_EQ(maxHeight, 8192);
    EXPECT_LT(font->Atlas()->Height(), 8192);
    EXPECT_FALSE(LoggedErrorContaining("full"));

    // Every quad of the frame that started over samples a glyph of the new atlas.
    UiDrawList list;
    // The label still has the size at which the loop stopped, so this draws the same glyphs as the
    // frame that started over.
    Ui::BuildDrawList(list);
    const Texture& atlas = *font->Atlas();
    // Quads take four vertices each, and the first and third are opposite corners, which together
    // give the glyph's area in the atlas.
    for (std::size_t q = 0; q < list.vertices.size(); q += 4) {
        const Vector2 lo = list.vertices[q].uv;
        const Vector2 hi = list.vertices[q + 2].uv;
        float coverage = 0.0f;
        // Texture coordinates are scaled back to texels, and the alpha inside the quad is summed.
        // A quad that still pointed at its old place could hit an empty area and add up to almost
        // nothing.
        for (int y = static_cast<int>(lo.y * atlas.Height()); y < static_cast<int>(hi.y * atlas.Height()); ++y) {
            for (int x = static_cast<int>(lo.x * atlas.Width()); x < static_cast<int>(hi.x * atlas.Width()); ++x) {
                coverage += atlas.GetPixel(x, y).a;
            }
        }
        EXPECT_GT(coverage, 10.0f) << "quad " << q / 4 << " samples an empty part of the atlas";
    }
}

TEST_F(UiTest, WorldLabelMakesQuadsInLocalSpace) {
    Fonts::SetLanguage(SystemLanguage::Japanese);
    auto& go = World::CreateGameObject("Display");
    // An offset from the origin, so vertices made in world space by mistake would fail the
    // centring check.
    go.transform().SetPosition({1, 2, 3});
    auto& label = go.AddComponent<WorldLabel>();
    label.fontSize = 0.5f;
    label.SetText("1234");
    ASSERT_EQ(label.Batches().size(), 1u);
    const auto& batch = label.Batches()[0];
    EXPECT_EQ(batch.vertices.size(), 16u);
    // Centred on the local origin, in world units.
    float lo = 1e9f;
    float hi = -1e9f;
    for (const auto& v : batch.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    EXPECT_NEAR((lo + hi) / 2, 0.0f, 0.05f);
    // The ink is slightly narrower than the advance width in Size, hence the tolerance.
    EXPECT_NEAR(hi - lo, label.Size().x, 0.1f);
    EXPECT_LT(hi - lo, 2.0f);

    // None of these characters is in the primary font, so a single batch remains and it uses the
    // fallback's atlas.
    label.SetText("暗証番号");
    std::vector<WorldLabelDraw> draws;
    WorldLabel::CollectDraws(draws);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].batches->size(), 1u);
    EXPECT_EQ((*draws[0].batches)[0].texture, Fonts::Fallbacks()[0]->Atlas());
    // The matrix is indexed by column first: column 3 is the translation, and its x is the 1 set
    // on the object.
    EXPECT_NEAR(draws[0].localToWorld[3][0], 1.0f, 1e-5f);
}

TEST_F(UiTest, MissingFontNamesItsPackage) {
    // The path does not exist, so Load must throw, and the message has to contain the package
    // passed as the last argument. Reaching FAIL means that it returned normally.
    try {
        (void)Font::Load("/usr/share/fonts/truetype/noto/NoSuchFont.ttf", 0, "fonts-noto-core");
        FAIL() << "expected an error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-noto-core"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace Engine::Testing
