#pragma once
// A sprite: a rectangle of a texture with a pivot and nine-slice borders, as images in the
// interface and billboards in the scene use it. Sprites are immutable once made and shared.
//
//   auto sprite = Sprite::Make("Coin", texture);          // the whole texture
//   sprite->border = {16, 16, 16, 16};                    // before sharing it
//
// Named sprites are registered by content (engine/render/sprites/) and looked up by tables.

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace Engine {

struct Sprite {
    std::string name;
    TexturePtr texture;
    // The sprite's rectangle in texture pixels: x, y (bottom-left), width, height.
    Vector4 rect{0, 0, 0, 0};
    // 0..1 of the rectangle; (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels: left, bottom, right, top. Zero means a plain stretch.
    Vector4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100.0f;

    [[nodiscard]] Vector2 Size() const { return {rect.z, rect.w}; }
    // Texture coordinates of the rectangle: u0, v0, u1, v1.
    [[nodiscard]] Vector4 UvRect() const {
        const float w = static_cast<float>(texture->Width());
        const float h = static_cast<float>(texture->Height());
        return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
    }
    [[nodiscard]] bool HasBorder() const {
        return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
    }

    [[nodiscard]] static std::shared_ptr<Sprite> Make(std::string name, TexturePtr texture) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        sprite->texture = std::move(texture);
        return sprite;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Engine
