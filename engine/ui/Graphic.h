#pragma once
// Graphic: an interface element that draws something in its RectTransform (images, labels).
//
// A graphic describes its geometry in its own rectangle's local space (PopulateMesh); the
// interface pass transforms it to the screen, multiplies in the tint and the alpha of the
// enclosing canvas groups and appends it to the frame's UiDrawList. A graphic with
// raycastTarget set takes the pointer inside its rectangle (the topmost one, later in draw
// order, wins); with it off the pointer passes through to what lies behind.

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Geometry in a graphic's local space; vertex colours are the graphic's own colour.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in counter-clockwise order from the bottom-left.
    void AddQuad(const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Smallest box around the vertices (zero when empty): x, y, width, height.
    [[nodiscard]] UiRect Bounds() const;
};

class Graphic : public UiBehaviour {
public:
    Color color = Color::White;
    bool raycastTarget = true;
    // Multiplied with `color` when drawn. Selectables (Button, Slider) drive it for their
    // normal / pressed / disabled looks, so content keeps owning `color`.
    Color tint = Color::White;

    // Added on first use when the object has none.
    [[nodiscard]] RectTransform& rectTransform() const;

    // Fills `mesh` (cleared first) in local space.
    virtual void PopulateMesh(UiMesh& mesh) const;
    // Null draws plain colour.
    [[nodiscard]] virtual TexturePtr MainTexture() const { return nullptr; }
    // Called before any graphic of the frame is drawn, with the canvas scale (screen pixels per
    // canvas unit), so text can rasterise its glyphs first: atlases may grow, which changes
    // texture coordinates of everything drawn from them.
    virtual void PrepareForDraw(float /*canvasScale*/) {}
    // Whether a local point (in the rectangle's space) takes the pointer.
    [[nodiscard]] virtual bool RaycastContains(Vector2 localPoint) const;

    [[nodiscard]] Graphic* AsGraphic() override { return this; }
    void Awake() override;
    void OnEnable() override;

protected:
    Graphic() = default;
};

} // namespace Engine
