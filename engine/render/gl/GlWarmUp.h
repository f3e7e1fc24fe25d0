#pragma once
// Drawing a shader program before the frames need it, for drivers that finish compiling a
// program on its first draw rather than at link time. The warm-up draws a triangle of no area
// with the program: nothing reaches the picture, but the driver prepares the program.
//
//   Gl::ProgramWarmUp warm;
//   warm.Draw(gl, program, 0, {white, dot});  // state in [0, ProgramWarmUp::States)
//   warm.Release(gl);                         // before the context goes
//
// Software rasterisers compile again for every pipeline state and vertex layout, so on them this
// prepares little and costs a compile per program (15-120 ms each with llvmpipe on a loaded
// machine); the loading scene's warm-up leaves it off unless asked (WarmUp::warmShaders).

#include "engine/render/gl/GlApi.h"

#include <initializer_list>

namespace Engine::Gl {

class ProgramWarmUp {
public:
    // States a program is drawn in: the opaque scene state only. Draw also knows blended,
    // additive and the interface's plain, masked and mask-writing states (states 1 to 5) for a
    // driver that compiles per state.
    static constexpr int States = 1;

    // Draws once per texture in `textures` (textures differ in sampling, which drivers compile
    // in), then leaves blending, stencil and masks as a frame starts.
    void Draw(const Api& gl, GLuint program, int state, std::initializer_list<GLuint> textures);
    void Release(const Api& gl);

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

} // namespace Engine::Gl
