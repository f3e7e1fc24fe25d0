/*
 * Turns a string into glyph quads: the text is decoded, fitted to the rectangle, laid out, and
 * written to a mesh textured with a font atlas. A text version counter and stored copies of the
 * inputs tell each cached step (fallback check, fit, layout) when it is stale, so the const
 * getters can compute on demand. Fonts are addressed by slot: 0 is the label's own font, and
 * higher slots are fallbacks, each drawn by a child object that calls back into the owner for its
 * quads. PrepareForDraw matches those children to the text and requests the glyph bitmaps, and is
 * meant to run before the meshes are filled.
 */
#include "Label.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Label::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    codepoints_ = DecodeUtf8(text_);
    // The caches compare this number instead of the text, so any new code that changes codepoints_
    // must bump it too.
    ++textVersion_;
    SyncSubMeshes();
}

FontPtr Label::ResolvedFont() const {
    return font ? font : Fonts::Regular();
}

const std::vector<FontPtr>& Label::Fallbacks() const {
    // Static because the function returns a reference, which must outlive the call when no
    // fallback is needed.
    static const std::vector<FontPtr> none;
    const FontPtr primary = ResolvedFont();
    if (fallbackTextVersion_ != textVersion_ || fallbackPrimary_ != primary.get()) {
        fallbackTextVersion_ = textVersion_;
        fallbackPrimary_ = primary.get();
        needsFallback_ = !Fonts::FallbacksFor(*primary, codepoints_).empty();
    }
    // The chain itself is asked for each time: it follows the language.
    return needsFallback_ ? Fonts::Fallbacks(Fonts::IsBold(*primary)) : none;
}

TextLayoutSettings Label::SettingsAt(float size, bool wrapped, float width) const {
    TextLayoutSettings s;
    s.fonts.reserve(3);
    // The position in this list is the font slot stored in each glyph. The primary font must stay
    // first, because slot 0 is what the label draws itself.
    s.fonts.push_back(ResolvedFont());
    for (const auto& f : Fallbacks()) {
        s.fonts.push_back(f);
    }
    s.fontSize = size;
    s.lineSpacing = lineSpacing;
    s.wrap = wrapped;
    // Zero when unwrapped keeps the rectangle's width out of the cache key, so resizing does not
    // by itself invalidate an unwrapped layout.
    s.maxWidth = wrapped ? width : 0.0f;
    return s;
}

TextLayoutSettings Label::Settings(bool wrapped) const {
    // A label shrunk onto one line is laid out unwrapped, so rounding never breaks it again.
    return SettingsAt(FittedFontSize(), wrapped && fitted_.wrapped, rectTransform().Rect().width);
}

