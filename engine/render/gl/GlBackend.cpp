/*
 * Draws whole frames with OpenGL: Draw clears the target, renders every view's solids, fluid,
 * transparent items, billboards and world text, then lays the interface on top. Meshes and
 * textures are copied to the GPU when first needed, keyed by their ids, copied again when their
 * version changes, and released after many frames without use. The entry points must be loaded
 * before Init creates programs and buffers, and the GL context must be current while drawing and
 * on destruction. The passes share GL state, one scratch vector and the frame counter, so their
 * order matters.
 */
#include "GlBackend.h"

#include "engine/platform/Log.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlWarmUp.h"
#include "engine/render/gl/GlWeld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

// Uploads not drawn for this many frames are released.
constexpr int UnusedFrames = 300;
// Uploads made ahead of use (Preload) wait this long for their first draw: a player may stay a
// while in the room before the level whose pictures the loading scene sent.
constexpr int PreloadedFrames = 3600;

// The GPU copy of one Mesh. A vao of 0 means the GL objects do not exist yet; version is the
// source's version at the last upload, and lastUsed is the frame number of the last draw.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;
};

// The GPU copy of one Texture. A name of 0 means there is no GL texture, and lastUsed is compared
// with a longer limit while preloaded is set.
struct GpuTexture {
    GLuint name = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;
    bool preloaded = false; // uploaded ahead of use and not drawn yet
};

// Uniform locations for any of the programs, whichever uniforms it really has. GL reports a
// missing uniform as -1 and ignores values set at -1, so SetLighting can send the full set to
// every program without asking which ones it uses.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1, mainTex = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, rimColor = -1, rimStrength = -1, rimPower = -1,
          cameraPos = -1;
    GLint cameraRight = -1, cameraUp = -1, cameraForward = -1;
    GLint screen = -1, uvRect = -1, model = -1;
    GLint line = -1, lineColor = -1;
};

// Per mesh instance: model matrix (16), colour (4), emission (4).
constexpr int InstanceFloats = 24;
// 24 floats of 4 bytes give 96 bytes per instance: the matrix at 0, colour at 64 and emission at
// 80. DrawItems writes and reads exactly these offsets.
constexpr GLsizei InstanceStride = InstanceFloats * sizeof(float);
// Per billboard: centre and size (4), colour (4), roll (1).
constexpr int BillboardFloats = 9;
// 9 floats give 36 bytes, with the parts at offsets 0, 16 and 32, as the billboard vertex array is
// set up in Init.
constexpr GLsizei BillboardStride = BillboardFloats * sizeof(float);

// While a buffer is bound, GL reads the pointer arguments of its vertex and index calls as byte
// offsets into that buffer, hence the cast from a number.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

// Holds all GL objects and the state that lasts between frames. It has no destructor of its own
// that frees GL objects; GlBackend calls Shutdown for that.
struct GlBackend::Impl {
    Gl::Api gl;
    bool es = false;
    std::string description;
    // Lit and smooth shading are compiled into each mesh program: indexed by MeshVariant.
    std::array<MeshProgram, 4> mesh, meshTextured, glassLine;
    MeshProgram billboard, sphere, ui, uiMask, worldText;
    GLuint instanceVbo = 0;
    GLuint quadVbo = 0, quadIbo = 0, billboardVao = 0, billboardVbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLuint white = 0, dot = 0;
    // Every program Build made, for the warm-up; and the warm-up's own zero-sized triangle.
    std::vector<GLuint> programs;
    Gl::ProgramWarmUp warmUp;
    // Index of the next program and state pair for WarmUpStep; it only grows, so the warm-up runs
    // once.
    int warmStep = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    // Instance data under construction. Each pass refills it and hands it to BufferData, which
    // copies it, so the next pass may overwrite it while keeping the allocated memory.
    std::vector<float> scratch;
    // Counts Draw calls and is raised before drawing, so the first drawn frame is 1 and uploads
    // made before it are stamped 0.
    int frame = 0;
    int drawCalls = 0;
    int width = 0, height = 0;
    Color emptyColor = Color::Hex(0xFBE3EC);

