#include "content/models/SkinPictures.h"

#include "tests/support/GameTest.h"

#include "engine/render/sprites/Sprites.h"
#include "game/room/SkinMaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Velmora;
using Content::Models::HairStyle;
using Content::Models::SkinLook;
using Engine::Color;

class SkinPicturesTest : public Testing::GameTest {};

struct PixelStats {
    int opaque = 0;                  // alpha above one half
    int transparent = 0;             // alpha zero
    std::set<std::uint32_t> colours; // of opaque pixels, quantised to 4 bits a channel
};

PixelStats StatsOf(const Engine::Sprite& sprite) {
    PixelStats stats;
    const auto& bytes = sprite.texture->Pixels();
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        if (bytes[i + 3] == 0) {
            ++stats.transparent;
        } else if (bytes[i + 3] > 127) {
            ++stats.opaque;
            stats.colours.insert(static_cast<std::uint32_t>(bytes[i] >> 4) << 8 |
                                 static_cast<std::uint32_t>(bytes[i + 1] >> 4) << 4 |
                                 static_cast<std::uint32_t>(bytes[i + 2] >> 4));
        }
    }
    return stats;
}

Color PixelAt(const Engine::Sprite& sprite, float u, float v) {
    return sprite.texture->GetPixel(static_cast<int>(u * static_cast<float>(sprite.texture->Width() - 1)),
                                    static_cast<int>(v * static_cast<float>(sprite.texture->Height() - 1)));
}

// Checks what the shop and the result screen rely on: a square picture of sensible size with a
// drawn subject that is not a flat blob (a face, hair and clothes in several colours).
void ExpectPortrait(const Engine::SpritePtr& sprite, const std::string& name) {
    ASSERT_NE(sprite, nullptr) << name;
    ASSERT_NE(sprite->texture, nullptr) << name;
    EXPECT_EQ(sprite->name, name);
    const int w = sprite->texture->Width();
    EXPECT_EQ(w, sprite->texture->Height()) << name;
    EXPECT_GE(w, 128) << name;
    EXPECT_LE(w, 512) << name;
    const PixelStats stats = StatsOf(*sprite);
    const int area = w * w;
    EXPECT_GT(stats.opaque, area / 3) << name << " is mostly empty";
    EXPECT_GT(stats.transparent, area / 20) << name << " has no transparent surround";
    EXPECT_GE(stats.colours.size(), 12u) << name << " is nearly one colour";
    // The corners lie outside both the badge and the sticker outline.
    EXPECT_EQ(PixelAt(*sprite, 0, 0).a, 0.0f) << name;
    EXPECT_EQ(PixelAt(*sprite, 1, 1).a, 0.0f) << name;
    // The middle of the face is opaque skin, whatever the accessory.
    EXPECT_EQ(PixelAt(*sprite, 0.5f, 0.45f).a, 1.0f) << name;
}

