/*
 * Checks the built-in procedural sprites pixel by pixel and the rules by which Sprites finds a
 * picture for a name. The pixel tests fetch sprites and inspect their alpha and colour at chosen
 * points. The lookup tests compare pointers to see whether a picture was generated anew, taken
 * from the cache or replaced by a registration. Registrations and cached pictures are shared
 * static state, so their order matters within a test.
 */
#include "engine/render/sprites/Sprites.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/render/sprites/ProceduralSprites.h"
#include "engine/resources/ContentError.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Engine {
namespace {

using SpritesTest = Testing::EngineTest;

// Pixels take four bytes each, row by row, with alpha last: in a picture 64 wide, (2, 1) is at 4 *
// (64 + 2) + 3 = 267. The coordinates are not checked, so callers must stay inside the texture.
int AlphaAt(const Sprite& s, int x, int y) {
    return static_cast<int>(
        s.texture->Pixels()[4 * (static_cast<std::size_t>(y) * s.texture->Width() + x) + 3]);
}

struct ShapeCase {
    const char* name;
    int width;
    int height;
    int centreAlpha; // -1: not checked
    Vector4 border;
};

TEST_F(SpritesTest, DefaultsHaveTheirSizeCentreAndClearCorners) {
    const ShapeCase cases[] = {
        {"RoundedRect", 64, 64, 255, {24, 24, 24, 24}},
        {"Circle", 128, 128, 255, {}},
        {"Ring", 128, 128, 0, {}},
        {"SoftParticle", 64, 64, 250, {}},
        {"Heart", 128, 128, 255, {}},
        {"Star", 128, 128, 255, {}},
        {"Coin", 128, 128, 255, {}},
        {"GaugeFrame", 96, 48, 0, {24, 24, 24, 24}},
        {"GaugeFill", 96, 48, 255, {24, 24, 24, 24}},
        {"Lock", 128, 128, 255, {}},
        {"IconGear", 128, 128, 0, {}},
        {"IconPlay", 128, 128, 255, {}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SpritePtr s = Sprites::Get(c.name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->texture->Width(), c.width);
        EXPECT_EQ(s->texture->Height(), c.height);
        EXPECT_EQ(s->Size(), Vector2(c.width, c.height));
        EXPECT_EQ(s->border, c.border);
        if (c.centreAlpha >= 0) {
            // With an even size this pixel's centre lies half a pixel past the true middle on both
            // axes, so a soft shape need not show its peak value here.
            EXPECT_NEAR(AlphaAt(*s, c.width / 2, c.height / 2), c.centreAlpha, 5);
        }
        for (const auto& [x, y] :
             {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}}) {
            EXPECT_EQ(AlphaAt(*s, x, y), 0) << "corner " << x << "," << y;
        }
    }
}

TEST_F(SpritesTest, EveryDefaultIsDrawnAntiAliasedAndTintableOnesAreWhite) {
    // A default drawn in its own colours has to be listed here, or the whiteness check at the end
    // of the loop fails for it.
    const std::set<std::string> coloured{"Coin", "GiftBox"};
    for (const std::string& name : ProceduralSprites::Names()) {
        SCOPED_TRACE(name);
        const SpritePtr s = Sprites::Get(name);
        const auto& px = s->texture->Pixels();
        int opaque = 0;
        int partial = 0;
        bool allWhite = true;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            const int a = px[i + 3];
            opaque += a == 255 ? 1 : 0;
            partial += (a > 0 && a < 255) ? 1 : 0;
            // Fully transparent pixels count as well. If their hidden colour were not white,
            // texture filtering could bleed it into the edges of a tinted sprite.
            allWhite = allWhite && px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255;
        }
        EXPECT_GT(opaque + partial, static_cast<int>(px.size() / 4) / 20) << "the picture is nearly empty";
        EXPECT_GT(partial, 0) << "edges are anti-aliased";
        EXPECT_EQ(allWhite, coloured.count(name) == 0);
    }
}