    // Compiles one program and looks up every uniform name the backend knows. The id also goes
    // into programs, which is what Shutdown deletes and WarmUpStep walks through, so programs
    // should be made only here.
    MeshProgram Build(const char* vs, const char* fs, const char* defines = "") {
        MeshProgram p;
        p.id = Gl::CompileProgram(gl, es, vs, fs, defines);
        programs.push_back(p.id);
        auto loc = [&](const char* name) {
            return gl.GetUniformLocation(p.id, name);
        };
        p.viewProjection = loc("uViewProjection");
        p.mainTex = loc("uMainTex");
        p.lightDir = loc("uLightDir");
        p.lightColor = loc("uLightColor");
        p.ambient = loc("uAmbient");
        p.rimColor = loc("uRimColor");
        p.rimStrength = loc("uRimStrength");
        p.rimPower = loc("uRimPower");
        p.cameraPos = loc("uCameraPos");
        p.cameraRight = loc("uCameraRight");
        p.cameraUp = loc("uCameraUp");
        p.cameraForward = loc("uCameraForward");
        p.screen = loc("uScreen");
        p.uvRect = loc("uUvRect");
        p.model = loc("uModel");
        p.line = loc("uLine");
        p.lineColor = loc("uLineColor");
        return p;
    }

    // The new texture stays bound to the active unit, and the caller owns the returned name.
    GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool point) {
        GLuint name = 0;
        gl.GenTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D, name);
        Upload(w, h, rgba, point);
        return name;
    }
    // Fills whichever texture is bound to the active unit, so the caller binds first. Rows are
    // taken as tightly packed RGBA bytes.
    void Upload(int w, int h, const std::uint8_t* rgba, bool point) {
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
        // setting the texture would be incomplete and would not sample properly.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void Init() {
        const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
        // ES contexts start their version text with these nine characters, as in "OpenGL ES 3.0",
        // while desktop ones start with the number. The result goes to CompileProgram for every
        // program, so it must be known before the first Build.
        es = version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
        description = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
        // Bit 0 of v means lit and bit 1 means smooth, so 0 has neither, 1 is lit, 2 is smooth and
        // 3 is both. DrawItems computes its variant index with the same bits. Three programs per
        // value make twelve.
        for (int v = 0; v < 4; ++v) {
            const std::string shading =
                std::string((v & 1) != 0 ? "#define LIT\n" : "") + ((v & 2) != 0 ? "#define SMOOTH\n" : "");
            mesh[v] = Build(Gl::MeshVertex, Gl::MeshFragment, shading.c_str());
            // The joined string is a temporary that lives until the Build call returns, long
            // enough for the compile.
            meshTextured[v] =
                Build(Gl::MeshVertex, Gl::MeshFragment, ("#define TEXTURED\n" + shading).c_str());
            glassLine[v] = Build(Gl::MeshVertex, Gl::MeshFragment, ("#define LINE_BAND\n" + shading).c_str());
        }
        billboard = Build(Gl::BillboardVertex, Gl::BillboardFragment);
        sphere = Build(Gl::BillboardVertex, Gl::SphereFragment);
        ui = Build(Gl::UiVertex, Gl::UiFragment);
        uiMask = Build(Gl::UiVertex, Gl::UiMaskFragment);
        worldText = Build(Gl::WorldTextVertex, Gl::UiFragment);

        gl.GenBuffers(1, &instanceVbo);
        const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
        white = MakeTexture(1, 1, whitePixel, true);
        // A soft round dot: the look of particles whose sprite is missing.
        constexpr int DotSize = 32;
        // All bytes start at 255, so the dot is white throughout and the loop below only has to
        // write alpha.
        std::vector<std::uint8_t> dotPixels(DotSize * DotSize * 4, 255);
        for (int y = 0; y < DotSize; ++y) {
            for (int x = 0; x < DotSize; ++x) {
                // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so
                // the dot is centred between pixels 15 and 16.
                const float dx = (static_cast<float>(x) + 0.5f) / DotSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / DotSize * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Full strength up to a radius of 0.6, then falling to zero at 1. Squaring softens
                // the rim: at r = 0.8, a is 0.5 and the stored alpha is 0.25 * 255, cut to 63.
                const float a = std::clamp((1.0f - r) * 2.5f, 0.0f, 1.0f);
                dotPixels[static_cast<std::size_t>((y * DotSize + x) * 4 + 3)] =
                    static_cast<std::uint8_t>(a * a * 255);
            }
        }
        dot = MakeTexture(DotSize, DotSize, dotPixels.data(), false);

        // One quad for billboards and spheres, instanced.
        const float corners[] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
        // Two triangles share the diagonal from corner 0 to corner 2, both in clockwise order.
        const GLushort quad[] = {0, 1, 2, 0, 2, 3};
        gl.GenVertexArrays(1, &billboardVao);
        gl.BindVertexArray(billboardVao);
        gl.GenBuffers(1, &quadVbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, quadVbo);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
        gl.GenBuffers(1, &quadIbo);
        // The index buffer binding is stored in the bound vertex array, so this must happen while
        // billboardVao is bound; DrawQuads then needs no index binding.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        gl.GenBuffers(1, &billboardVbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, billboardVbo);
        // Attributes 1 to 3 advance once per instance instead of once per vertex, while the corner
        // in attribute 0 keeps advancing per vertex.
        for (GLuint a = 1; a <= 3; ++a) {
            gl.EnableVertexAttribArray(a);
            gl.VertexAttribDivisor(a, 1);
        }
        // Each pointer call records the buffer bound at that moment, here billboardVbo. Later
        // uploads may resize that buffer without repeating this setup.
        gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, BillboardStride, Offset(0));
        gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, BillboardStride, Offset(16));
        gl.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, BillboardStride, Offset(32));

        // One vertex array serves both the interface and world text, which use the same UiVertex
        // layout. Its buffers stay empty until a pass fills them.
        gl.GenVertexArrays(1, &uiVao);
        gl.BindVertexArray(uiVao);
        gl.GenBuffers(1, &uiVbo);
        gl.GenBuffers(1, &uiIbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        gl.EnableVertexAttribArray(0);
        gl.EnableVertexAttribArray(1);
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                               Offset(offsetof(UiVertex, position)));
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
        gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
        // Unbinding keeps later index buffer bindings from being recorded in uiVao by accident.
        gl.BindVertexArray(0);
    }

    // Frees everything the backend created on the GPU. The maps keep their stale names, so nothing
    // may be drawn afterwards.
    void Shutdown() {
        for (auto& [id, m] : meshes) {
            ReleaseMesh(m);
        }
        for (auto& [id, t] : textures) {
            gl.DeleteTextures(1, &t.name);
        }
        const GLuint buffers[] = {instanceVbo, quadVbo, quadIbo, billboardVbo, uiVbo, uiIbo};
        gl.DeleteBuffers(6, buffers);
        const GLuint arrays[] = {billboardVao, uiVao};
        gl.DeleteVertexArrays(2, arrays);
        const GLuint own[] = {white, dot};
        gl.DeleteTextures(2, own);
        warmUp.Release(gl);
        for (GLuint id : programs) { // every program Build made, the mesh variants included
            gl.DeleteProgram(id);
        }
    }

    // Deletes the GL objects but leaves the names in the struct, so the caller must drop the
    // entry; reusing it would make MeshFor bind a deleted vertex array.
    void ReleaseMesh(GpuMesh& m) {
        gl.DeleteVertexArrays(1, &m.vao);
        gl.DeleteBuffers(1, &m.vbo);
        gl.DeleteBuffers(1, &m.ibo);
    }

    // Returns the mesh's GPU copy, creating or refreshing it when needed, and leaves its vertex
    // array bound for the draw that follows. The reference stays valid when the map grows, until
    // the entry is erased.
    GpuMesh& MeshFor(const Mesh& source) {
        GpuMesh& m = meshes[source.Id()];
        m.lastUsed = frame;
        if (m.vao == 0) {
            gl.GenVertexArrays(1, &m.vao);
            gl.GenBuffers(1, &m.vbo);
            gl.GenBuffers(1, &m.ibo);
            gl.BindVertexArray(m.vao);
            gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
            gl.EnableVertexAttribArray(0);
            gl.EnableVertexAttribArray(1);
            gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Gl::WeldedVertex),
                                   Offset(offsetof(Gl::WeldedVertex, position)));
            gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Gl::WeldedVertex),
                                   Offset(offsetof(Gl::WeldedVertex, uv)));
            // Normals use slot 8 because slots 2 to 7 hold the per-instance matrix, colour and
            // emission.
            gl.EnableVertexAttribArray(8);
            gl.VertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(Gl::WeldedVertex),
                                   Offset(offsetof(Gl::WeldedVertex, normal)));
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            // Only the stepping is set here. DrawItems supplies the pointers for these slots
            // before each draw, since their offset depends on where the batch starts.
            for (GLuint a = 2; a <= 7; ++a) {
                gl.EnableVertexAttribArray(a);
                gl.VertexAttribDivisor(a, 1);
            }
        } else {
            gl.BindVertexArray(m.vao);
        }
        // Welding and uploading run only when the source has changed since the last copy;
        // otherwise the existing buffers are drawn as they are.
        if (m.version != source.Version()) {
            m.version = source.Version();
            std::vector<Gl::WeldedVertex> vertices;
            std::vector<std::uint32_t> indices;
            Gl::Weld(source, vertices, indices);
            // Unlike the index buffer, the array buffer binding is not part of the vertex array,
            // so it must be set again. The index upload below reaches m.ibo through the bound
            // vertex array.
            gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
            gl.BufferData(GL_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(vertices.size() * sizeof(Gl::WeldedVertex)),
                          vertices.data(), GL_STATIC_DRAW);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                          GL_STATIC_DRAW);
            m.indexCount = static_cast<GLsizei>(indices.size());
        }
        return m;
    }

    // Binds a texture for drawing and marks it as used in this frame. Clearing preloaded puts it
    // under the shorter UnusedFrames limit from now on.
    void BindTexture(const Texture* texture, GLuint fallback) {
        gl.ActiveTexture(GL_TEXTURE0);
        if (texture == nullptr) {
            gl.BindTexture(GL_TEXTURE_2D, fallback);
            return;
        }
        GpuTexture& t = TextureFor(*texture);
        t.lastUsed = frame;
        t.preloaded = false;
    }

    // Binds the texture's upload to unit 0, uploading it first when missing or out of date.
    GpuTexture& TextureFor(const Texture& texture) {
        // An id seen for the first time gets an empty entry here, with name 0, and falls through
        // to the creation below.
        GpuTexture& t = textures[texture.Id()];
        if (t.name != 0 && t.version != texture.Version()) {
            // A changed picture (a glyph added to an atlas, a repainted sprite) goes into a new
            // texture object: frames still being drawn keep the old one, where writing into
            // it in place would make a deferred rasteriser finish them first (a 50-100 ms
            // stall per change at phone sizes under the software renderer).
            gl.DeleteTextures(1, &t.name);
            t.name = 0;
        }
        if (t.name == 0) {
            gl.GenTextures(1, &t.name);
        }
        gl.BindTexture(GL_TEXTURE_2D, t.name);
        if (t.version != texture.Version()) {
            t.version = texture.Version();
            Upload(texture.Width(), texture.Height(), texture.Pixels().data(),
                   texture.filter == TextureFilter::Point);
        }
        return t;
    }

    // Looks for old uploads only every 120 frames, so release can come later than the limit. A
    // mesh last drawn in frame 100 is kept at frame 360 (260 frames) and released at 480. If it is
    // needed again, MeshFor uploads it anew.
    void ReleaseUnused() {
        if (frame % 120 != 0) {
            return;
        }
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed >= UnusedFrames) {
                ReleaseMesh(it->second);
                // Erasing returns the next entry; stepping the erased iterator forward would be
                // invalid.
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed >= (it->second.preloaded ? PreloadedFrames : UnusedFrames)) {
                gl.DeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Makes p the current program and gives it the camera and light values. The program stays in
    // use on return, which DrawFluid and DrawBillboards rely on.
    void SetLighting(const MeshProgram& p, const FrameLighting& l, const RenderView& view) {
        gl.UseProgram(p.id);
        // The matrices are stored column by column as GL expects, so no transpose is asked for.
        // The product is a temporary that lives until the call has copied it.
        gl.UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &(view.projection * view.view)[0][0]);
        gl.Uniform1i(p.mainTex, 0);
        gl.Uniform3f(p.lightDir, l.lightDirection.x, l.lightDirection.y, l.lightDirection.z);
        gl.Uniform3f(p.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
        gl.Uniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        gl.Uniform3f(p.rimColor, l.rimColor.r, l.rimColor.g, l.rimColor.b);
        gl.Uniform1f(p.rimStrength, l.rimStrength);
        gl.Uniform1f(p.rimPower, l.rimPower);
        gl.Uniform3f(p.cameraPos, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        // The rows of the view matrix are the camera's axes in world space.
        const Matrix4& v = view.view;
        // The first index is the column, so fixing the second index and stepping the first walks
        // along a row.
        gl.Uniform3f(p.cameraRight, v[0][0], v[1][0], v[2][0]);
        gl.Uniform3f(p.cameraUp, v[0][1], v[1][1], v[2][1]);
        gl.Uniform3f(p.cameraForward, v[0][2], v[1][2], v[2][2]);
    }

    // Couples blending with depth writes: opaque geometry writes depth, while blended geometry
    // does not, so it cannot hide blended things drawn after it. The depth test itself is left as
    // it is.
    void SetBlend(BlendMode blend) {
        if (blend == BlendMode::Opaque) {
            gl.Disable(GL_BLEND);
            gl.DepthMask(GL_TRUE);
            return;
        }
        gl.Enable(GL_BLEND);
        gl.DepthMask(GL_FALSE);
        if (blend == BlendMode::Additive) {
            // Adds the source, weighted by its alpha, to the colour and leaves the target's alpha
            // unchanged.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75, where the colour factors would give 0.5.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    // Draws items in list order, joining neighbours with the same mesh, material and texture into
    // one instanced draw. Only neighbours are joined, so the order is kept: A A B A takes three
    // draws. DrawView must already have set the camera and light uniforms of the mesh programs, as
    // only the programs are switched here.
    void DrawItems(const std::vector<RenderItem>& items, bool transparent) {
        if (items.empty()) {
            return;
        }
        scratch.resize(items.size() * InstanceFloats);
        float* out = scratch.data();
        for (const RenderItem& item : items) {
            std::memcpy(out, &item.model[0][0], 16 * sizeof(float));
            const Color c = item.color;
            const Color e = item.emission;
            const float tail[8] = {c.r, c.g, c.b, c.a, e.r, e.g, e.b, e.a};
            std::memcpy(out + 16, tail, sizeof tail);
            out += InstanceFloats;
        }
        // All instances go up in one upload, and each batch below reads its own slice of it.
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
                      scratch.data(), GL_STREAM_DRAW);
        // GL never gives a program the name 0, so the first batch always selects its program.
        GLuint current = 0;

        for (std::size_t first = 0; first < items.size();) {
            const RenderItem& head = items[first];
            const bool band = head.material->shader == MaterialShader::GlassLine;
            std::size_t end = first + 1;
            // Each band has its own height and colour: one draw per renderer.
            while (!band && end < items.size() && items[end].mesh == head.mesh &&
                   items[end].material == head.material && items[end].texture == head.texture) {
                ++end;
            }
            const Material& material = *head.material;
            // The list decides the pass, not the material: an opaque material in the transparent
            // list is blended normally, and in the opaque list the material's blend mode is
            // ignored.
            SetBlend(transparent
                         ? (material.blend == BlendMode::Opaque ? BlendMode::Transparent : material.blend)
                         : BlendMode::Opaque);
            if (material.doubleSided) {
                gl.Disable(GL_CULL_FACE);
            } else {
                gl.Enable(GL_CULL_FACE);
            }
            const std::size_t variant =
                (material.shading == MaterialShading::Lit ? 1u : 0u) | (head.mesh->smoothShading ? 2u : 0u);
            // A band takes precedence over a texture, so a GlassLine item uses the glassLine
            // program even when it has one.
            const MeshProgram& program = (band                      ? glassLine
                                          : head.texture != nullptr ? meshTextured
                                                                    : mesh)[variant];
            if (program.id != current) {
                current = program.id;
                gl.UseProgram(current);
            }
            if (band) {
                const LineBand& l = head.line;
                gl.Uniform4f(program.line, l.Height(), l.width * 0.5f, 0.0f, 0.0f);
                gl.Uniform4f(program.lineColor, l.color.r, l.color.g, l.color.b, l.color.a);
            }
            BindTexture(head.texture, white);
            const GpuMesh& gpu = MeshFor(*head.mesh);
            // MeshFor may have left the mesh's own vertex buffer bound, and the pointer calls
            // below record whichever buffer is bound now.
            gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // The batch start is applied through the pointers because OpenGL ES 3.0 has no draw
            // call with a base instance. A batch starting at item 3 reads from byte 3 * 96 = 288.
            const std::size_t base = first * InstanceStride;
            // A matrix attribute takes four slots, one per column of 16 bytes, here slots 2 to 5.
            for (GLuint col = 0; col < 4; ++col) {
                gl.VertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, InstanceStride,
                                       Offset(base + col * 16));
            }
            gl.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, InstanceStride, Offset(base + 64));
            gl.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, InstanceStride, Offset(base + 80));
            gl.DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, Offset(0),
                                     static_cast<GLsizei>(end - first));
            ++drawCalls;
            first = end;
        }
        gl.BindVertexArray(0);
    }

    // Billboards and spheres share the instanced quad.
    void DrawQuads(std::size_t count, const float* data) {
        gl.BindVertexArray(billboardVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, billboardVbo);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * BillboardStride), data,
                      GL_STREAM_DRAW);
        gl.DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, Offset(0), static_cast<GLsizei>(count));
        ++drawCalls;
        gl.BindVertexArray(0);
    }

    void DrawFluid(const RenderView& view, const FrameLighting& lighting) {
        if (view.fluid.empty()) {
            return;
        }
        // Fluid is drawn as opaque quads that write depth, so the transparent passes after it are
        // tested against it.
        SetLighting(sphere, lighting, view);
        SetBlend(BlendMode::Opaque);
        gl.Disable(GL_CULL_FACE);
        scratch.clear();
        for (const FluidSphere& s : view.fluid) {
            // The size slot takes the diameter because the quad is one unit wide: a radius of 0.25
            // is sent as 0.5. The closing zero fills the roll slot, keeping the record at nine
            // floats.
            scratch.insert(scratch.end(), {s.position.x, s.position.y, s.position.z, s.radius * 2, s.color.r,
                                           s.color.g, s.color.b, s.color.a, 0.0f});
        }
        DrawQuads(view.fluid.size(), scratch.data());
    }

    void DrawBillboards(const RenderView& view, const FrameLighting& lighting) {
        if (view.billboards.empty()) {
            return;
        }
        SetLighting(billboard, lighting, view);
        gl.Disable(GL_CULL_FACE);
        for (const BillboardBatch& batch : view.billboards) {
            SetBlend(batch.additive ? BlendMode::Additive : BlendMode::Transparent);
            BindTexture(batch.texture, dot);
            // Without a texture the whole dot is shown, because the batch's rectangle refers to a
            // picture that is not there.
            const Vector4 uv = batch.texture != nullptr ? batch.uvRect : Vector4(0, 0, 1, 1);
            gl.Uniform4f(billboard.uvRect, uv.x, uv.y, uv.z, uv.w);
            scratch.clear();
            for (const Billboard& b : batch.billboards) {
                scratch.insert(scratch.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r,
                                               b.color.g, b.color.b, b.color.a, b.rotation});
            }
            DrawQuads(batch.billboards.size(), scratch.data());
        }
    }

    // Draws each text item with its own matrix and one draw call, refilling the shared interface
    // buffers each time. Depth writes are off, but the depth test from DrawView still lets nearer
    // solids cover the text.
    void DrawWorldText(const RenderView& view) {
        if (view.worldText.empty()) {
            return;
        }
        gl.UseProgram(worldText.id);
        gl.UniformMatrix4fv(worldText.viewProjection, 1, GL_FALSE, &(view.projection * view.view)[0][0]);
        gl.Uniform1i(worldText.mainTex, 0);
        SetBlend(BlendMode::Transparent);
        gl.Disable(GL_CULL_FACE);
        gl.BindVertexArray(uiVao);
        for (const WorldTextItem& item : view.worldText) {
            gl.UniformMatrix4fv(worldText.model, 1, GL_FALSE, &item.model[0][0]);
            BindTexture(item.texture, white);
            gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(item.vertices->size() * sizeof(UiVertex)),
                          item.vertices->data(), GL_STREAM_DRAW);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(item.indices->size() * sizeof(std::uint32_t)),
                          item.indices->data(), GL_STREAM_DRAW);
            gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indices->size()), GL_UNSIGNED_INT,
                            Offset(0));
            ++drawCalls;
        }
        gl.BindVertexArray(0);
    }

    void DrawView(const RenderView& view, const FrameLighting& lighting) {
        const auto x = static_cast<GLint>(view.pixelRect.x);
        const auto y = static_cast<GLint>(view.pixelRect.y);
        const auto w = static_cast<GLsizei>(view.pixelRect.z);
        const auto h = static_cast<GLsizei>(view.pixelRect.w);
        // The casts cut off fractions, so a view 0.9 pixels wide counts as 0 and is skipped,
        // leaving its area as it was.
        if (w <= 0 || h <= 0) {
            return;
        }
        gl.Viewport(x, y, w, h);
        // Clearing ignores the viewport but obeys the scissor box, so this keeps the clears below
        // inside the view's rectangle.
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(x, y, w, h);
        // Clearing depth has no effect while depth writes are off, and the blended passes of an
        // earlier view may have left them off.
        gl.DepthMask(GL_TRUE);
        if (view.clearColor) {
            const Color& c = view.backgroundColor;
            gl.ClearColor(c.r, c.g, c.b, 1.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // The view is drawn over the colours already there, but with fresh depth, so earlier
            // views cannot hide it.
            gl.Clear(GL_DEPTH_BUFFER_BIT);
        }
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        // Uniform values belong to each program, so all twelve mesh programs are prepared before
        // DrawItems starts switching between them.
        for (const auto* variants : {&meshTextured, &glassLine, &mesh}) {
            for (const MeshProgram& p : *variants) {
                SetLighting(p, lighting, view);
            }
        }
        DrawItems(view.opaque, false);
        DrawFluid(view, lighting);
        DrawItems(view.transparent, true);
        DrawBillboards(view, lighting);
        DrawWorldText(view);
        gl.Disable(GL_SCISSOR_TEST);
    }

    // Draws the interface commands in order, using the stencil buffer for nested masks. With an
    // outer mask at depth 0, its shape raises the stencil from 0 to 1, and content at depth 1 is
    // drawn only where it equals 1. A mask inside raises 1 to 2, and ending it lowers 2 back to 1.
    // Draw clears the stencil to 0 beforehand.
    void DrawInterface(const UiDrawList& list) {
        if (list.commands.empty() || list.vertices.empty()) {
            return;
        }
        gl.Viewport(0, 0, width, height);
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
        gl.DepthMask(GL_FALSE);
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The order matters: ui comes last and so stays in use, matching masking = false below.
        for (const MeshProgram* p : {&uiMask, &ui}) {
            gl.UseProgram(p->id);
            gl.Uniform2f(p->screen, static_cast<float>(width), static_cast<float>(height));
            gl.Uniform1i(p->mainTex, 0);
        }
        bool masking = false;
        gl.BindVertexArray(uiVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                      list.vertices.data(), GL_STREAM_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                      list.indices.data(), GL_STREAM_DRAW);
        for (const UiDrawCommand& cmd : list.commands) {
            if (cmd.indexCount == 0) {
                continue;
            }
            const bool mask = cmd.kind != UiDrawKind::Triangles;
            // Content outside all masks needs no stencil test, so it is drawn everywhere.
            if (cmd.kind == UiDrawKind::Triangles && cmd.stencilDepth == 0) {
                gl.Disable(GL_STENCIL_TEST);
            } else {
                gl.Enable(GL_STENCIL_TEST);
                gl.StencilMask(0xFF);
            }
            if (cmd.kind == UiDrawKind::Triangles) {
                gl.StencilFunc(GL_EQUAL, cmd.stencilDepth, 0xFF);
                gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            } else if (cmd.kind == UiDrawKind::BeginMask) {
                // Raises the stencil only where the enclosing masks already let pixels through, so
                // a nested mask can never reach outside its parent.
                gl.StencilFunc(GL_EQUAL, cmd.stencilDepth, 0xFF);
                gl.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            } else {
                // Closing uses the depth the mask began at, so the area it raised is found at that
                // depth plus one and is lowered again.
                gl.StencilFunc(GL_EQUAL, cmd.stencilDepth + 1, 0xFF);
                gl.StencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            }
            // Mask shapes normally change only the stencil; an opening mask may also show its
            // picture, while a closing one never does.
            const bool color = !mask || (cmd.kind == UiDrawKind::BeginMask && cmd.showMaskGraphic);
            gl.ColorMask(color, color, color, color);
            if (mask != masking) {
                masking = mask;
                gl.UseProgram(mask ? uiMask.id : ui.id);
            }
            BindTexture(cmd.texture.get(), white);
            // The offset is in bytes: a command starting at index 6 begins at byte 24.
            gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                            Offset(cmd.firstIndex * sizeof(std::uint32_t)));
            ++drawCalls;
        }
        // The last command may have been a mask that turned colour writes off.
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.Disable(GL_STENCIL_TEST);
        gl.BindVertexArray(0);
    }
};