void Label::Fit() const {
    const UiRect rect = rectTransform().Rect();
    const FontPtr primary = ResolvedFont();
    const std::size_t fallbacks = Fallbacks().size();
    FitEntry& f = fitted_;
    if (f.textVersion == textVersion_ && f.fontSize == fontSize && f.minFontSize == minFontSize &&
        f.lineSpacing == lineSpacing && f.width == rect.width && f.height == rect.height && f.wrap == wrap &&
        f.font == primary.get() && f.fallbacks == fallbacks) {
        return;
    }
    // The result starts as "drawn as authored" (size = fontSize, wrapped = wrap), so the early
    // returns below leave a valid answer that is already stored under its key.
    f = FitEntry{.textVersion = textVersion_,
                 .fontSize = fontSize,
                 .minFontSize = minFontSize,
                 .lineSpacing = lineSpacing,
                 .width = rect.width,
                 .height = rect.height,
                 .wrap = wrap,
                 .font = primary.get(),
                 .fallbacks = fallbacks,
                 .size = fontSize,
                 .wrapped = wrap};
    if (minFontSize <= 0.0f || minFontSize >= fontSize || codepoints_.empty() || rect.width <= 0.0f) {
        return;
    }
    // Half a unit of slack: glyph advances are rounded to pixels.
    const auto fits = [&](float size, bool wrapped) {
        // Measures through SettingsAt, not Settings: Settings asks for the fitted size and would
        // call back into Fit.
        const TextLayoutResult r = LayoutText(codepoints_, SettingsAt(size, wrapped, rect.width));
        return r.width <= rect.width + 0.5f && r.height <= rect.height + 0.5f;
    };
    if (fits(fontSize, wrap)) {
        return;
    }
    // One line: the width scales with the size, so start from the proportional guess and step
    // down until it fits.
    const TextLayoutResult full = LayoutText(codepoints_, SettingsAt(fontSize, false, 0));
    // A text 400 wide and 50 high at size 40, in a 300 by 60 rectangle, gives min(0.75, 1.2) * 40
    // = 30. The max with 1 avoids dividing by zero, and the clamp below stops a ratio above 1 from
    // enlarging the text.
    float size = std::floor(fontSize * std::min(rect.width / std::max(full.width, 1.0f),
                                                rect.height / std::max(full.height, 1.0f)));
    size = std::clamp(size, minFontSize, fontSize);
    while (size > minFontSize && !fits(size, false)) {
        size = std::max(minFontSize, size - 1.0f);
    }
    // Without wrapping there is nothing further to try, so the minimum size is accepted even if
    // the text still overflows.
    if (fits(size, false) || !wrap) {
        f.size = size;
        f.wrapped = false;
        return;
    }
    // Wrapped: the largest size whose lines fit the height, else the minimum.
    for (size = fontSize - 1.0f; size > minFontSize && !fits(size, true); size -= 1.0f) {
    }
    // The steps of 1 can pass a fractional minimum: from 40 with a minimum of 20.5 the loop can
    // end at 20, which is raised back to 20.5.
    f.size = std::max(size, minFontSize);
    f.wrapped = true;
}

float Label::FittedFontSize() const {
    Fit();
    return fitted_.size;
}

const TextLayoutResult& Label::Cached(bool wrapped) const {
    // Two entries, so that asking for the unwrapped preferred width does not evict the wrapped
    // layout used for drawing. The index follows the request: entry 1 holds a one-line layout when
    // fitting chose one line.
    CacheEntry& entry = cache_[wrapped ? 1 : 0];
    TextLayoutSettings key = Settings(wrapped);
    if (entry.textVersion != textVersion_ || !(entry.key == key)) {
        entry.result = LayoutText(codepoints_, key);
        entry.key = std::move(key);
        entry.textVersion = textVersion_;
    }
    return entry.result;
}

const TextLayoutResult& Label::Layout() const {
    return Cached(wrap);
}

float Label::PreferredWidth() const {
    return Cached(false).width;
}

float Label::PreferredHeight() const {
    return Layout().height;
}

std::vector<LabelSubMesh*> Label::SubMeshes() const {
    std::vector<LabelSubMesh*> out;
    for (const auto& ref : subMeshes_) {
        if (auto* sub = ref.Get(); sub != nullptr && !sub->gameObject().IsDestroying()) {
            out.push_back(sub);
        }
    }
    return out;
}

