/*
 * Turns each label's text into textured quads in the label's local space and keeps a registry of
 * the enabled labels. Layout caches the line breaking, and Batches caches the quads built from it,
 * each rebuilt only when its key changes. PrepareAll rasterises glyphs ahead of drawing, and
 * CollectDraws then hands out pointers to the cached quads, so atlases should be settled between
 * the two.
 */
#include "WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/FrameLoop.h"

#include <algorithm>

namespace Engine {
namespace {
struct Registry {
    std::vector<Ref<WorldLabel>> labels;
    bool resetRegistered = false;
};
Registry& R() {
    static Registry registry;
    return registry;
}
} // namespace

// The version number stands for the text in both cache keys. Returning early on equal text keeps
// the caches valid when a caller sets the same string each frame.
void WorldLabel::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    codepoints_ = DecodeUtf8(text_);
    ++textVersion_;
}

TextLayoutSettings WorldLabel::Settings() const {
    TextLayoutSettings s;
    // Slot 0 must be the primary font. The fallbacks depend on the characters in use, so a text
    // change can alter the font list too.
    s.fonts.push_back(font ? font : Fonts::Regular());
    for (const auto& f : Fonts::FallbacksFor(*s.fonts.front(), codepoints_)) {
        s.fonts.push_back(f);
    }
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.wrap = wrapWidth > 0;
    s.maxWidth = wrapWidth;
    return s;
}

// The settings are rebuilt on each call because the public fields can change without notice. The
// returned reference shows new contents after a later call that finds a change.
const TextLayoutResult& WorldLabel::Layout() const {
    TextLayoutSettings key = Settings();
    if (layoutVersion_ != textVersion_ || !(layoutKey_ == key)) {
        layout_ = LayoutText(codepoints_, key);
        layoutKey_ = std::move(key);
        layoutVersion_ = textVersion_;
    }
    return layout_;
}

Vector2 WorldLabel::Size() const {
    const auto& l = Layout();
    return {l.width, l.height};
}

const std::vector<WorldGlyphBatch>& WorldLabel::Batches() {
    const TextLayoutResult& layout = Layout();
    const auto& fonts = layoutKey_.fonts;
    // Rasterise first: a growing atlas changes the texture coordinates of everything in it.
    for (const auto& g : layout.glyphs) {
        (void)fonts[static_cast<std::size_t>(g.fontSlot)]->Glyph(g.codepoint, pixelsPerEm);
    }
    // Built after rasterising so that it records the atlas sizes the quads will be computed with.
    // A changed size or generation means old texture coordinates no longer fit.
    BatchKey key{textVersion_, layoutKey_, color, alignment, pixelsPerEm, {}, {}};
    for (const auto& f : fonts) {
        key.atlasSizes.emplace_back(f->Atlas()->Width(), f->Atlas()->Height());
        key.atlasGenerations.push_back(f->Generation());
    }
    if (key == batchKey_) {
        return batches_;
    }
    batches_.clear();
    // Places the block so that the anchor is the local origin. With height 40, ascent 30 and a
    // vertical fraction of 0.5, the top is at 20 and the first baseline at -10.
    const float top = layout.height * (1.0f - AnchorFraction(alignment, 1));
    const float firstBaseline = top - layout.ascent;
    const float hAlign = AnchorFraction(alignment, 0);
    // One batch per font used, since each has its own atlas texture.
    for (std::size_t slot = 0; slot < fonts.size(); ++slot) {
        if ((layout.slotsUsed & (1u << slot)) == 0) {
            continue;
        }
        Font& f = *fonts[slot];
        WorldGlyphBatch batch;
        batch.texture = f.Atlas();
        const auto aw = static_cast<float>(batch.texture->Width());
        const auto ah = static_cast<float>(batch.texture->Height());
        for (const auto& g : layout.glyphs) {
            if (static_cast<std::size_t>(g.fontSlot) != slot) {
                continue;
            }
            const GlyphBitmap& b = f.Glyph(g.codepoint, pixelsPerEm);
            if (b.width == 0) {
                continue;
            }
            // Converts bitmap pixels to layout units: font size 2 and a 64 pixel glyph give 1/32,
            // so a 32 pixel wide bitmap is 1 unit wide.
            const float k = fontSize / static_cast<float>(b.pixelSize);
            const float lineX = -layout.lineWidths[static_cast<std::size_t>(g.line)] * hAlign;
            const float x0 = lineX + g.x + b.left * k;
            const float y1 = firstBaseline + g.baseline + b.top * k;
            const float x1 = x0 + static_cast<float>(b.width) * k;
            const float y0 = y1 - static_cast<float>(b.height) * k;
            const float u0 = static_cast<float>(b.atlasX) / aw;
            const float v0 = static_cast<float>(b.atlasY) / ah;
            const float u1 = static_cast<float>(b.atlasX + b.width) / aw;
            const float v1 = static_cast<float>(b.atlasY + b.height) / ah;
            const auto base = static_cast<std::uint32_t>(batch.vertices.size());
            batch.vertices.push_back({{x0, y0}, {u0, v0}, color});
            batch.vertices.push_back({{x0, y1}, {u0, v1}, color});
            batch.vertices.push_back({{x1, y1}, {u1, v1}, color});
            batch.vertices.push_back({{x1, y0}, {u1, v0}, color});
            // Two triangles share the diagonal between corners 0 and 2. The second glyph has base
            // 4 and uses 4, 5, 6 and 6, 7, 4.
            batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
        if (!batch.indices.empty()) {
            batches_.push_back(std::move(batch));
        }
    }
    batchKey_ = std::move(key);
    return batches_;
}

void WorldLabel::OnEnable() {
    Registry& r = R();
    if (!r.resetRegistered) {
        r.resetRegistered = true;
        FrameLoop::RegisterReset([] { R().labels.clear(); });
    }
    std::erase_if(r.labels, [](const Ref<WorldLabel>& l) { return !l; });
    r.labels.emplace_back(*this);
}

void WorldLabel::OnDisable() {
    // Dead references are pruned along with this label.
    std::erase_if(R().labels, [this](const Ref<WorldLabel>& l) { return !l || l.Get() == this; });
}

void WorldLabel::PrepareAll() {
    for (const auto& ref : R().labels) {
        if (WorldLabel* l = ref.Get(); l != nullptr && l->IsActiveAndEnabled()) {
            (void)l->Batches();
        }
    }
}

// Each entry points at the label's own batch vector, so it must be used before that label is
// destroyed or its batches are rebuilt.
void WorldLabel::CollectDraws(std::vector<WorldLabelDraw>& out) {
    out.clear();
    for (const auto& ref : R().labels) {
        WorldLabel* l = ref.Get();
        if (l == nullptr || !l->IsActiveAndEnabled() || l->text_.empty()) {
            continue;
        }
        const auto& batches = l->Batches();
        if (!batches.empty()) {
            out.push_back({l->transform().LocalToWorldMatrix(), l->gameObject().Layer(), &batches});
        }
    }
}

} // namespace Engine
