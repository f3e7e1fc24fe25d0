#pragma once
// WorldLabel: a text label placed in the 3D scene (a keypad display, a floating score).
//
//   auto& display = go.AddComponent<WorldLabel>();
//   display.fontSize = 0.3f;                    // world units per em
//   display.alignment = TextAnchor::MiddleCenter;
//   display.SetText("CONFIRMED");
//
// The label makes glyph quads in its object's local space (x right, y up, z = 0, in world
// units; the alignment places the text block around the local origin), one batch per font
// atlas; the renderer draws them with the object's transform, facing -Z like a sprite.
// Glyphs come from the same fonts and fallback chain as interface labels.

#include "engine/core/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

#include <string>
#include <vector>

namespace Engine {

struct WorldGlyphBatch {
    TexturePtr texture;
    std::vector<UiVertex> vertices; // positions in local world units
    std::vector<std::uint32_t> indices;
};

// One label's batches as the renderer draws them this frame.
struct WorldLabelDraw {
    Matrix4 localToWorld{1.0f};
    int layer = 0;
    const std::vector<WorldGlyphBatch>* batches = nullptr; // valid until the label changes
};

class WorldLabel : public Component {
public:
    // Null means Fonts::Regular().
    FontPtr font;
    float fontSize = 0.5f;
    Color color = Color::White;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Wraps at this width in world units; 0 never wraps.
    float wrapWidth = 0.0f;
    float lineSpacing = 1.0f;
    // Rasterisation size of the glyphs.
    int pixelsPerEm = 64;

    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Size of the text block in world units.
    [[nodiscard]] Vector2 Size() const;

    // Cached; rebuilt when anything it depends on changed.
    [[nodiscard]] const std::vector<WorldGlyphBatch>& Batches();

    // Rasterises the glyphs of every active label (atlases may grow). Ui::BuildDrawList calls it
    // before it computes texture coordinates, so call CollectDraws after BuildDrawList.
    static void PrepareAll();
    // Every active, enabled label with text, in creation order.
    static void CollectDraws(std::vector<WorldLabelDraw>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] TextLayoutSettings Settings() const;
    const TextLayoutResult& Layout() const;

    std::string text_;
    std::u32string codepoints_;
    int textVersion_ = 0;
    mutable TextLayoutSettings layoutKey_;
    mutable int layoutVersion_ = -1;
    mutable TextLayoutResult layout_;
    struct BatchKey {
        int textVersion = -1;
        TextLayoutSettings settings;
        Color color;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        int pixelsPerEm = 0;
        std::vector<std::pair<int, int>> atlasSizes;
        std::vector<std::uint64_t> atlasGenerations;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    BatchKey batchKey_;
    std::vector<WorldGlyphBatch> batches_;
};

} // namespace Engine
