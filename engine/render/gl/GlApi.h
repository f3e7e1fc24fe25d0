/*
 * Keeps the OpenGL functions in one macro list that is expanded wherever something is needed for
 * each function. Api expands it into one pointer member per row, and Load expands it again to fill
 * those members, so a new row gets both its member and its loading with no other edit. A user
 * creates an Api, calls Load once while the GL context is current, and then calls the members like
 * the GL functions, without the gl prefix. Until Load has run the pointers are null and must not
 * be called.
 */
#pragma once
// The OpenGL entry points the backend uses, loaded through the platform's loader (SDL's
// SDL_GL_GetProcAddress) so no loader library is needed. Only functions that OpenGL ES 3.0 has
// too are listed, so the backend ports to phones and browsers unchanged.

#include <SDL_opengl.h>

namespace Engine::Gl {

// X(return type, name, parameter list)
#define VELMORA_GL_FUNCTIONS(X)                                                                              \
    X(const GLubyte*, GetString, (GLenum))                                                                   \
    X(GLenum, GetError, ())                                                                                  \
    X(void, Finish, ())                                                                                      \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                                      \
    X(void, Scissor, (GLint, GLint, GLsizei, GLsizei))                                                       \
    X(void, Enable, (GLenum))                                                                                \
    X(void, Disable, (GLenum))                                                                               \
    X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                                \
    X(void, ClearStencil, (GLint))                                                                           \
    X(void, Clear, (GLbitfield))                                                                             \
    X(void, DepthMask, (GLboolean))                                                                          \
    X(void, DepthFunc, (GLenum))                                                                             \
    X(void, ColorMask, (GLboolean, GLboolean, GLboolean, GLboolean))                                         \
    X(void, BlendFuncSeparate, (GLenum, GLenum, GLenum, GLenum))                                             \
    X(void, CullFace, (GLenum))                                                                              \
    X(void, FrontFace, (GLenum))                                                                             \
    X(void, StencilFunc, (GLenum, GLint, GLuint))                                                            \
    X(void, StencilOp, (GLenum, GLenum, GLenum))                                                             \
    X(void, StencilMask, (GLuint))                                                                           \
    X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                             \
    X(void, PixelStorei, (GLenum, GLint))                                                                    \
    X(void, GenBuffers, (GLsizei, GLuint*))                                                                  \
    X(void, DeleteBuffers, (GLsizei, const GLuint*))                                                         \
    X(void, BindBuffer, (GLenum, GLuint))                                                                    \
    X(void, BufferData, (GLenum, GLsizeiptr, const void*, GLenum))                                           \
    X(void, GenVertexArrays, (GLsizei, GLuint*))                                                             \
    X(void, DeleteVertexArrays, (GLsizei, const GLuint*))                                                    \
    X(void, BindVertexArray, (GLuint))                                                                       \
    X(void, EnableVertexAttribArray, (GLuint))                                                               \
    X(void, VertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))                   \
    X(void, VertexAttribDivisor, (GLuint, GLuint))                                                           \
    X(void, DrawElements, (GLenum, GLsizei, GLenum, const void*))                                            \
    X(void, DrawElementsInstanced, (GLenum, GLsizei, GLenum, const void*, GLsizei))                          \
    X(void, GenTextures, (GLsizei, GLuint*))                                                                 \
    X(void, DeleteTextures, (GLsizei, const GLuint*))                                                        \
    X(void, BindTexture, (GLenum, GLuint))                                                                   \
    X(void, ActiveTexture, (GLenum))                                                                         \
    X(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))        \
    X(void, TexParameteri, (GLenum, GLenum, GLint))                                                          \
    X(GLuint, CreateShader, (GLenum))                                                                        \
    X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                             \
    X(void, CompileShader, (GLuint))                                                                         \
    X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                                           \
    X(void, GetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                          \
    X(void, DeleteShader, (GLuint))                                                                          \
    X(GLuint, CreateProgram, ())                                                                             \
    X(void, AttachShader, (GLuint, GLuint))                                                                  \
    X(void, LinkProgram, (GLuint))                                                                           \
    X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                                          \
    X(void, GetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                         \
    X(void, DeleteProgram, (GLuint))                                                                         \
    X(void, UseProgram, (GLuint))                                                                            \
    X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                                    \
    X(void, Uniform1i, (GLint, GLint))                                                                       \
    X(void, Uniform1f, (GLint, GLfloat))                                                                     \
    X(void, Uniform2f, (GLint, GLfloat, GLfloat))                                                            \
    X(void, Uniform3f, (GLint, GLfloat, GLfloat, GLfloat))                                                   \
    X(void, Uniform4f, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                                          \
    X(void, UniformMatrix4fv, (GLint, GLsizei, GLboolean, const GLfloat*))

// A plain table of function pointers that owns no GL object, so destroying it releases nothing.
// Load assigns the members in list order and stops at the first lookup that returns null. After
// such a throw the rows before the failing one are set, while that one and those after it are
// still null on a fresh table, so the table must not be used for drawing. The addresses belong to
// the context that was current during Load, and some platforms give different ones for another
// context.
struct Api {
// Turns a row into a member: X(void, Clear, (GLbitfield)) becomes void(GLAPIENTRY*
// Clear)(GLbitfield) = nullptr. The parameter list carries its own parentheses, so its commas do
// not split the macro arguments and it can be pasted straight behind the name. GLAPIENTRY is the
// calling convention of the GL library. On 32-bit Windows it differs from the compiler's default,
// and a call through a pointer declared without it would upset the stack.
#define VELMORA_GL_DECLARE(ret, name, params) ret(GLAPIENTRY* name) params = nullptr;
    // No semicolon follows because each expanded row ends with its own. A row listed twice fails
    // to compile, since it declares the same member again. A misspelt name compiles and is noticed
    // only when Load throws. A wrong parameter list is not noticed at all, because Load casts
    // whatever address it gets to the declared type, so rows must match the GL signatures exactly.
    // The list macro stays defined after this header because Load expands it too.
    VELMORA_GL_FUNCTIONS(VELMORA_GL_DECLARE)
#undef VELMORA_GL_DECLARE

    using Loader = void* (*)(const char* name);
    // Throws std::runtime_error naming the first missing function.
    void Load(Loader loader);
};

} // namespace Engine::Gl
