/*
 * Holds the fixed table of skin looks and finds one by name. Each row starts from the stock boy or
 * girl, replaces colours and styles, and is paired with an accessory and its colour. The table is
 * built on the first lookup and kept for the life of the process, so LookOf can hand out
 * references instead of copies. The model, the shop icon and the gauge picture all draw on the
 * same row, so an edit here changes all of them.
 */
#include "SkinLooks.h"

#include "engine/resources/ContentError.h"

#include <array>
#include <string>

namespace Velmora::Content::Models {

using Engine::Color;

namespace {

using Extra = SkinLook::Extra;

// `name` is the key LookOf compares. It only points at its text, so it must be a string literal or
// something else that outlives the table.
struct Entry {
    const char* name;
    SkinLook look;
};

// Starts from the stock boy, so whatever is not assigned here, such as `skirt` and `accent`, keeps
// the stock value. The colours are all plain unsigned numbers: two swapped arguments still compile
// and only show up as a wrongly coloured skin.
CharacterLook BoyLook(const char* name, unsigned hair, HairStyle style, unsigned top, TopStyle cut,
                      unsigned detail, unsigned bottom, unsigned shoes, unsigned eyes) {
    CharacterLook look = Looks::Boy();
    look.name = name;
    look.hair = Color::Hex(hair);
    look.hairStyle = style;
    look.top = Color::Hex(top);
    look.topStyle = cut;
    look.detail = Color::Hex(detail);
    look.bottom = Color::Hex(bottom);
    look.shoes = Color::Hex(shoes);
    look.eyes = Color::Hex(eyes);
    return look;
}

// Like BoyLook but from the stock girl, and it also sets `skirt` and `accent`. Mind the order:
// after `bottom` come the skirt flag, shoes, accent and eyes. For girl_03 that reads 0x7FB7E8
// bottom, true, 0x6F86C8 shoes, 0xFF6F8E accent, Violet eyes.
CharacterLook GirlLook(const char* name, unsigned hair, HairStyle style, unsigned top, TopStyle cut,
                       unsigned detail, unsigned bottom, bool skirt, unsigned shoes, unsigned accent,
                       unsigned eyes) {
    CharacterLook look = Looks::Girl();
    look.name = name;
    look.hair = Color::Hex(hair);
    look.hairStyle = style;
    look.top = Color::Hex(top);
    look.topStyle = cut;
    look.detail = Color::Hex(detail);
    look.bottom = Color::Hex(bottom);
    look.skirt = skirt;
    look.shoes = Color::Hex(shoes);
    look.accent = Color::Hex(accent);
    look.eyes = Color::Hex(eyes);
    return look;
}

// The colour can be left out for Extra::None, where BuildExtra returns before reading it.
SkinLook With(CharacterLook character, Extra extra, unsigned extraColor = 0xFFFFFF) {
    return SkinLook{std::move(character), extra, Color::Hex(extraColor)};
}

// Eye colours.
constexpr unsigned Violet = 0x3A2E4A;
constexpr unsigned Brown = 0x5A3A2E;
constexpr unsigned Blue = 0x34508C;
constexpr unsigned Green = 0x2F6B50;

// The size must match the number of rows, now seven boys and nine girls. Too many rows fail to
// compile, but too few leave entries with a null name, which LookOf must not compare. When adding
// a skin, raise the 16 in the return type, the static and the returned array together.
const std::array<Entry, 16>& Table() {
    static const std::array<Entry, 16> table = [] {
        // The first boy and first girl are the stock looks with only the name replaced, so a
        // change to Looks::Boy or Looks::Girl shows in them in full and in the other rows wherever
        // a field is not overridden.
        CharacterLook boy = Looks::Boy();
        boy.name = "boy_01";
        CharacterLook girl = Looks::Girl();
        girl.name = "girl_01";
        using H = HairStyle;
        using T = TopStyle;
        // Each name is written twice, as the key and inside the character, and the two should
        // agree: the key finds the row, while the character's name goes into the accessory's
        // material name.
        return std::array<Entry, 16>{{
            {"boy_01", With(boy, Extra::None)},
            {"boy_02", With(BoyLook("boy_02", 0xE89A5C, H::Spiky, 0x9FE0C4, T::Hoodie, 0xFFFFFF, 0xE8CFA6,
                                    0x6F86C8, Green),
                            Extra::Headphones, 0xFF8FB1)},
            {"boy_03", With(BoyLook("boy_03", 0x3C3F6B, H::Swept, 0x8B9BE0, T::Jacket, 0xFFFFFF, 0x4C4F7A,
                                    0xB07C5C, Blue),
                            Extra::Glasses, 0x4A3B5C)},
            {"boy_04", With(BoyLook("boy_04", 0x8A5A44, H::Short, 0xFFF1A8, T::Stripes, 0xFF9E9E, 0x7FB7E8,
                                    0xFFFFFF, Brown),
                            Extra::Cap, 0xFF7F8F)},
            {"boy_05", With(BoyLook("boy_05", 0xF3D27A, H::Curly, 0xC9B3F2, T::Hoodie, 0xFFF3F7, 0x8E7CC3,
                                    0xFFFFFF, Blue),
                            Extra::Glasses, 0x6F86C8)},
            {"boy_06", With(BoyLook("boy_06", 0xBCCFEA, H::Swept, 0x5A5275, T::Jacket, 0xFF8FB1, 0x5A5275,
                                    0xFFFFFF, Violet),
                            Extra::Crown, 0xFFD36B)},
            {"boy_07", With(BoyLook("boy_07", 0xF29EB8, H::Spiky, 0xFFFFFF, T::Stripes, 0x6F86C8, 0x6F86C8,
                                    0xE77FA2, Brown),
                            Extra::Flower, 0xFFF1A8)},
            {"girl_01", With(girl, Extra::None)},
            {"girl_02", With(GirlLook("girl_02", 0x9A6A4F, H::Long, 0xFFF1A8, T::Plain, 0xFFFFFF, 0x9FE0C4,
                                      true, 0xFFFFFF, 0xFFFFFF, Brown),
                             Extra::Flower, 0xFF8FB1)},
            {"girl_03", With(GirlLook("girl_03", 0x4A3F66, H::Ponytail, 0xFFFFFF, T::Stripes, 0x7FB7E8,
                                      0x7FB7E8, true, 0x6F86C8, 0xFF6F8E, Violet),
                             Extra::Ribbon, 0xFF6F8E)},
            {"girl_04", With(GirlLook("girl_04", 0x7FD6CF, H::Twintails, 0xFFC2D6, T::Hoodie, 0xFFFFFF,
                                      0xB7A3EE, false, 0xFFFFFF, 0xFFF1A8, Blue),
                             Extra::Headphones, 0xFFFFFF)},
            {"girl_05", With(GirlLook("girl_05", 0x7A5C9E, H::Bob, 0xFFF1A8, T::Plain, 0xFFFFFF, 0x9CCBFF,
                                      false, 0xFFFFFF, 0xFFFFFF, Violet),
                             Extra::Glasses, 0xE77FA2)},
            {"girl_06", With(GirlLook("girl_06", 0xF6D98A, H::Long, 0xD9C8F7, T::Plain, 0xFFFFFF, 0xB7A3EE,
                                      true, 0xB7A3EE, 0xFFF1A8, Blue),
                             Extra::Crown, 0xFFD36B)},
            {"girl_07", With(GirlLook("girl_07", 0xF0A35E, H::Ponytail, 0x9FE0C4, T::Jacket, 0xFFFFFF,
                                      0xFFE3A6, true, 0xFF8FB1, 0xFF8FB1, Green),
                             Extra::Cap, 0xFF8FB1)},
            {"girl_08", With(GirlLook("girl_08", 0xA9B8F0, H::Twintails, 0xFFFFFF, T::Stripes, 0xFF9DB5,
                                      0xFF9DB5, true, 0xFFFFFF, 0xFFFFFF, Violet),
                             Extra::Beanie, 0xFFB38A)},
            {"girl_09", With(GirlLook("girl_09", 0xD9675F, H::Curly, 0xFF8FB1, T::Plain, 0xFFFFFF, 0xFFF3F7,
                                      true, 0xFF8FB1, 0xFFFFFF, Green),
                             Extra::Ribbon, 0xFFFFFF)},
        }};
    }();
    return table;
}

} // namespace

// The reference points into the static table and stays valid, so callers may keep it.
const SkinLook& LookOf(std::string_view skinName) {
    // A plain scan, exact and case-sensitive: "girl_05" is found at the twelfth row, "Girl_05"
    // runs past the last and throws. Sixteen short compares need no index.
    for (const Entry& entry : Table()) {
        if (skinName == entry.name) {
            return entry.look;
        }
    }
    // The error names the skin data file because that is where the unmatched name is expected to
    // come from. RegisterSkinPictures looks up every skin as it registers them, so a skin listed
    // without a row here stops start-up instead of failing when its picture is first shown.
    throw Engine::ContentError("data/SkinMasterPack.json", 0,
                               "no look for skin \"" + std::string(skinName) + "\"");
}

} // namespace Velmora::Content::Models
