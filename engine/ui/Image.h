#pragma once
// Image: a sprite (or plain colour) in the element's rectangle.
//
//   auto& gauge = go.AddComponent<Image>();
//   gauge.sprite = Sprites::Get("GaugeFill");
//   gauge.type = Image::Type::Filled;
//   gauge.fillMethod = Image::FillMethod::Horizontal;
//   gauge.fillAmount = 0.4f;                          // the left 40 % is drawn
//
// Sliced images keep the sprite's nine-slice borders (texture pixels, drawn as canvas units)
// at their size and stretch the middle; when the rectangle is smaller than the borders they
// shrink in proportion. Filled images show `fillAmount` (0..1) of the sprite: horizontally
// from the left or right, vertically from the bottom or top, or radially as a pie around the
// centre starting at the bottom, right, top or left and turning clockwise or not.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;      // sliced: draw the middle
    bool preserveAspect = false; // simple and filled: fit the sprite's aspect inside the rectangle

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) const override;
    [[nodiscard]] TexturePtr MainTexture() const override { return sprite ? sprite->texture : nullptr; }

    // Layout: the sprite's size is the preferred size (none without a sprite).
    [[nodiscard]] float PreferredWidth() const override { return sprite ? sprite->Size().x : 0.0f; }
    [[nodiscard]] float PreferredHeight() const override { return sprite ? sprite->Size().y : 0.0f; }
    [[nodiscard]] ILayoutElement* AsLayoutElement() override { return this; }

private:
    [[nodiscard]] UiRect DrawRect() const;
    void AddSimple(UiMesh& mesh, const UiRect& r, const Vector4& uv) const;
    void AddSliced(UiMesh& mesh, const UiRect& r, const Vector4& uv) const;
    void AddFilled(UiMesh& mesh, const UiRect& r, const Vector4& uv) const;
};

} // namespace Engine