void Label::SyncSubMeshes() {
    // A label on its way out must not create new children.
    if (IsDestroying() || gameObject().IsDestroying()) {
        return;
    }
    const auto& fallbacks = Fallbacks();
    std::vector<FontPtr> fonts{ResolvedFont()};
    fonts.insert(fonts.end(), fallbacks.begin(), fallbacks.end());
    // Recorded before any early return, so PrepareForDraw does not repeat the sync until the text
    // or the fonts change again.
    syncedTextVersion_ = textVersion_;
    syncedFonts_ = fonts;
    std::vector<FontPtr> needed;
    for (char32_t c : codepoints_) {
        const int slot = FontSlotFor(c, fonts);
        // Slot 0 is drawn by the label itself and needs no child. The other fonts are collected
        // once each, in order of first use in the text.
        if (slot > 0 &&
            std::find(needed.begin(), needed.end(), fonts[static_cast<std::size_t>(slot)]) == needed.end()) {
            needed.push_back(fonts[static_cast<std::size_t>(slot)]);
        }
    }
    // The count is compared as well because a child may have been destroyed from elsewhere while
    // the font list stayed the same.
    if (needed == subMeshFonts_ && SubMeshes().size() == needed.size()) {
        for (const auto& ref : subMeshes_) {
            if (auto* sub = ref.Get()) {
                // The same fonts can sit at other positions when the fallback chain changes order,
                // so slots are refreshed even if no child is added or removed.
                const auto it = std::find(fonts.begin(), fonts.end(), sub->font_);
                sub->slot_ = static_cast<int>(it - fonts.begin());
            }
        }
        return;
    }
    // Keep the sub-meshes whose font is still needed, destroy the others, add the missing.
    std::vector<Ref<LabelSubMesh>> kept;
    for (const auto& ref : subMeshes_) {
        LabelSubMesh* sub = ref.Get();
        if (sub == nullptr || sub->gameObject().IsDestroying()) {
            continue;
        }
        if (std::find(needed.begin(), needed.end(), sub->font_) != needed.end()) {
            kept.push_back(ref);
        } else {
            World::Destroy(sub->gameObject());
        }
    }
    for (const FontPtr& f : needed) {
        const bool have =
            std::any_of(kept.begin(), kept.end(), [&](const Ref<LabelSubMesh>& r) { return r->font_ == f; });
        if (have) {
            continue;
        }
        GameObject& go = World::CreateGameObject("SubMesh [" + f->Name() + "]", &transform());
        go.SetLayer(gameObject().Layer());
        auto& rt = go.AddComponent<RectTransform>();
        // AppendGlyphs writes positions in the label's local space, so the child has to share the
        // label's rectangle and pivot or its glyphs would be shifted.
        rt.Stretch();
        rt.pivot = rectTransform().pivot;
        auto& sub = go.AddComponent<LabelSubMesh>();
        sub.owner_ = *this;
        sub.font_ = f;
        kept.emplace_back(sub);
    }
    // Slots are assigned to kept and new children alike, since a kept one may still carry its
    // position in the previous font list.
    for (const auto& ref : kept) {
        const auto it = std::find(fonts.begin(), fonts.end(), ref->font_);
        ref->slot_ = static_cast<int>(it - fonts.begin());
    }
    subMeshes_ = std::move(kept);
    subMeshFonts_ = std::move(needed);
}

void Label::OnEnable() {
    Graphic::OnEnable();
    SyncSubMeshes();
}

void Label::PrepareForDraw(float canvasScale) {
    // The font or the language (and with it the fallback font) may have changed since the text
    // was set.
    const auto& fallbacks = Fallbacks();
    // syncedFonts_ holds the primary font followed by the fallbacks. The empty test comes first
    // because the comparison starts at begin() + 1.
    const bool fontsChanged =
        syncedFonts_.empty() || syncedFonts_[0] != ResolvedFont() ||
        !std::equal(fallbacks.begin(), fallbacks.end(), syncedFonts_.begin() + 1, syncedFonts_.end());
    if (fontsChanged || syncedTextVersion_ != textVersion_) {
        SyncSubMeshes();
    }
    // Bitmaps are requested at screen resolution: a fitted size of 40 on a canvas scaled by 1.5
    // asks for 60 pixels.
    pixelSize_ = std::clamp(static_cast<int>(std::lround(FittedFontSize() * canvasScale)), 4, 256);
    const auto& layout = Layout();
    const auto& fonts = cache_[wrap ? 1 : 0].key.fonts;
    // Requests the glyphs of every slot, including those the children draw. AppendGlyphs reads the
    // atlas size before its own Glyph calls, so the bitmaps should be in place by then.
    for (const auto& g : layout.glyphs) {
        (void)fonts[static_cast<std::size_t>(g.fontSlot)]->Glyph(g.codepoint, pixelSize_);
    }
    for (auto* sub : SubMeshes()) {
        sub->rectTransform().pivot = rectTransform().pivot;
    }
}

TexturePtr Label::MainTexture() const {
    return ResolvedFont()->Atlas();
}

void Label::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    AppendGlyphs(mesh, 0, color);
}

