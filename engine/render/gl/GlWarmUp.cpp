/*
 * Draws a zero-area triangle with a given program so that the driver finishes preparing it. Draw
 * creates its vertex array and buffers on the first call and keeps them for later ones, sets one
 * of six draw states through Set, draws and then resets blending, stencil and masks. Release needs
 * the context still current.
 */
#include "GlWarmUp.h"

#include <cstdint>
#include <vector>

namespace Engine::Gl {
namespace {

enum class State { Opaque, Blended, Additive, Interface, InterfaceMasked, MaskWrite };

// As the backend sets them for each kind of draw.
void Set(const Api& gl, State state) {
    const bool interface =
        state == State::Interface || state == State::InterfaceMasked || state == State::MaskWrite;
    if (interface) {
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
    } else {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        gl.Enable(GL_CULL_FACE);
    }
    gl.DepthMask(state == State::Opaque ? GL_TRUE : GL_FALSE);
    if (state == State::Opaque) {
        gl.Disable(GL_BLEND);
    } else {
        gl.Enable(GL_BLEND);
        if (state == State::Additive) {
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    // MaskWrite counts up only where the stencil is still 0; InterfaceMasked draws only there and
    // leaves the count alone.
    if (state == State::InterfaceMasked || state == State::MaskWrite) {
        gl.Enable(GL_STENCIL_TEST);
        gl.StencilMask(0xFF);
        gl.StencilFunc(GL_EQUAL, 0, 0xFF);
        gl.StencilOp(GL_KEEP, GL_KEEP, state == State::MaskWrite ? GL_INCR : GL_KEEP);
    } else {
        gl.Disable(GL_STENCIL_TEST);
    }
    const GLboolean color = state == State::MaskWrite ? GL_FALSE : GL_TRUE;
    gl.ColorMask(color, color, color, color);
}

} // namespace

// `state` is cast straight to State, so it must be 0 to 5. With no textures nothing is drawn.
// Depth test, culling and the last texture bound stay as set here.
void ProgramWarmUp::Draw(const Api& gl, GLuint program, int state, std::initializer_list<GLuint> textures) {
    if (vao_ == 0) {
        // Every attribute a program may read (the meshes' go up to 8), all zero: one point.
        const std::vector<float> zeros(64, 0.0f);
        const GLuint triangle[] = {0, 1, 2};
        gl.GenVertexArrays(1, &vao_);
        gl.BindVertexArray(vao_);
        gl.GenBuffers(1, &vbo_);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size() * sizeof(float)), zeros.data(),
                      GL_STATIC_DRAW);
        gl.GenBuffers(1, &ibo_);
        // The element buffer binding belongs to the vertex array, so it is made while vao_ is
        // bound.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
        for (GLuint a = 0; a <= 8; ++a) {
            gl.EnableVertexAttribArray(a);
            // Stride 0 means packed, 16 bytes a vertex: indices 0 to 2 read the first 48 of the
            // 256 bytes.
            gl.VertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        }
    }
    gl.BindVertexArray(vao_);
    gl.UseProgram(program);
    Set(gl, static_cast<State>(state));
    gl.ActiveTexture(GL_TEXTURE0);
    for (const GLuint texture : textures) {
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    }
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
    gl.UseProgram(0);
}

void ProgramWarmUp::Release(const Api& gl) {
    if (vao_ == 0) {
        return;
    }
    const GLuint buffers[] = {vbo_, ibo_};
    gl.DeleteBuffers(2, buffers);
    gl.DeleteVertexArrays(1, &vao_);
    // Zero marks the objects as absent: a second Release does nothing and a later Draw creates
    // them again.
    vao_ = vbo_ = ibo_ = 0;
}

} // namespace Engine::Gl
