/*
 * Loads fonts through SDL_ttf, measures and rasterises their glyphs, chooses fallback fonts for
 * the language and decodes UTF-8. Each Font draws glyphs on demand into its own atlas texture and
 * remembers where they went. When an atlas runs full, Glyph only sets a flag; ClearFullAtlases
 * later empties the flagged atlases, after which glyphs have to be requested again. Fonts sits on
 * top with the shared regular and bold faces and a fallback chain per CJK face and weight.
 */
#include "Font.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/time/FrameLoop.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {
// Metrics are read at this size and scaled; large enough that integer rounding is negligible.
constexpr int MetricsSize = 64;
// The atlas starts square and grows in height alone, doubling from 512 to 8192 in four steps, so
// its width stays 512.
constexpr int AtlasStartSize = 512;
constexpr int AtlasMaxSize = 8192;
// An empty pixel between neighbours, so that filtered sampling at one glyph's edge does not pick
// up the next.
constexpr int GlyphPadding = 1;

void EnsureTtf() {
    static bool initialised = false;
    if (!initialised) {
        if (TTF_Init() != 0) {
            throw std::runtime_error(std::string("Text engine failed to start: ") + TTF_GetError());
        }
        initialised = true;
    }
}

// Weak pointers, so the cache shares a font without keeping it alive; an expired entry is loaded
// afresh.
std::map<std::pair<std::string, int>, std::weak_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    return cache;
}

// The size fills the upper 32 bits and the code point the lower, so equal characters at different
// sizes never collide.
std::uint64_t GlyphKey(char32_t c, int pixelSize) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(c);
}
} // namespace

struct Font::Impl {
    std::string path;
    int face = 0;
    TTF_Font* metrics = nullptr;
    std::map<int, TTF_Font*> sized;

    ~Impl() {
        for (auto& [size, f] : sized) {
            // The metrics font is also listed in sized, under MetricsSize; skipping it here keeps
            // it from being closed twice.
            if (f != metrics) {
                TTF_CloseFont(f);
            }
        }
        if (metrics != nullptr) {
            TTF_CloseFont(metrics);
        }
    }
};

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex, const std::string& package) {
    // A reference into the map. If loading throws, the entry stays empty and the next call tries
    // again; it is filled only once the font is complete.
    auto& cached = Cache()[{path, faceIndex}];
    if (auto font = cached.lock()) {
        return font;
    }
    if (!std::filesystem::exists(path)) {
        throw ContentError(path, 0,
                           "font file not found" +
                               (package.empty() ? std::string() : "; install the Debian package " + package));
    }
    EnsureTtf();
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    font->impl_->path = path;
    font->impl_->face = faceIndex;
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), MetricsSize, faceIndex);
    if (f == nullptr) {
        throw ContentError(path, 0,
                           "cannot open font face " + std::to_string(faceIndex) + ": " + TTF_GetError());
    }
    font->impl_->metrics = f;
    // Shared with SizedFont, so drawing at 64 pixels does not open the file a second time.
    font->impl_->sized[MetricsSize] = f;
    const char* family = TTF_FontFaceFamilyName(f);
    const char* style = TTF_FontFaceStyleName(f);
    font->name_ =
        std::string(family != nullptr ? family : "font") + (style != nullptr ? std::string(" ") + style : "");
    // Metrics are kept per pixel of font size: an ascent of 68 at size 64 is stored as 1.0625 and
    // gives 34 at size 32.
    const float unit = 1.0f / static_cast<float>(MetricsSize);
    font->ascent_ = static_cast<float>(TTF_FontAscent(f)) * unit;
    font->descent_ = static_cast<float>(TTF_FontDescent(f)) * unit;
    font->lineHeight_ = static_cast<float>(TTF_FontLineSkip(f)) * unit;
    font->atlas_ = std::make_shared<Texture>(AtlasStartSize, AtlasStartSize, Color::Clear);
    font->atlas_->name = "Glyphs " + font->name_;
    cached = font;
    return font;
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t c) const {
    auto it = has_.find(c);
    if (it == has_.end()) {
        it = has_.emplace(c, TTF_GlyphIsProvided32(impl_->metrics, static_cast<Uint32>(c)) != 0).first;
    }
    return it->second;
}

float Font::Advance(char32_t c) const {
    auto it = advance_.find(c);
    if (it == advance_.end()) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // If the call fails the zeros above stand, and an advance of 0 is cached for the
        // character.
        TTF_GlyphMetrics32(impl_->metrics, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance);
        it = advance_.emplace(c, static_cast<float>(advance) / static_cast<float>(MetricsSize)).first;
    }
    return it->second;
}

float Font::Kerning(char32_t previous, char32_t c) const {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(impl_->metrics, static_cast<Uint32>(previous),
                                                             static_cast<Uint32>(c))) /
           static_cast<float>(MetricsSize);
}