void Label::AppendGlyphs(UiMesh& mesh, int slot, const Color& vertexColor) const {
    // Layout() has to run before the key is read: it refreshes the cache entry whose font list
    // matches the slots in these glyphs.
    const TextLayoutResult& layout = Layout();
    const auto& fonts = cache_[wrap ? 1 : 0].key.fonts;
    if (static_cast<std::size_t>(slot) >= fonts.size() || (layout.slotsUsed & (1u << slot)) == 0) {
        return;
    }
    Font& f = *fonts[static_cast<std::size_t>(slot)];
    const UiRect r = rectTransform().Rect();
    // The fraction shares out the free height from the top. With r.y = -50, a height of 100, a
    // text height of 40 and a fraction of 0.5, the block's top is at 50 - 30 = 20 and its bottom
    // at -20.
    const float blockTop = r.y + r.height - (r.height - layout.height) * AnchorFraction(alignment, 1);
    const float firstBaseline = blockTop - layout.ascent;
    const float hAlign = AnchorFraction(alignment, 0);
    // pixelSize_ is 0 until the first PrepareForDraw; until then the bitmaps are taken at canvas
    // scale 1.
    const int pixelSize =
        pixelSize_ > 0 ? pixelSize_ : std::clamp(static_cast<int>(std::lround(FittedFontSize())), 4, 256);
    const float drawSize = FittedFontSize();
    const auto& atlas = f.Atlas();
    const auto aw = static_cast<float>(atlas->Width());
    const auto ah = static_cast<float>(atlas->Height());
    for (const auto& g : layout.glyphs) {
        if (g.fontSlot != slot) {
            continue;
        }
        const GlyphBitmap& b = f.Glyph(g.codepoint, pixelSize);
        if (b.width == 0) {
            continue;
        }
        // Converts bitmap pixels to canvas units, using the size the bitmap really has. At draw
        // size 40 and 60 pixels, k is 2/3 and a bitmap 30 pixels wide covers 20 units.
        const float k = drawSize / static_cast<float>(b.pixelSize);
        // Each line is aligned by its own width, so centred lines of different lengths start at
        // different x.
        const float lineX = r.x + (r.width - layout.lineWidths[static_cast<std::size_t>(g.line)]) * hAlign;
        const float x0 = lineX + g.x + b.left * k;
        const float y1 = firstBaseline + g.baseline + b.top * k;
        const float x1 = x0 + static_cast<float>(b.width) * k;
        // y grows upwards here: y1 is the glyph's top edge, and atlasY is mapped to the bottom
        // edge y0.
        const float y0 = y1 - static_cast<float>(b.height) * k;
        const float u0 = static_cast<float>(b.atlasX) / aw;
        const float v0 = static_cast<float>(b.atlasY) / ah;
        const float u1 = static_cast<float>(b.atlasX + b.width) / aw;
        const float v1 = static_cast<float>(b.atlasY + b.height) / ah;
        mesh.AddQuad({{x0, y0}, {u0, v0}, vertexColor}, {{x0, y1}, {u0, v1}, vertexColor},
                     {{x1, y1}, {u1, v1}, vertexColor}, {{x1, y0}, {u1, v0}, vertexColor});
    }
}

void LabelSubMesh::PopulateMesh(UiMesh& mesh) const {
    // Cleared first, so a sub-mesh whose owner is gone draws nothing. Otherwise its own colour
    // multiplies the label's, which lets it be tinted or faded separately.
    mesh.Clear();
    if (const Label* owner = owner_.Get()) {
        owner->AppendGlyphs(mesh, slot_, owner->color * color);
    }
}

void LabelSubMesh::PrepareForDraw(float canvasScale) {
    // An active label's own call already covers every slot, so the call is forwarded only when the
    // owner is inactive or disabled. It may run SyncSubMeshes, which can destroy this object, so
    // nothing here is used after it.
    if (Label* owner = owner_.Get(); owner != nullptr && !owner->IsActiveAndEnabled()) {
        owner->PrepareForDraw(canvasScale);
    }
}

} // namespace Engine
