#pragma once
// What one frame draws, as the render system builds it for the backends: per camera (in depth
// order) the visible renderers, sorted for drawing, the particle billboards and the fluid
// spheres, then the interface on top. Tests read it from the null backend to see what would be
// drawn. Pointers inside are valid until the next frame is built; do not store.

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace Engine {

class Camera;
class Renderer;

// The band a GlassLine material paints, resolved from the renderer's property block over the
// material; `width` 0 paints none.
struct LineBand {
    float y = 0.0f; // fraction from yMin to yMax
    float yMin = 0.0f;
    float yMax = 1.0f;
    float width = 0.0f;
    Color color = Color::White;

    // The band's centre height in object space.
    [[nodiscard]] float Height() const { return yMin + (yMax - yMin) * y; }
};

struct RenderItem {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr; // never null (a default material stands in)
    Matrix4 model{1.0f};
    // Resolved from the property block over the material.
    Color color = Color::White;
    Color emission = Color::Clear;
    const Texture* texture = nullptr; // "_MainTex"; null is plain colour
    LineBand line;                    // GlassLine materials only
    // Distance of the bounds' centre along the camera's forward axis.
    float depth = 0.0f;
};

struct Billboard {
    Vector3 position{0, 0, 0}; // world space, the quad's centre
    float size = 1.0f;         // world units, edge length
    float rotation = 0.0f;     // roll in degrees
    Color color = Color::White;
};

// One particle system's live particles, drawn with one texture and blend.
struct BillboardBatch {
    const Texture* texture = nullptr; // null: a soft round dot
    Vector4 uvRect{0, 0, 1, 1};       // the sprite's part of the texture: u0, v0, u1, v1
    bool additive = false;
    int sortingOrder = 0;
    float depth = 0.0f; // of the batch's first particle, for sorting among transparent things
    std::vector<Billboard> billboards;
};

struct FluidSphere {
    Vector3 position{0, 0, 0};
    float radius = 0.1f;
    Color color = Color::White;
};

// A text label in the scene: glyph quads in the label's local space (x right, y up, z = 0).
struct WorldTextItem {
    Matrix4 model{1.0f};
    const Texture* texture = nullptr; // the glyph atlas
    const std::vector<UiVertex>* vertices = nullptr;
    const std::vector<std::uint32_t>* indices = nullptr;
    float depth = 0.0f;
};

struct RenderView {
    const Camera* camera = nullptr;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 cameraPosition{0, 0, 0};
    Vector4 pixelRect{0, 0, 0, 0}; // x, y, width, height in screen pixels
    bool clearColor = true;
    Color backgroundColor = Color::White;
    // Grouped by material, then mesh and texture, so consecutive items share state.
    std::vector<RenderItem> opaque;
    // Back to front (sortingOrder first, then depth).
    std::vector<RenderItem> transparent;
    std::vector<BillboardBatch> billboards; // back to front
    std::vector<WorldTextItem> worldText;   // back to front, after the billboards
    std::vector<FluidSphere> fluid;
};

struct FrameLighting {
    Vector3 lightDirection{0, -1, 0}; // where the light travels (unit length)
    Color lightColor = Color::White;  // times intensity
    Color ambient = Color::White;
    Color rimColor = Color::White;
    float rimStrength = 0.0f;
    float rimPower = 3.0f;
};

struct RenderFrame {
    int width = 0; // screen pixels
    int height = 0;
    int frameCount = 0;
    FrameLighting lighting;
    std::vector<RenderView> views;
    // The interface, in screen pixels over every camera.
    UiDrawList ui;

    [[nodiscard]] std::size_t ItemCount() const {
        std::size_t n = 0;
        for (const RenderView& v : views) {
            n += v.opaque.size() + v.transparent.size();
        }
        return n;
    }
};

} // namespace Engine
