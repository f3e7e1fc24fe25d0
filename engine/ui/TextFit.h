#pragma once
// TextFit: whether every text the interface draws this frame can be read whole.
//
//   for (const TextFitFault& f : TextFit::Check({.minTextSize = 24}))
//       std::cerr << f.Describe() << "\n";
//
// Measured on what is drawn, with the real font metrics and glyph bitmaps (headless too): the
// ink of a label is the box around its glyph quads, fallback fonts included. A visible label
// (alpha at least MinAlpha, not hidden under a later, mostly opaque graphic that covers all of its
// ink, not wholly clipped away by a mask) is at fault when
//   - "box": its ink leaves its own rectangle;
//   - "screen": its ink leaves the screen or the safe area, or reaches into the ads banner's
//     strip while its root canvas keeps clear of the banner (Canvas::keepClearOfBanner);
//   - "overlap": its ink meets another visible label's ink, or an image (an icon, a button, a
//     panel) that is neither its ancestor nor its own child and does not hold all of its ink: one drawn over
//     the text (alpha at least MinAlpha), or one under it, above its backdrop (the topmost graphic
//     under the text that holds all of it: its card, a dialog's dimmed backdrop) and solid enough
//     to fight it (alpha at least MinSolidAlpha; faint decorations behind a text are fine); or
//     its own solid panel above the backdrop (an ancestor image), which it partly leaves;
//   - "size": it is drawn below `minTextSize` canvas units (after shrinking to fit).
// Distances are screen pixels; overlaps and overflows up to `tolerance` are not faults (glyph
// bitmaps are rounded to pixels). A TextFitWaiver on the label lifts the rules it names.

#include <string>
#include <vector>

namespace Engine {

struct TextFitSettings {
    float tolerance = 2.0f;   // screen pixels
    float minTextSize = 0.0f; // canvas units; 0: no minimum
};

struct TextFitFault {
    std::string rule;   // "box", "screen", "overlap" or "size"
    std::string path;   // the label's object path
    std::string text;   // the label's text
    std::string detail; // what is wrong, with the distance
    float pixels = 0;   // how far it is out (or overlaps), in screen pixels; the size for "size"

    // `"Canvas/SkipButton/Label" ("ÜBERSPRINGEN"): box: 34 px out of its box at the right`
    [[nodiscard]] std::string Describe() const;
};

class TextFit {
public:
    static constexpr float MinAlpha = 0.1f;
    static constexpr float MinSolidAlpha = 0.6f;

    // Runs the interface pass and checks every label drawn this frame.
    [[nodiscard]] static std::vector<TextFitFault> Check(const TextFitSettings& settings = {});
};

} // namespace Engine
