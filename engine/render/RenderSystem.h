#pragma once
// The renderer: each frame it builds the render list (what every camera sees, sorted for
// drawing) and hands it to the attached backend.
//
// Headless there is no backend and nothing is built while frames run: at the Render phase the
// list only goes out of date, and LastFrame (or a renderer's IsVisible) builds it on demand from
// the world as it is then, so tests still inspect what would be drawn (the interface is left out
// headless; see SetInterfaceSource). The window attaches the OpenGL backend and calls Render
// itself before showing the frame.
//
//   const RenderFrame& frame = RenderSystem::LastFrame();
//   EXPECT_EQ(frame.views[0].opaque.size(), 3u);
//
// The system installs its hook on first use (a camera or renderer enabling, a backend
// attaching) and registers its reset once with FrameLoop::RegisterReset.

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderList.h"

#include <functional>

namespace Engine {

class Renderer;

class RenderSystem {
public:
    // Builds the frame and, with a backend attached, draws it and saves due screenshots.
    static void Render();
    // Builds the frame without drawing (what the headless hook does).
    static const RenderFrame& BuildFrame();
    // The frame built last; empty before the first. Headless, a frame that ended since it was
    // built makes this build it again first.
    [[nodiscard]] static const RenderFrame& LastFrame();

    // Non-owning; the owner detaches (nullptr) before destroying it. Survives Reset, as the
    // window that owns the backend outlives worlds and tests.
    static void AttachBackend(IRenderBackend* backend);
    [[nodiscard]] static IRenderBackend* Backend();

    // What fills the interface's draw list each frame instead of Ui::BuildDrawList (tools,
    // benchmarks); cleared by Reset. Without one, frames drawn by a backend get the UI module's
    // list and headless frames none.
    using InterfaceSource = std::function<void(UiDrawList&)>;
    static void SetInterfaceSource(InterfaceSource source);

    // Renderers call these from OnEnable / OnDisable.
    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
    [[nodiscard]] static std::size_t RegisteredCount();

    // Adds the Render-phase hook if it is missing (idempotent).
    static void EnsureInstalled();
    static void Reset();

private:
    friend struct RenderSystemAccess;
};

} // namespace Engine
