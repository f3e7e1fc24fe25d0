#pragma once
// The OpenGL 3.3 core (and OpenGL ES 3.0) backend. Create it while the context is current and
// destroy it before the context goes; the window does both and attaches it to the render
// system in between.
//
//   GlBackend backend(SDL_GL_GetProcAddress);
//   RenderSystem::AttachBackend(&backend);
//
// The header keeps GL out of its includes, so code outside the renderer needs no GL headers.
// Meshes are instanced: consecutive render items with the same mesh, material and texture are
// one draw call. Meshes and textures are uploaded on first use and again when their Version()
// changes; uploads not used for a few seconds of frames are released.

#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace Engine {

class GlBackend : public IRenderBackend {
public:
    // Throws std::runtime_error when a function is missing or a shader does not build.
    // The platform's function loader (SDL_GL_GetProcAddress).
    using Loader = void* (*)(const char* name);
    explicit GlBackend(Loader loader);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void Draw(const RenderFrame& frame) override;
    [[nodiscard]] bool ReadPixels(RenderImage& out) override;
    // Uploads kept for PreloadedFrames frames until first drawn, then released as usual.
    void Preload(const Texture& texture) override;
    // Draws one program of every one the backend built (so programs added later are covered
    // too); see gl/GlWarmUp.h.
    bool WarmUpStep() override;

    // "llvmpipe (LLVM 15.0.6, 256 bits) / 4.5 (Core Profile) Mesa 22.3.6", for logs and benches.
    [[nodiscard]] const std::string& Description() const;
    // Draw calls of the last frame (meshes, billboards, spheres and interface commands).
    [[nodiscard]] int DrawCalls() const;
    // Waits until the GPU has finished every command so far (benchmarks, readbacks).
    void Finish();
    // The colour of frames without any camera.
    void SetEmptyColor(const Color& color);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