TEST_F(SpritesTest, PicturesAreUpright) {
    // Rows are stored bottom-up: the heart's tip is near row 0, the arrow points to +x.
    const SpritePtr heart = Sprites::Get("Heart");
    // The tip and the notch share column 64: it is filled near the bottom, but near the top it
    // runs between the two lobes. (30, 100) lies inside the left lobe.
    EXPECT_EQ(AlphaAt(*heart, 64, 14), 255);
    EXPECT_EQ(AlphaAt(*heart, 64, 124), 0);
    EXPECT_EQ(AlphaAt(*heart, 30, 100), 255);
    const SpritePtr arrow = Sprites::Get("Arrow");
    EXPECT_EQ(AlphaAt(*arrow, 110, 64), 255);
    EXPECT_EQ(AlphaAt(*arrow, 72, 90), 255) << "the head's wide end is on the left of its tip";
    EXPECT_EQ(AlphaAt(*arrow, 116, 100), 0);
}

TEST_F(SpritesTest, SoftParticleFadesOutwards) {
    const SpritePtr s = Sprites::Get("SoftParticle");
    // One above the largest alpha, so the first sample passes. Each later one, four pixels further
    // out, must be strictly lower.
    int previous = 256;
    for (int x = 32; x < 64; x += 4) {
        const int a = AlphaAt(*s, x, 32);
        EXPECT_LT(a, previous);
        previous = a;
    }
    EXPECT_EQ(AlphaAt(*s, 63, 32), 0);
}

TEST_F(SpritesTest, GetCachesAndRegisteredNamesWin) {
    const SpritePtr heart = Sprites::Get("Heart");
    EXPECT_EQ(Sprites::Get("Heart"), heart);
    EXPECT_EQ(Sprites::Get("IconRoom"), Sprites::Get("IconHome"));

    auto custom = Sprite::Make("Badge", std::make_shared<Texture>(4, 4, Color::Red));
    Sprites::Register("Badge", custom);
    // Heart has been generated and cached by now, so this checks that a registration takes
    // precedence even over a cached picture.
    Sprites::Register("Heart", custom);
    EXPECT_EQ(Sprites::Get("Badge"), custom);
    EXPECT_EQ(Sprites::Get("Heart"), custom);
    EXPECT_TRUE(Sprites::Has("Badge"));

    FrameLoop::ResetAll(); // content registrations go; the generated picture stays cached
    EXPECT_FALSE(Sprites::Has("Badge"));
    EXPECT_EQ(Sprites::Get("Heart"), heart);
}

TEST_F(SpritesTest, DeferredPicturesAreDrawnOnceOnFirstUse) {
    int draws = 0;
    auto custom = Sprite::Make("Portrait", std::make_shared<Texture>(4, 4, Color::Red));
    Sprites::RegisterDeferred("Portrait", [&draws, custom] {
        ++draws;
        return custom;
    });
    EXPECT_TRUE(Sprites::Has("Portrait"));
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(Sprites::Get("Portrait"), custom);
    EXPECT_EQ(Sprites::Get("Portrait"), custom);
    EXPECT_EQ(draws, 1);

    // Registering does not run the function, so an empty result comes to light as an error on the
    // first Get.
    Sprites::RegisterDeferred("Blank", [] { return SpritePtr{}; });
    EXPECT_THROW((void)Sprites::Get("Blank"), ContentError);
}

TEST_F(SpritesTest, UnknownNameThrowsNamingIt) {
    try {
        (void)Sprites::Get("NoSuchSprite");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchSprite"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Sprites::Has("NoSuchSprite"));
}

TEST_F(SpritesTest, CustomSizesScaleTheDesign) {
    const SpritePtr big = ProceduralSprites::RoundedRect(200, 80, 30, "Wide");
    EXPECT_EQ(big->Size(), Vector2(200, 80));
    EXPECT_EQ(big->border, Vector4(30, 30, 30, 30));
    // The corners take 30 pixels at either end, so x = 100 is on the straight part. Its outermost
    // row must be fully opaque, without a softened edge.
    EXPECT_EQ(AlphaAt(*big, 100, 0), 255) << "straight edges reach the border for clean stretching";
    EXPECT_EQ(AlphaAt(*big, 0, 0), 0);
    const SpritePtr small = ProceduralSprites::Star(32);
    EXPECT_EQ(small->Size(), Vector2(32, 32));
    EXPECT_GT(AlphaAt(*small, 16, 15), 200);
    // small still holds its sprite, so that address cannot have been reused and a different
    // pointer proves a second sprite.
    EXPECT_NE(ProceduralSprites::Star(32), small) << "the generators themselves do not cache";
}

} // namespace
} // namespace Engine