int DifferingPixels(const Engine::Sprite& a, const Engine::Sprite& b) {
    const auto& x = a.texture->Pixels();
    const auto& y = b.texture->Pixels();
    if (x.size() != y.size()) {
        return static_cast<int>(x.size() / 4);
    }
    int differing = 0;
    for (std::size_t i = 0; i < x.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(int{x[i + c]} - int{y[i + c]}) > 24) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// Looks covering every hair style, cut of top and accessory, so each drawing path runs.
std::vector<SkinLook> SampleLooks() {
    using Content::Models::TopStyle;
    const HairStyle styles[] = {HairStyle::Short, HairStyle::Buns,     HairStyle::Bob,
                                HairStyle::Spiky, HairStyle::Swept,    HairStyle::Curly,
                                HairStyle::Long,  HairStyle::Ponytail, HairStyle::Twintails};
    const SkinLook::Extra extras[] = {SkinLook::Extra::None,       SkinLook::Extra::Cap,
                                      SkinLook::Extra::Ribbon,     SkinLook::Extra::Glasses,
                                      SkinLook::Extra::Flower,     SkinLook::Extra::Crown,
                                      SkinLook::Extra::Headphones, SkinLook::Extra::Beanie};
    const TopStyle tops[] = {TopStyle::Plain, TopStyle::Hoodie, TopStyle::Jacket, TopStyle::Stripes};
    const Color topColours[] = {Color::Hex(0x9CCBFF), Color::Hex(0xFFB3C7), Color::Hex(0xB8E6C1),
                                Color::White};
    std::vector<SkinLook> looks;
    for (std::size_t i = 0; i < std::size(styles); ++i) {
        SkinLook look;
        look.character.hairStyle = styles[i];
        look.character.skirt = i % 2 == 1;
        look.character.lashes = i % 2 == 1;
        look.character.topStyle = tops[i % std::size(tops)];
        look.character.top = topColours[i % std::size(topColours)];
        look.character.detail = Color::Hex(0xFF9E9E);
        look.character.hair = i % 2 == 0 ? Color::Hex(0x5B3A29) : Color::Hex(0xF2C66D);
        look.extra = extras[i % std::size(extras)];
        look.extraColor = Color::Hex(0xE25B7A);
        looks.push_back(look);
    }
    return looks;
}

TEST_F(SkinPicturesTest, EveryHairStyleTopAndAccessoryDrawsAPortraitOfItsOwn) {
    std::vector<Engine::SpritePtr> icons;
    for (const SkinLook& look : SampleLooks()) {
        icons.push_back(Content::Models::DrawSkinIcon(look, "Icon" + std::to_string(icons.size())));
        ExpectPortrait(icons.back(), icons.back()->name);
        const auto gauge = Content::Models::DrawSkinGauge(look, "Gauge" + std::to_string(icons.size()));
        ExpectPortrait(gauge, gauge->name);
        // A gauge fills from the bottom: its lowest rows hold the bust, not empty space, and the
        // sky above the head is clear.
        EXPECT_EQ(PixelAt(*gauge, 0.5f, 0.08f).a, 1.0f) << gauge->name;
        EXPECT_EQ(PixelAt(*gauge, 0.5f, 0.995f).a, 0.0f) << gauge->name;
    }
    const int area = icons[0]->texture->Width() * icons[0]->texture->Height();
    for (std::size_t a = 0; a < icons.size(); ++a) {
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            EXPECT_GT(DifferingPixels(*icons[a], *icons[b]), area / 50)
                << icons[a]->name << " vs " << icons[b]->name;
        }
    }
}

TEST_F(SkinPicturesTest, EverySkinOfBothTablesHasItsIconAndGaugeRegistered) {
    Content::Models::RegisterSkinPictures();
    std::map<std::string, std::string> iconOf; // by skin
    for (const SkinMaster& master : SkinMasterPack::Instance().masters) {
        for (const SkinData& skin : master.skins) {
            iconOf[skin.name] = skin.icon;
            ASSERT_TRUE(Engine::Sprites::Has(skin.icon)) << skin.icon;
            ASSERT_TRUE(Engine::Sprites::Has(skin.gaugeFill)) << skin.gaugeFill;
            ExpectPortrait(Engine::Sprites::Get(skin.icon), skin.icon);
            ExpectPortrait(Engine::Sprites::Get(skin.gaugeFill), skin.gaugeFill);
        }
    }
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(iconOf.contains("boy_0" + std::to_string(i)));
    }
    for (int i = 1; i <= 9; ++i) {
        EXPECT_TRUE(iconOf.contains("girl_0" + std::to_string(i)));
    }

    const auto boy = Engine::Sprites::Get("SkinIcon_boy_01");
    const auto girl = Engine::Sprites::Get("SkinIcon_girl_01");
    const int area = boy->texture->Width() * boy->texture->Height();
    EXPECT_GT(DifferingPixels(*boy, *girl), area / 20);
    // Every skin is told apart from every other in the shop.
    for (auto a = iconOf.begin(); a != iconOf.end(); ++a) {
        for (auto b = std::next(a); b != iconOf.end(); ++b) {
            EXPECT_GT(DifferingPixels(*Engine::Sprites::Get(a->second), *Engine::Sprites::Get(b->second)),
                      area / 100)
                << a->first << " looks like " << b->first;
        }
    }

    // Idempotent, and again after the registry dropped content registrations.
    Content::Models::RegisterSkinPictures();
    EXPECT_EQ(Engine::Sprites::Get("SkinIcon_boy_01"), boy);
    Engine::Sprites::Reset();
    ASSERT_FALSE(Engine::Sprites::Has("SkinIcon_boy_01"));
    Content::Models::RegisterSkinPictures();
    EXPECT_EQ(Engine::Sprites::Get("SkinIcon_boy_01"), boy);
}

} // namespace