// Opens each size once and keeps it open until the font is destroyed. Throws when the file can no
// longer be opened.
void* Font::SizedFont(int pixelSize) {
    auto it = impl_->sized.find(pixelSize);
    if (it != impl_->sized.end()) {
        return it->second;
    }
    TTF_Font* f = TTF_OpenFontIndex(impl_->path.c_str(), pixelSize, impl_->face);
    if (f == nullptr) {
        throw std::runtime_error("cannot open " + impl_->path + " at " + std::to_string(pixelSize) + " px");
    }
    impl_->sized[pixelSize] = f;
    return f;
}

// Packs glyphs in rows, called shelves, and takes the first one that is tall enough and has room.
// On a shelf of height 32 filled up to x = 100, a 20 x 30 glyph lands at 100 and the next one
// starts at 121.
bool Font::Pack(int w, int h, int& x, int& y) {
    const int width = atlas_->Width();
    for (auto& shelf : shelves_) {
        if (h <= shelf.height && shelf.x + w <= width) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w + GlyphPadding;
            return true;
        }
    }
    // Growing adds height only, so a glyph wider than the atlas can never fit.
    if (w > width) {
        return false;
    }
    while (nextShelfY_ + h > atlas_->Height()) {
        if (atlas_->Height() >= AtlasMaxSize) {
            return false;
        }
        // Keeps the bottom-left part, so packed glyphs keep their pixel rectangles.
        atlas_->Resize(width, atlas_->Height() * 2);
    }
    // The first glyph fixes the shelf's height for good; taller ones must open another shelf. The
    // third value is the next free x, already past this glyph.
    shelves_.push_back({nextShelfY_, h, w + GlyphPadding});
    x = 0;
    y = nextShelfY_;
    nextShelfY_ += h + GlyphPadding;
    return true;
}

// Glyph records, shelves and pixels must go together, since a record left behind would point at
// erased pixels. References returned by Glyph are invalid afterwards, and the new generation_
// marks that earlier rectangles no longer hold.
void Font::ClearAtlas() {
    glyphs_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    atlas_->Resize(AtlasStartSize, AtlasStartSize);
    std::fill(atlas_->MutablePixels().begin(), atlas_->MutablePixels().end(), std::uint8_t{0});
    atlas_->MarkChanged();
    ++generation_;
}

bool Font::ClearFullAtlases() {
    bool any = false;
    for (auto& [key, weak] : Cache()) {
        if (const auto font = weak.lock()) {
            // Copied before full_ is reset, so that cleared_ tells Glyph whether the latest call
            // emptied this atlas. A font that did not fill up since then goes back to false.
            font->cleared_ = font->full_;
            if (font->full_) {
                font->full_ = false;
                font->ClearAtlas();
                any = true;
            }
        }
    }
    return any;
}

const GlyphBitmap& Font::Glyph(char32_t c, int pixelSize) {
    // Clamped before the key is made, so requests for 300 and 256 share one entry. The returned
    // pixelSize is the size really drawn, which may differ from the one asked for.
    pixelSize = std::clamp(pixelSize, 4, 256);
    const std::uint64_t key = GlyphKey(c, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    GlyphBitmap g;
    g.pixelSize = pixelSize;
    auto* f = static_cast<TTF_Font*>(SizedFont(pixelSize));
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    // A fixed format puts alpha in the top byte of each 32-bit pixel, which alphaAt relies on.
    SDL_Surface* s =
        rendered != nullptr ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered != nullptr) {
        SDL_FreeSurface(rendered);
    }
    if (s != nullptr) {
        SDL_LockSurface(s);
        // The surface starts at the pen (or at the glyph's left edge when that lies left of
        // the pen) and its row `ascent` is the baseline; crop to the covered pixels.
        int lx = s->w, rx = -1, ty = s->h, by = -1;
        const auto alphaAt = [s](int x, int y) {
            // The pitch is in bytes and may include padding, so the row is found through a byte
            // pointer before the cast.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
            return static_cast<std::uint8_t>(row[x] >> 24);
        };
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                if (alphaAt(x, y) != 0) {
                    lx = std::min(lx, x);
                    rx = std::max(rx, x);
                    ty = std::min(ty, y);
                    by = std::max(by, y);
                }
            }
        }
        // A glyph without covered pixels, such as a space, leaves rx at -1 and takes no room in
        // the atlas.
        if (rx >= lx && by >= ty) {
            // Both bounds are inclusive: columns 3 to 12 make a width of 10.
            const int w = rx - lx + 1;
            const int h = by - ty + 1;
            int ax = 0, ay = 0;
            if (Pack(w, h, ax, ay)) {
                auto& pixels = atlas_->MutablePixels();
                const int atlasWidth = atlas_->Width();
                for (int y = 0; y < h; ++y) {
                    // Surface rows run top-down, atlas rows bottom-up.
                    const int dst = ay + (h - 1 - y);
                    for (int x = 0; x < w; ++x) {
                        const std::size_t i = (static_cast<std::size_t>(dst) * atlasWidth + ax + x) * 4;
                        // Colour is white throughout and the shape lies in alpha alone, so the
                        // text can be tinted when drawn.
                        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
                        pixels[i + 3] = alphaAt(lx + x, ty + y);
                    }
                }
                atlas_->MarkChanged();
                g.atlasX = ax;
                g.atlasY = ay;
                g.width = w;
                g.height = h;
                // Offset from the pen to the cropped edge. With minx = 3 the surface starts at the
                // pen and lx = 3 gives 3; with minx = -2 it starts two pixels to the left, so lx =
                // 0 gives -2.
                g.left = static_cast<float>(std::min(0, minx) + lx);
                // Height of the top edge above the baseline: an ascent of 50 with the first
                // covered row at 14 gives 36.
                g.top = static_cast<float>(TTF_FontAscent(f) - ty);
            } else {
                // The atlas is not emptied here, because glyphs returned earlier may still be in
                // use for the current text.
                full_ = true;
                // Freshly emptied and full again: the texts on screen need more than it holds.
                if (cleared_) {
                    Log::Error("Glyph atlas of " + name_ + " is full; glyph dropped");
                }
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    // Blank, failed and dropped glyphs are cached as well, with no size, so they are not rendered
    // again on each request. A dropped one gets another chance once ClearAtlas has emptied the
    // map.
    return glyphs_.emplace(key, g).first->second;
}

// ---------------------------------------------------------------------------------------------

namespace {
struct FontsState {
    std::optional<SystemLanguage> language;
    std::map<std::pair<int, bool>, std::vector<FontPtr>> fallbacks; // by CJK face and boldness
    bool reportedMissingCjk = false;
    // The system language parsed from its code, kept while the code stays the same.
    std::string systemCode;
    SystemLanguage systemLanguage = SystemLanguage::Unknown;
    bool systemParsed = false;
};
FontsState& F() {
    static FontsState state;
    return state;
}
} // namespace

FontPtr Fonts::Regular() {
    // Held for the rest of the program. If Load throws, the static stays uninitialised and the
    // next call tries again.
    static FontPtr font = Font::Load(Font::NotoSansRegularPath, 0, "fonts-noto-core");
    return font;
}

FontPtr Fonts::Bold() {
    static FontPtr font = Font::Load(Font::NotoSansBoldPath, 0, "fonts-noto-core");
    return font;
}

// The result is a face index in the Noto CJK collection. Its faces draw many shared Han characters
// in regional forms, so the language decides; others, Japanese included, use face 0.
int Fonts::CjkFaceFor(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Korean:
        return 1;
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::Chinese:
        return 2;
    case SystemLanguage::ChineseTraditional:
        return 3;
    default:
        return 0;
    }
}