// Loading comes first because Init calls GL at once. If Load throws, the destructor does not run,
// so Shutdown never calls through unset pointers.
GlBackend::GlBackend(Loader loader) : impl_(std::make_unique<Impl>()) {
    impl_->gl.Load(loader);
    impl_->Init();
    Log::Info("OpenGL backend on " + impl_->description);
}

GlBackend::~GlBackend() {
    impl_->Shutdown();
}

// Renders one complete frame and remembers its size for ReadPixels. The state set at the start
// does not rely on what the previous frame left behind.
void GlBackend::Draw(const RenderFrame& frame) {
    Impl& d = *impl_;
    ++d.frame;
    d.drawCalls = 0;
    d.width = frame.width;
    d.height = frame.height;
    auto& gl = d.gl;
    gl.FrontFace(GL_CW); // clockwise triangles face the viewer (left-handed meshes)
    gl.CullFace(GL_BACK);
    // The scissor box and the colour, depth and stencil masks all limit a clear, so they are
    // opened before the full clear below.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, frame.width, frame.height);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xFF);
    // Areas that no view covers keep this colour: the first view's background, or emptyColor when
    // there are no views.
    const Color clear = frame.views.empty() ? d.emptyColor : frame.views.front().backgroundColor;
    gl.ClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl.ClearStencil(0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const RenderView& view : frame.views) {
        d.DrawView(view, frame.lighting);
    }
    d.DrawInterface(frame.ui);
    d.ReleaseUnused();
    // GetError returns one recorded error and clears it, so a frame logs at most one warning here,
    // and its cause may lie in earlier calls.
    if (const GLenum error = gl.GetError(); error != GL_NO_ERROR) {
        Log::Warning("OpenGL error " + std::to_string(error) + " while drawing a frame");
    }
}

