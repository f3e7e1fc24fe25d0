#pragma once
// SpriteCanvas: paints shapes given as signed distance functions into a texture, with one pixel
// of anti-aliasing at every edge. Coordinates are pixels with (0, 0) at the bottom-left corner
// of the picture, y up, as the texture stores its rows.
//
//   SpriteCanvas canvas(128, 128);
//   canvas.Paint(Color::White, [](Vector2 p) { return SdfShapes::Circle(p, {64, 64}, 60); });
//   TexturePtr texture = canvas.ToTexture("Circle");
//
// Colours are composited "over" with straight alpha; uncovered pixels keep the colour of the
// nearest paint so that filtering never darkens an edge (white-on-transparent stays white).

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

class SpriteCanvas {
public:
    SpriteCanvas(int width, int height);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }

    // Covers every pixel by how far its centre lies inside the shape (sdf < 0 inside, in pixels).
    template <class Sdf> void Paint(const Color& color, Sdf&& sdf) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float d = sdf(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                Blend(x, y, color, Math::Clamp01(0.5f - d));
            }
        }
    }
    // Multiplies the alpha of every pixel by the coverage of the shape (cuts holes outside it).
    template <class Sdf> void Mask(Sdf&& sdf) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float d = sdf(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                pixels_[Index(x, y)].a *= Math::Clamp01(0.5f - d);
            }
        }
    }
    // Alpha from a function of the pixel centre (soft shapes: glows, particles).
    template <class Alpha> void PaintAlpha(const Color& color, Alpha&& alpha) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Blend(x, y, color,
                      Math::Clamp01(
                          alpha(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})));
            }
        }
    }

    [[nodiscard]] Color At(int x, int y) const { return pixels_[Index(x, y)]; }
    [[nodiscard]] TexturePtr ToTexture(std::string name) const;

private:
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    void Blend(int x, int y, const Color& color, float coverage);

    int width_;
    int height_;
    std::vector<Color> pixels_;
    bool painted_ = false;
};

// Signed distances in pixels: negative inside, zero on the outline.
namespace SdfShapes {
[[nodiscard]] float Circle(Vector2 p, Vector2 center, float radius);
// Axis-aligned box with rounded corners (radius 0 for sharp ones).
[[nodiscard]] float RoundedBox(Vector2 p, Vector2 center, Vector2 halfSize, float radius);
// A box turned by `degrees` anticlockwise about its centre.
[[nodiscard]] float RotatedBox(Vector2 p, Vector2 center, Vector2 halfSize, float degrees);
// A stroke of the given half thickness with round ends.
[[nodiscard]] float Segment(Vector2 p, Vector2 a, Vector2 b, float halfThickness);
// Any simple polygon, vertices in order.
[[nodiscard]] float Polygon(Vector2 p, std::span<const Vector2> vertices);
// A heart whose bottom tip is at `bottom` and whose lobes reach about `size` above it.
[[nodiscard]] float Heart(Vector2 p, Vector2 bottom, float size);
// The outline of a star with `points` tips on outerRadius and inner corners on innerRadius, one
// tip up; for Polygon.
[[nodiscard]] std::vector<Vector2> StarPolygon(Vector2 center, int points, float outerRadius,
                                               float innerRadius);

[[nodiscard]] inline float Union(float a, float b) {
    return std::min(a, b);
}
[[nodiscard]] inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
[[nodiscard]] inline float Intersect(float a, float b) {
    return std::max(a, b);
}
// An outline of half thickness `halfWidth` along the shape's edge.
[[nodiscard]] inline float Outline(float d, float halfWidth) {
    return std::abs(d) - halfWidth;
}
} // namespace SdfShapes

} // namespace Engine
