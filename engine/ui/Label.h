#pragma once
// Label: a text label of the interface.
//
//   auto& label = go.AddComponent<Label>();
//   label.fontSize = 48;                      // canvas units (the em size)
//   label.alignment = TextAnchor::MiddleCenter;
//   label.SetText("Level 12");                // callers format "{0}" placeholders themselves
//
// Layout uses real font metrics and is cached: it is recomputed only when the text, the font,
// the size, the wrapping or (when wrapping) the width changes. As a layout element the label's
// preferred width is the width of its unwrapped text and its preferred height the height of
// its text wrapped at the current width, so a ContentSizeFitter makes a rectangle follow it.
//
// Glyphs the font lacks (Japanese, Chinese, Korean) come from a fallback font (Fonts::Fallbacks,
// chosen by language). They are drawn by a LabelSubMesh child object that the label creates
// under itself, one per fallback font in use, and destroys when its text no longer needs it, so
// content can mask or decorate the fallback glyphs separately.

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <vector>

namespace Engine {

class LabelSubMesh;

class Label : public Graphic, public ILayoutElement {
public:
    // Null means Fonts::Regular().
    FontPtr font;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Text that fits its box: with a minimum above 0 (and below fontSize) a text too large for
    // the rectangle is drawn smaller, down to minFontSize: first on one line, then, when `wrap`
    // is set and one line does not fit even at the minimum, wrapped at the largest size whose
    // lines fit the height. A text that fits as authored keeps fontSize. 0: always fontSize.
    float minFontSize = 0.0f;
    // The size the text is drawn at (fontSize unless shrunk to fit).
    [[nodiscard]] float FittedFontSize() const;

    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetText(std::string text);
    [[nodiscard]] FontPtr ResolvedFont() const;

    // The layout as drawn (wrapped at the current width when wrapping). Valid until the next
    // change of the label.
    [[nodiscard]] const TextLayoutResult& Layout() const;
    // The sub-mesh children currently in use (not yet destroyed).
    [[nodiscard]] std::vector<LabelSubMesh*> SubMeshes() const;

    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float PreferredHeight() const override;
    [[nodiscard]] ILayoutElement* AsLayoutElement() override { return this; }

    void PopulateMesh(UiMesh& mesh) const override;
    [[nodiscard]] TexturePtr MainTexture() const override;
    void PrepareForDraw(float canvasScale) override;
    // Appends the quads of the glyphs drawn with font `slot` in this label's local space.
    void AppendGlyphs(UiMesh& mesh, int slot, const Color& vertexColor) const;

    void OnEnable() override;

private:
    [[nodiscard]] TextLayoutSettings Settings(bool wrapped) const;
    [[nodiscard]] const TextLayoutResult& Cached(bool wrapped) const;
    [[nodiscard]] TextLayoutSettings SettingsAt(float size, bool wrapped, float width) const;
    // Works out fitted_ for the current text, sizes and rectangle (cached).
    void Fit() const;
    // Fonts::FallbacksFor the text and font, looked at again only when either changes.
    [[nodiscard]] const std::vector<FontPtr>& Fallbacks() const;
    void SyncSubMeshes();

    std::string text_;
    std::u32string codepoints_;
    int textVersion_ = 0;
    int pixelSize_ = 0;
    struct CacheEntry {
        TextLayoutSettings key;
        int textVersion = -1;
        TextLayoutResult result;
    };
    mutable CacheEntry cache_[2]; // [0] unwrapped, [1] wrapped at the width
    struct FitEntry {
        int textVersion = -1;
        float fontSize = 0, minFontSize = 0, lineSpacing = 0, width = -1, height = -1;
        bool wrap = false;
        const Font* font = nullptr;
        std::size_t fallbacks = 0;
        float size = 0;
        bool wrapped = false; // drawn wrapped at the width
    };
    mutable FitEntry fitted_;
    std::vector<Ref<LabelSubMesh>> subMeshes_;
    std::vector<FontPtr> subMeshFonts_;
    // What the sub-meshes were last matched against.
    int syncedTextVersion_ = -1;
    std::vector<FontPtr> syncedFonts_;
    mutable int fallbackTextVersion_ = -1;
    mutable const Font* fallbackPrimary_ = nullptr;
    mutable bool needsFallback_ = false;
};

// Draws a label's glyphs of one fallback font; created and destroyed by the label.
class LabelSubMesh : public Graphic {
public:
    LabelSubMesh() { raycastTarget = false; }

    [[nodiscard]] Label* Owner() const { return owner_.Get(); }
    [[nodiscard]] int FontSlot() const { return slot_; }
    [[nodiscard]] const FontPtr& SubFont() const { return font_; }

    void PopulateMesh(UiMesh& mesh) const override;
    [[nodiscard]] TexturePtr MainTexture() const override { return font_ ? font_->Atlas() : nullptr; }
    void PrepareForDraw(float canvasScale) override;

private:
    friend class Label;
    Ref<Label> owner_;
    int slot_ = 1;
    FontPtr font_;
};

} // namespace Engine