// Copies the last drawn frame into out as RGBA with the top row first. It returns false and leaves
// out unchanged when no frame with a positive size has been drawn.
bool GlBackend::ReadPixels(RenderImage& out) {
    Impl& d = *impl_;
    if (d.width <= 0 || d.height <= 0) {
        return false;
    }
    out.width = d.width;
    out.height = d.height;
    const std::size_t stride = static_cast<std::size_t>(d.width) * 4;
    std::vector<std::uint8_t> bottomUp(stride * static_cast<std::size_t>(d.height));
    d.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    d.gl.ReadPixels(0, 0, d.width, d.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgba.resize(bottomUp.size());
    // GL delivers the bottom row first, so the rows are turned over: with a height of 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < d.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * stride,
                    bottomUp.data() + static_cast<std::size_t>(d.height - 1 - y) * stride, stride);
    }
    // The picture is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return true;
}

// Uploads a texture before its first draw so that the draw need not wait for it.
void GlBackend::Preload(const Texture& texture) {
    Impl& d = *impl_;
    GpuTexture& t = d.TextureFor(texture);
    // Only new or still undrawn uploads get the longer waiting time, and calling this again
    // restarts it. A texture already drawn keeps its last use and the shorter limit.
    if (t.lastUsed == 0 || t.preloaded) {
        t.lastUsed = d.frame;
        t.preloaded = true;
    }
}

