/*
 * Keeps a picture as one flat byte array, four bytes per pixel, and converts between those bytes
 * and float colours. The constructor, GetPixel and SetPixel agree on one index formula based on
 * the current width, so Resize has to rebuild the array when the size changes. Edits made here end
 * by raising the version.
 */
#include "Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {
// The increment is atomic and its result is returned directly, so two threads cannot get the same
// number. The first id is 1.
std::uint64_t NextTextureId() {
    // Pictures are also painted on worker threads.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5, then 128. The clamp keeps the
// result within 0..255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height), id_(NextTextureId()) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    // Both sides are widened before multiplying, so a large picture does not overflow int.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(rgba, rgba + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::Clear;
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = ToByte(color.a);
    MarkChanged();
}

void Texture::Resize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture size must be positive");
    std::vector<std::uint8_t> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                      0);
    // Rows are copied one at a time because the row length changes. Going from 4x4 to 2x8 copies
    // four rows of 8 bytes, read 16 bytes apart and written 8 apart. width_ must keep its old
    // value until this is done.
    const int rows = std::min(height, height_);
    const int cols = std::min(width, width_);
    for (int y = 0; y < rows; ++y)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) *
                                                                  static_cast<std::size_t>(width_) * 4),
                    static_cast<std::size_t>(cols) * 4,
                    resized.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) *
                                                                  static_cast<std::size_t>(width) * 4));
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
    MarkChanged();
}

} // namespace Engine
