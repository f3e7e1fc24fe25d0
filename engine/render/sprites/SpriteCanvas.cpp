/*
 * Holds a picture as float colours with straight alpha, composites paint onto it and converts the
 * result to an 8-bit RGBA texture. The templated painters in the header ask a distance function
 * about each pixel centre, turn the answer into a coverage from 0 to 1 and hand it to Blend. The
 * SdfShapes functions supply those distances, negative inside, so shapes can be combined before
 * any pixel is touched.
 */
#include "SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// Sizes below 1 become 1. The buffer is sized from the clamped members, which must therefore stay
// declared before pixels_.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              Color::White.WithAlpha(0.0f)) {}

void SpriteCanvas::Blend(int x, int y, const Color& color, float coverage) {
    Color& dst = pixels_[Index(x, y)];
    // Runs on the very first call, even at zero coverage, so the first paint's colour lies under
    // all pixels while their alpha stays 0.
    if (!painted_) {
        // The first paint sets the colour of the empty surroundings.
        for (Color& c : pixels_) {
            c = color.WithAlpha(0.0f);
        }
        painted_ = true;
    }
    const float a = color.a * coverage;
    if (a <= 0.0f) {
        return;
    }
    // Half coverage of an opaque colour over an opaque pixel gives a = 0.5, keep = 0.5 and outA =
    // 1, an even mix. The early return above keeps outA positive for the divisions.
    const float outA = a + dst.a * (1.0f - a);
    const float keep = dst.a * (1.0f - a);
    dst.r = (color.r * a + dst.r * keep) / outA;
    dst.g = (color.g * a + dst.g * keep) / outA;
    dst.b = (color.b * a + dst.b * keep) / outA;
    dst.a = outA;
}

TexturePtr SpriteCanvas::ToTexture(std::string name) const {
    auto texture = std::make_shared<Texture>(width_, height_);
    auto& bytes = texture->MutablePixels();
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Color& c = pixels_[i];
        // Clamps before rounding to nearest, so 0.5 becomes 128 and out-of-range values cannot
        // wrap in the byte.
        const auto q = [](float v) {
            return static_cast<std::uint8_t>(std::lround(Math::Clamp01(v) * 255.0f));
        };
        bytes[4 * i + 0] = q(c.r);
        bytes[4 * i + 1] = q(c.g);
        bytes[4 * i + 2] = q(c.b);
        bytes[4 * i + 3] = q(c.a);
    }
    texture->MarkChanged();
    texture->name = std::move(name);
    return texture;
}

namespace SdfShapes {

float Circle(Vector2 p, Vector2 center, float radius) {
    return glm::length(p - center) - radius;
}

float RoundedBox(Vector2 p, Vector2 center, Vector2 halfSize, float radius) {
    // A radius larger than the box's shorter half side is cut to it, which turns the box into a
    // pill.
    radius = std::min({radius, halfSize.x, halfSize.y});
    const Vector2 q = glm::abs(p - center) - halfSize + Vector2{radius};
    return glm::length(glm::max(q, Vector2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float RotatedBox(Vector2 p, Vector2 center, Vector2 halfSize, float degrees) {
    const float a = -degrees * Math::Deg2Rad;
    const Vector2 d = p - center;
    // Turns the point by the opposite angle instead of turning the box, so the axis-aligned
    // formula still applies.
    const Vector2 r{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    return RoundedBox(r, {0, 0}, halfSize, 0.0f);
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfThickness) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // Position of the nearest point along the stroke, clamped to its ends; a stroke of zero length
    // becomes a dot.
    const float h = len2 > 0.0f ? Math::Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
    return glm::length(pa - ba * h) - halfThickness;
}

float Polygon(Vector2 p, std::span<const Vector2> v) {
    if (v.empty()) {
        // Far outside, so an empty outline gets zero coverage.
        return 1e9f;
    }
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        const Vector2 b = w - e * Math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed by a horizontal ray from p flips the sign, so an odd number of
        // crossings means inside. Distances stay squared until the return.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

float Heart(Vector2 p, Vector2 bottom, float size) {
    // The exact heart of unit height (tip at the origin), scaled.
    Vector2 q = (p - bottom) / size;
    // The heart is symmetric, so only its right half is measured.
    q.x = std::abs(q.x);
    float d;
    if (q.y + q.x > 1.0f) {
        d = glm::length(q - Vector2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    } else {
        // Below the lobe's arc the nearest outline point is either the notch at (0, 1) or a point
        // on the diagonal side x = y.
        const Vector2 a = q - Vector2{0.0f, 1.0f};
        const Vector2 b = q - 0.5f * std::max(q.x + q.y, 0.0f) * Vector2{1, 1};
        d = std::sqrt(std::min(glm::dot(a, a), glm::dot(b, b))) * (q.x - q.y < 0 ? -1.0f : 1.0f);
    }
    return d * size;
}

std::vector<Vector2> StarPolygon(Vector2 center, int points, float outerRadius, float innerRadius) {
    std::vector<Vector2> v;
    v.reserve(static_cast<std::size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Five points give ten vertices 36 degrees apart, starting straight up and alternating
        // between outer and inner radius.
        const float angle = Math::Pi * 0.5f + Math::Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        v.push_back(center + Vector2{std::cos(angle), std::sin(angle)} * r);
    }
    return v;
}

} // namespace SdfShapes
} // namespace Engine
