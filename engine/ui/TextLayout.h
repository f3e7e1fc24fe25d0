#pragma once
// TextLayout: breaks a string into lines and places its glyphs, with font fallback.
//
// Glyphs the primary font lacks come from the first fallback font that has them (slot 1, 2, ...
// in `fonts`); slot 0 is the primary font. Positions are in layout units (the font size is
// the em size): x from the start of the line, baselines going down from 0 for the first line.
// Alignment inside a rectangle is applied by the caller from the line widths, so a layout can
// be reused while the rectangle moves. Breaks happen at spaces and around CJK characters; a
// word longer than the width is broken between characters; '\n' always breaks. Wrapped lines
// are balanced: the narrowest width that keeps the line count is used, so the last line is not
// left with a lone word under full ones.

#include "engine/ui/Font.h"

#include <string>
#include <vector>

namespace Engine {

struct TextLayoutSettings {
    std::vector<FontPtr> fonts; // [0] primary, then fallbacks
    float fontSize = 40.0f;
    bool wrap = false;
    float maxWidth = 0.0f; // used when wrap is set
    float lineSpacing = 1.0f;

    friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

struct LayoutGlyph {
    char32_t codepoint = 0;
    int fontSlot = 0;
    float x = 0;        // pen position
    float baseline = 0; // 0 for the first line, negative below
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LayoutGlyph> glyphs; // spaces and line breaks are not included
    std::vector<float> lineWidths;
    float width = 0;  // widest line
    float height = 0; // from the first line's ascent to the last line's descent
    float ascent = 0; // of the primary font at this size
    // Bit k set: slot k supplied at least one glyph.
    unsigned slotsUsed = 0;
};

[[nodiscard]] TextLayoutResult LayoutText(const std::u32string& text, const TextLayoutSettings& settings);

// Slot of the font that draws `c`: the first that has it, else 0 (the primary's missing-glyph box).
[[nodiscard]] int FontSlotFor(char32_t c, const std::vector<FontPtr>& fonts);

} // namespace Engine