SystemLanguage Fonts::Language() {
    FontsState& f = F();
    if (f.language) {
        return *f.language;
    }
    std::string code = Application::LanguageCode();
    // The language is parsed again only when the system's code changes; systemParsed forces the
    // first parse whatever the code is.
    if (!f.systemParsed || code != f.systemCode) {
        f.systemLanguage = Application::SystemLanguage();
        f.systemCode = std::move(code);
        f.systemParsed = true;
    }
    return f.systemLanguage;
}

void Fonts::SetLanguage(std::optional<SystemLanguage> language) {
    // The static's initialiser runs once, so repeated calls register a single reset.
    static const bool registered = [] {
        FrameLoop::RegisterReset([] { Fonts::Reset(); });
        return true;
    }();
    (void)registered;
    F().language = language;
}

const std::vector<FontPtr>& Fonts::Fallbacks(bool bold) {
    const int face = CjkFaceFor(Language());
    auto it = F().fallbacks.find({face, bold});
    if (it != F().fallbacks.end()) {
        return it->second;
    }
    std::vector<FontPtr> chain;
    try {
        chain.push_back(
            Font::Load(bold ? Font::NotoSansCjkBoldPath : Font::NotoSansCjkPath, face, "fonts-noto-cjk"));
    } catch (const std::exception& e) {
        // A failed load still stores an empty chain below, so the file is not tried again for this
        // face and weight; the flag limits the log to one message across all of them.
        if (!F().reportedMissingCjk) {
            F().reportedMissingCjk = true;
            Log::Error(std::string("No fallback font for Japanese, Chinese and Korean text: ") + e.what());
        }
    }
    return F().fallbacks.emplace(std::pair{face, bold}, std::move(chain)).first->second;
}

bool Fonts::IsBold(const Font& font) {
    return font.Name().find("Bold") != std::string::npos;
}

// Returns the fallback chain as soon as one character is missing from the primary font. Control
// characters such as line breaks are passed over, so text the primary covers does not cause the
// CJK font to be loaded.
const std::vector<FontPtr>& Fonts::FallbacksFor(const Font& primary, const std::u32string& text) {
    static const std::vector<FontPtr> none;
    for (char32_t c : text) {
        if (c >= U' ' && !primary.HasGlyph(c)) {
            return Fallbacks(IsBold(primary));
        }
    }
    return none;
}

void Fonts::Reset() {
    // Drops only the override; loaded fonts and fallback chains stay.
    F().language.reset();
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    // Each step reads at least one byte and writes one code point, so the byte count is an upper
    // bound.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or an invalid lead byte becomes one replacement character.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= n) {
            out.push_back(0xFFFD); // truncated sequence at the end
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends
            // as 0x20AC, the euro sign.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips the lead byte alone, so the byte that broke the sequence is read again: C3 41
            // 42 gives a replacement character, then A and B.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace Engine
