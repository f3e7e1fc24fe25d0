#pragma once
// PNG encoding of RGBA pictures (screenshots, generated textures for inspection).

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

class PngWriter {
public:
    // 8-bit RGBA, rows top-down as in the image. Throws std::invalid_argument for an image whose
    // size does not match its pixels.
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const RenderImage& image);
    // Creates missing parent directories; false (and a logged warning) when the file cannot be
    // written.
    static bool Write(const std::filesystem::path& file, const RenderImage& image);
};

} // namespace Engine
