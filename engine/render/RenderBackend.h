#pragma once
// The drawing half of the renderer. The render system builds a RenderFrame and hands it to the
// attached backend; without one (headless), nothing is drawn and the frame is built only when
// something reads it (RenderSystem::LastFrame, Renderer::IsVisible).
// The OpenGL backend lives in gl/; the window attaches it while its context is current.

#include "engine/render/RenderList.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct RenderImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top-down, 4 bytes per pixel
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // The picture just drawn (before it is shown); false when the backend cannot read back.
    [[nodiscard]] virtual bool ReadPixels(RenderImage& out) = 0;
};

} // namespace Engine
