#pragma once
// Fonts: real font metrics and glyph atlases (FreeType through SDL2_ttf; works headless).
//
//   FontPtr font = Fonts::Regular();                 // Noto Sans
//   float w = font->Advance(U'A') * 40;              // advance at a 40-unit font size
//   const GlyphBitmap& g = font->Glyph(U'A', 48);    // rasterised at 48 px into font->Atlas()
//
// Metrics are per unit of font size (the em size): multiply by the size. Glyph bitmaps are
// white with coverage in alpha, packed into one atlas texture per font that grows (doubling)
// when full; growing keeps the pixel rectangles of earlier glyphs, so texture coordinates must
// be computed from the atlas size at draw time, after every glyph of the frame was requested.
// An atlas at its largest that still cannot take a glyph is emptied by ClearFullAtlases
// between two requesting passes of a frame (Ui::BuildDrawList), so only the glyphs on screen
// are kept; Generation() tells caches of glyph rectangles that they went stale.
//
// Fonts are opened from system paths and cached for the life of the process (they do not
// depend on the world). A missing file throws ContentError naming the Debian package that
// provides it.

#include "engine/platform/SystemLanguage.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

struct GlyphBitmap {
    // Pixel rectangle in the atlas (y from the bottom); zero size for blank glyphs (spaces).
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
    // Position of the bitmap's top-left corner relative to the pen on the baseline, in pixels
    // (top is above the baseline).
    float left = 0;
    float top = 0;
    int pixelSize = 0;
};

class Font {
public:
    static constexpr const char* NotoSansRegularPath = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    static constexpr const char* NotoSansBoldPath = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    static constexpr const char* NotoSansCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* NotoSansCjkBoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

    // Opens (or returns the cached) face `faceIndex` of a font file. `package` names the Debian
    // package to install when the file is missing.
    [[nodiscard]] static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0,
                                                    const std::string& package = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Family and style, e.g. "Noto Sans CJK JP Regular".
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] bool HasGlyph(char32_t codepoint) const;
    // Per unit of font size.
    [[nodiscard]] float Advance(char32_t codepoint) const;
    [[nodiscard]] float Kerning(char32_t previous, char32_t codepoint) const;
    [[nodiscard]] float Ascent() const { return ascent_; }
    [[nodiscard]] float Descent() const { return descent_; } // negative: below the baseline
    [[nodiscard]] float LineHeight() const { return lineHeight_; }

    // Rasterises on first request at that pixel size (clamped to 4..256).
    // The reference lasts until the next ClearFullAtlases.
    const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize);
    [[nodiscard]] const TexturePtr& Atlas() const { return atlas_; }
    // Grows by one each time the atlas is emptied.
    [[nodiscard]] std::uint64_t Generation() const { return generation_; }

    // Empties the atlas of every loaded font that had no room for a glyph since the last call
    // (the glyph was left blank): glyphs are rasterised again as they are next requested. True
    // when one was emptied, so the caller requests the frame's glyphs again.
    static bool ClearFullAtlases();

private:
    struct Impl;
    Font() = default;
    void* SizedFont(int pixelSize);
    bool Pack(int w, int h, int& x, int& y);
    void ClearAtlas();

    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascent_ = 0;
    float descent_ = 0;
    float lineHeight_ = 0;
    TexturePtr atlas_;
    mutable std::unordered_map<char32_t, bool> has_;
    mutable std::unordered_map<char32_t, float> advance_;
    std::unordered_map<std::uint64_t, GlyphBitmap> glyphs_;
    // Shelf packing: rows from the bottom of the atlas.
    struct Shelf {
        int y;
        int height;
        int x;
    };
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::uint64_t generation_ = 0;
    bool full_ = false;    // a glyph found no room since the last ClearFullAtlases
    bool cleared_ = false; // emptied by the last ClearFullAtlases
};

using FontPtr = std::shared_ptr<Font>;

// The game's fonts and the fallback chain for glyphs they lack.
class Fonts {
public:
    [[nodiscard]] static FontPtr Regular();
    [[nodiscard]] static FontPtr Bold();
    // Fonts tried, in order, for glyphs the primary font lacks: the CJK face of the language
    // (Japanese face for Japanese and any other language, Korean, simplified or traditional
    // Chinese), of the bold CJK file for `bold`. Empty (with one logged error naming the package)
    // when the file is missing.
    [[nodiscard]] static const std::vector<FontPtr>& Fallbacks(bool bold = false);
    // A bold face (its style name says so): its fallbacks are the bold CJK faces.
    [[nodiscard]] static bool IsBold(const Font& font);
    // The fallbacks a text needs with this primary font: Fallbacks(IsBold(primary)) when the
    // primary lacks one of its characters, else none. The CJK faces (19 MB each) are opened only
    // once a text needs them.
    [[nodiscard]] static const std::vector<FontPtr>& FallbacksFor(const Font& primary,
                                                                  const std::u32string& text);
    [[nodiscard]] static int CjkFaceFor(SystemLanguage language);
    // The language that picks the fallback face: the one set here, else the system language.
    [[nodiscard]] static SystemLanguage Language();
    static void SetLanguage(std::optional<SystemLanguage> language);

    // Forgets the language override (fonts stay open); FrameLoop::ResetAll calls it.
    static void Reset();
};

// Decodes UTF-8; malformed bytes become U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(const std::string& text);

} // namespace Engine
