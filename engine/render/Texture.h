#pragma once
// A picture in memory: RGBA, 8 bits per channel. Sprites, glyph atlases and generated icons are
// textures; the render backend uploads a texture the first time it draws it and again whenever
// its Version() changes, so code that edits pixels calls MarkChanged (the mutators do).
//
//   auto tex = std::make_shared<Texture>(64, 64, Color::White);
//   tex->SetPixel(3, 4, Color::Red); // (0, 0) is the bottom-left pixel
//
// Rows are stored bottom-up (row 0 is the bottom row), matching texture coordinates whose
// v = 0 is the bottom edge, so uploads need no flip.

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFilter { Bilinear, Point };

class Texture {
public:
    Texture(int width, int height, Color fill = Color::Clear);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    // Unique for the life of the process; backends key their uploads on it.
    [[nodiscard]] std::uint64_t Id() const { return id_; }
    // Grows by one with every change of the pixels.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

    [[nodiscard]] Color GetPixel(int x, int y) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& color);
    // 4 bytes per pixel, rows bottom-up, Width() * Height() * 4 bytes.
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Direct access for bulk writes; call MarkChanged when done.
    [[nodiscard]] std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
    void MarkChanged() { ++version_; }
    // Grows or shrinks the picture; the kept part stays at the bottom-left; new pixels are clear.
    void Resize(int width, int height);

    std::string name;
    TextureFilter filter = TextureFilter::Bilinear;

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::vector<std::uint8_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Engine
