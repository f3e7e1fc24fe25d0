#pragma once
// The backend's shader programs. Sources are written once for GLSL 3.30 core and GLSL ES 3.00:
// only the first line differs, which Compile prepends.

#include "engine/render/gl/GlApi.h"

namespace Engine::Gl {

// Instanced lit or unlit meshes, flat shaded from screen-space derivatives (so vertices that
// facets share are stored once). Per vertex: position 0, uv 1. Per instance: model matrix
// columns 2-5, colour 6, emission 7. TEXTURED samples the main texture; without it the
// colour is used as is (no texel fetch per pixel for the many untextured surfaces).
// LINE_BAND also paints a horizontal band at an object-space height (uLine: centre, half width;
// uLineColor), for GlassLine materials.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// Camera-facing quads. Per vertex: corner 0 (-0.5..0.5). Per instance: centre and size 1,
// colour 2, roll in degrees 3.
extern const char* const BillboardVertex;
extern const char* const BillboardFragment;
// Lit sphere impostors for fluid particles; same inputs as billboards (size = radius).
extern const char* const SphereFragment;
// The interface in screen pixels: position 0, uv 1, colour 2.
extern const char* const UiVertex;
extern const char* const UiFragment;
// Text labels in the scene: the interface's vertices in a label's local space.
extern const char* const WorldTextVertex;
// Masks write the stencil only where the graphic is visible: transparent texels are discarded
// (a separate program, as discarding slows every other draw down on tiled renderers).
extern const char* const UiMaskFragment;

// Compiles and links; `defines` ("#define TEXTURED\n") follow the version line. Throws
// std::runtime_error with the driver's log on failure.
GLuint CompileProgram(const Api& gl, bool es, const char* vertex, const char* fragment,
                      const char* defines = "");

} // namespace Engine::Gl
