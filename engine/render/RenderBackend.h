#pragma once
// The drawing half of the renderer. The render system builds a RenderFrame and hands it to the
// attached backend; without one (headless), nothing is drawn and the frame is built only when
// something reads it (RenderSystem::LastFrame, Renderer::IsVisible).
// The OpenGL backend lives in gl/; the window attaches it while its context is current.

#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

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

    // Work ahead of use, for a loading scene that waits anyway; on the main thread, each call a
    // small step. Doing nothing is always correct: everything is also prepared on first use.
    // Uploads the texture now rather than at its first draw.
    virtual void Preload(const Texture& texture) { (void)texture; }
    // Does one step of the driver's own preparation (shader code compiled for the states the
    // frames draw in); false once there is nothing left to do.
    virtual bool WarmUpStep() { return false; }
};

} // namespace Engine
