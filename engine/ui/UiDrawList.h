#pragma once
// What the interface asks the renderer to draw in one frame, in screen pixels with the origin at
// the bottom-left, back to front. The UI builds it (ui/), the backends consume it (render/); the
// null backend ignores it, tests can inspect it.
//
// Masks use the stencil buffer: BeginMask draws its triangles into the stencil (raising the
// stencil value inside them from stencilDepth to stencilDepth + 1, and into colour too when
// showMaskGraphic is set); later Triangles commands draw only where the stencil equals their
// stencilDepth; EndMask draws the same triangles again lowering the value back.

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct UiVertex {
    Vector2 position; // screen pixels
    Vector2 uv;       // texture coordinates, v = 0 at the bottom
    Color color;      // multiplied with the texture; alpha already includes canvas-group alpha
};

enum class UiDrawKind { Triangles, BeginMask, EndMask };

struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Triangles;
    // Null means plain colour (a white texel).
    TexturePtr texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Masks enclosing this command; Triangles draw where the stencil equals it.
    int stencilDepth = 0;
    // BeginMask only: also draw the mask graphic's colour.
    bool showMaskGraphic = true;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace Engine
