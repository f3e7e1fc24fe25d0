#include "TextLayout.h"

#include <algorithm>

namespace Engine {
namespace {
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
// Closing fullwidth punctuation and small kana never start a line; they may hang past the
// width instead.
bool NeverStartsLine(char32_t c) {
    switch (c) {
    case U'、':
    case U'。':
    case U'，':
    case U'．':
    case U'！':
    case U'？':
    case U'）':
    case U'」':
    case U'』':
    case U'】':
    case U'〕':
    case U'ー':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'っ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U'ッ':
    case U'・':
    case U'：':
    case U'；':
        return true;
    default:
        return false;
    }
}
} // namespace

int FontSlotFor(char32_t c, const std::vector<FontPtr>& fonts) {
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] && fonts[i]->HasGlyph(c)) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

namespace {

// Fills each line as far as the width allows. `forcedBreaks` counts the breaks made inside a
// word (or a run without break opportunities) because it alone was wider than the width.
TextLayoutResult LayoutGreedy(const std::u32string& text, const TextLayoutSettings& settings,
                              int& forcedBreaks) {
    forcedBreaks = 0;
    TextLayoutResult result;
    if (settings.fonts.empty() || !settings.fonts[0]) {
        return result;
    }
    const Font& primary = *settings.fonts[0];
    const float size = settings.fontSize;
    const float lineStep = primary.LineHeight() * size * settings.lineSpacing;
    result.ascent = primary.Ascent() * size;

    struct Item {
        char32_t c;
        int slot;
        float x;
        float advance;
    };
    std::vector<Item> line;
    float pen = 0;
    int lineIndex = 0;
    // Index in `line` where the line may break (the item there starts the next line).
    std::size_t breakAt = 0;
    char32_t previous = 0;

    const auto finishLine = [&](std::size_t count) {
        float width = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Item& it = line[i];
            if (!IsSpace(it.c)) {
                width = std::max(width, it.x + it.advance);
                result.glyphs.push_back(
                    {it.c, it.slot, it.x, -lineStep * static_cast<float>(lineIndex), lineIndex});
                result.slotsUsed |= 1u << it.slot;
            }
        }
        result.lineWidths.push_back(width);
        result.width = std::max(result.width, width);
        ++lineIndex;
        // The rest starts the next line, without its leading spaces.
        std::size_t first = count;
        while (first < line.size() && IsSpace(line[first].c)) {
            ++first;
        }
        std::vector<Item> rest(line.begin() + static_cast<std::ptrdiff_t>(first), line.end());
        const float shift = rest.empty() ? 0.0f : rest.front().x;
        for (auto& it : rest) {
            it.x -= shift;
        }
        line = std::move(rest);
        pen = line.empty() ? 0.0f : line.back().x + line.back().advance;
        breakAt = 0;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (!NeverStartsLine(line[i].c) &&
                (IsSpace(line[i - 1].c) || BreaksAnywhere(line[i - 1].c) || BreaksAnywhere(line[i].c))) {
                breakAt = i;
            }
        }
    };

    for (char32_t c : text) {
        if (c == U'\r') {
            continue;
        }
        if (c == U'\n') {
            finishLine(line.size());
            previous = 0;
            continue;
        }
        const int slot = FontSlotFor(c, settings.fonts);
        const Font& font = *settings.fonts[static_cast<std::size_t>(slot)];
        float x = pen;
        if (previous != 0 && slot == 0 && FontSlotFor(previous, settings.fonts) == 0) {
            x += primary.Kerning(previous, c) * size;
        }
        const float advance = font.Advance(c) * size;
        if (settings.wrap && !IsSpace(c) && !NeverStartsLine(c) && !line.empty() &&
            x + advance > settings.maxWidth + 1e-3f) {
            const std::size_t cut = breakAt > 0 ? breakAt : line.size();
            forcedBreaks += breakAt > 0 ? 0 : 1;
            finishLine(cut);
            x = pen;
        }
        if (BreaksAnywhere(c) && !NeverStartsLine(c) && !line.empty()) {
            breakAt = line.size();
        }
        line.push_back({c, slot, x, advance});
        pen = x + advance;
        if (IsSpace(c) || BreaksAnywhere(c)) {
            breakAt = line.size();
        }
        // A break just before closing punctuation would start a line with it: move back.
        if (NeverStartsLine(c) && breakAt == line.size() - 1) {
            breakAt = 0;
            for (std::size_t i = line.size() - 1; i-- > 1;) {
                if (!NeverStartsLine(line[i].c) &&
                    (IsSpace(line[i - 1].c) || BreaksAnywhere(line[i - 1].c) || BreaksAnywhere(line[i].c))) {
                    breakAt = i;
                    break;
                }
            }
        }
        previous = c;
    }
    if (!line.empty() || lineIndex > 0) {
        finishLine(line.size());
    }
    const int lines = static_cast<int>(result.lineWidths.size());
    if (lines > 0) {
        result.height =
            (primary.Ascent() - primary.Descent()) * size + lineStep * static_cast<float>(lines - 1);
    }
    return result;
}

} // namespace

TextLayoutResult LayoutText(const std::u32string& text, const TextLayoutSettings& settings) {
    int forced = 0;
    TextLayoutResult best = LayoutGreedy(text, settings, forced);
    const std::size_t lines = best.lineWidths.size();
    if (!settings.wrap || lines < 2 || best.width <= 0.0f) {
        return best;
    }
    // Wrapped lines are balanced: the narrowest width that keeps the same number of lines (and
    // breaks no more words) is used, so a text never ends on a lone word or character under a
    // full line. Line count and height stay those of the greedy layout, so fitting is unchanged.
    float total = 0;
    for (const float w : best.lineWidths) {
        total += w;
    }
    float lo = total / static_cast<float>(lines);
    float hi = best.width;
    TextLayoutSettings narrower = settings;
    for (int step = 0; step < 12 && hi - lo > 0.5f; ++step) {
        narrower.maxWidth = (lo + hi) * 0.5f;
        int forcedHere = 0;
        TextLayoutResult candidate = LayoutGreedy(text, narrower, forcedHere);
        if (candidate.lineWidths.size() == lines && forcedHere <= forced) {
            hi = std::min(narrower.maxWidth, candidate.width);
            best = std::move(candidate);
        } else {
            lo = narrower.maxWidth;
        }
    }
    return best;
}

} // namespace Engine