// Does one warm-up draw per call and returns whether more remain, so the work can be spread over
// frames. The call that does the last step already returns false, as do later calls.
bool GlBackend::WarmUpStep() {
    Impl& d = *impl_;
    const int states = Gl::ProgramWarmUp::States;
    const int steps = static_cast<int>(d.programs.size()) * states;
    if (d.warmStep >= steps) {
        return false;
    }
    const int step = d.warmStep++;
    // Goes through all states of one program before the next: with 4 states, step 9 would be
    // program 2 in state 1.
    d.warmUp.Draw(d.gl, d.programs[static_cast<std::size_t>(step / states)], step % states, {d.white, d.dot});
    if (const GLenum error = d.gl.GetError(); error != GL_NO_ERROR) {
        Log::Warning("OpenGL error " + std::to_string(error) + " while warming up a program");
    }
    return d.warmStep < steps;
}

// The reference stays valid as long as the backend exists.
const std::string& GlBackend::Description() const {
    return impl_->description;
}

// Blocks until the GPU has completed all commands given so far.
void GlBackend::Finish() {
    impl_->gl.Finish();
}

// Takes effect at the next Draw whose frame has no views.
void GlBackend::SetEmptyColor(const Color& color) {
    impl_->emptyColor = color;
}

// Counts the draws of the latest Draw call, which sets the counter back to zero when it starts.
int GlBackend::DrawCalls() const {
    return impl_->drawCalls;
}

} // namespace Engine
