/*
 * Holds the GLSL text of the backend's programs and turns a vertex and fragment pair into a linked
 * program. The text carries no version line; CompileShader puts that and the caller's defines in
 * front, so one source serves desktop GL and ES. A pair links only while the fragment inputs match
 * the vertex outputs, so vUv, vColor and vWorld have to change on both sides together.
 */
#include "GlShaders.h"

#include <stdexcept>
#include <string>

namespace Engine::Gl {

// The lighting every lit surface shares: a directional light mixed over the ambient (so colours
// stay pastel instead of blowing out), a soft rim towards the silhouette, then emission.
#define VELMORA_GL_LIGHTING                                                                                  \
    "uniform vec3 uLightDir;\n"                                                                              \
    "uniform vec3 uLightColor;\n"                                                                            \
    "uniform vec3 uAmbient;\n"                                                                               \
    "uniform vec3 uRimColor;\n"                                                                              \
    "uniform float uRimStrength;\n"                                                                          \
    "uniform float uRimPower;\n"                                                                             \
    "uniform vec3 uCameraPos;\n"                                                                             \
    "vec3 Shade(vec3 base, vec3 n, vec3 world) {\n"                                                          \
    "    float d = max(dot(n, -uLightDir), 0.0);\n"                                                          \
    "    vec3 light = mix(uAmbient, uLightColor, d);\n"                                                      \
    "    vec3 v = normalize(uCameraPos - world);\n"                                                          \
    "    float rim = exp2(log2(max(1.0 - dot(n, v), 1e-4)) * uRimPower) * uRimStrength;\n"                   \
    "    return base * light + uRimColor * rim * (0.5 + 0.5 * d);\n"                                         \
    "}\n"

// An attribute location holds one vec4, so the model matrix arrives as four columns. With a scale
// of 2 along x, iModel0 is (2, 0, 0) and its squared length 4, so the normal (1, 0, 0) becomes 2 *
// 1/4 = 0.5, the inverse scale. The 1e-12 floor keeps an axis scaled to zero from dividing by
// zero.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec3 aNormal;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
#ifdef LINE_BAND
out float vObjectY;
#endif
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifdef LINE_BAND
    vObjectY = aPosition.y;
#endif
    // Normals follow the inverse transpose; for rotation and scale without shear that is each
    // axis divided by its squared length, far cheaper than an inverse per vertex.
    vNormal = iModel0.xyz * (aNormal.x / max(dot(iModel0.xyz, iModel0.xyz), 1e-12)) +
              iModel1.xyz * (aNormal.y / max(dot(iModel1.xyz, iModel1.xyz), 1e-12)) +
              iModel2.xyz * (aNormal.z / max(dot(iModel2.xyz, iModel2.xyz), 1e-12));
    vUv = aUv;
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Without SMOOTH vNormal is not read, which matters because welded flat meshes carry zero normals
// that normalize cannot handle. The rim in Shade is a power written as exp2(log2(x) * p); its 1e-4
// floor keeps log2 finite. With half width 0.1 and edge 0.01, d = 0.05 is halfway through the
// core's fade while band is still 1, and at d = 0.1 band is 0.5.
const char* const MeshFragment = VELMORA_GL_LIGHTING R"(
uniform sampler2D uMainTex;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
#ifdef LINE_BAND
in float vObjectY;
uniform vec4 uLine; // centre height, half width (object space), unused, unused
uniform vec4 uLineColor;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = vColor * texture(uMainTex, vUv);
#else
    vec4 base = vColor;
#endif
    // SMOOTH and LIT are compiled in rather than chosen by uniforms: a software rasteriser runs
    // both sides of a branch for every pixel, and an unlit surface would still pay for Shade.
#ifdef SMOOTH
    vec3 n = normalize(vNormal);
#else
    // Flat shading: the facet's normal from how the position changes across the screen (x
    // right, y up; the cross product of the two points away from the viewer, so flip it).
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
#endif
#ifdef LIT
    vec3 rgb = Shade(base.rgb, n, vWorld) + vEmission;
#else
    vec3 rgb = base.rgb + vEmission;
#endif
#ifdef LINE_BAND
    // A band with soft one-pixel edges: the colour in its middle, a dark rim along both sides so
    // it reads over pale and dark liquid alike, lit a little so it sits on the curved surface.
    float edge = max(fwidth(vObjectY), 1e-5);
    float d = abs(vObjectY - uLine.x);
    float band = 1.0 - smoothstep(uLine.y - edge, uLine.y + edge, d);
    float core = 1.0 - smoothstep(uLine.y * 0.5 - edge, uLine.y * 0.5 + edge, d);
    vec3 lineRgb = mix(uLineColor.rgb * 0.3, uLineColor.rgb, core);
    lineRgb = mix(lineRgb, Shade(lineRgb, n, vWorld), 0.35);
    fragColor = vec4(mix(rgb, lineRgb, band), mix(base.a, uLineColor.a, band));
#else
    fragColor = vec4(rgb, base.a);
#endif
}
)";

// The corner is turned first and then laid along the camera's right and up, so the quad faces the
// camera at any roll. With iRotation 90 the corner (0.5, 0) becomes (0, 0.5). vUv comes from the
// unturned corner, so the picture turns with the quad.
const char* const BillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    float a = radians(iRotation);
    vec2 c = vec2(aCorner.x * cos(a) - aCorner.y * sin(a), aCorner.x * sin(a) + aCorner.y * cos(a));
    vec3 world = iCenterSize.xyz + (uCameraRight * c.x + uCameraUp * c.y) * iCenterSize.w;
    vUv = aCorner + 0.5;
    vColor = iColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uUvRect picks a part of the texture, from xy to zw. With x from 0.25 to 0.5, the quad's middle
// samples at 0.375.
const char* const BillboardFragment = R"(
uniform sampler2D uMainTex;
uniform vec4 uUvRect;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uMainTex, mix(uUvRect.xy, uUvRect.zw, vUv));
}
)";

// Rebuilds a sphere from a flat quad. At p = (0.6, 0) r2 is 0.36, so the normal leans 0.6 to the
// right and 0.8 towards the viewer. The discard comes before the square root, which is undefined
// for r2 above 1. p ignores the quad's roll, so the normal is right only for iRotation 0.
const char* const SphereFragment = VELMORA_GL_LIGHTING R"(
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraForward;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r2 = dot(p, p);
    if (r2 > 1.0) discard;
    vec3 n = normalize(uCameraRight * p.x + uCameraUp * p.y - uCameraForward * sqrt(1.0 - r2));
    vec3 rgb = Shade(vColor.rgb, n, vWorld);
    vec3 h = normalize(-uLightDir - uCameraForward);
    rgb += vec3(pow(max(dot(n, h), 0.0), 48.0) * 0.6);
    fragColor = vec4(rgb, vColor.a);
}
)";

// Pixels count from the bottom left: on an 800 by 600 screen (0, 0) maps to (-1, -1) and (400,
// 300) to the centre.
const char* const UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Attribute locations and outputs equal UiVertex's, so the same vertex layout feeds it and
// UiFragment can follow it.
const char* const WorldTextVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const UiFragment = R"(
uniform sampler2D uMainTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uMainTex, vUv);
}
)";

// A discarded fragment leaves the stencil untouched. The test is on the tinted alpha: 5/255
// (0.0196) is dropped and 6/255 (0.0235) kept.
const char* const UiMaskFragment = R"(
uniform sampler2D uMainTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uMainTex, vUv);
    if (c.a <= 0.02) discard;
    fragColor = c;
}
)";

namespace {

// Returns a shader the caller owns, or deletes it and throws. `defines` has to end with a newline:
// MeshFragment and SphereFragment start directly with a uniform line, which would otherwise become
// part of the last #define.
GLuint CompileShader(const Api& gl, GLenum type, bool es, const char* source, const char* defines) {
    const std::string header =
        std::string(es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + defines;
    const GLchar* parts[] = {header.c_str(), source};
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl.DeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

// Both stages get the same defines, so a varying such as vObjectY exists in both or in neither.
// The caller owns the returned program.
GLuint CompileProgram(const Api& gl, bool es, const char* vertex, const char* fragment, const char* defines) {
    const GLuint vs = CompileShader(gl, GL_VERTEX_SHADER, es, vertex, defines);
    GLuint fs = 0;
    // vs is a bare handle, so it is deleted by hand when the fragment stage throws.
    try {
        fs = CompileShader(gl, GL_FRAGMENT_SHADER, es, fragment, defines);
    } catch (...) {
        gl.DeleteShader(vs);
        throw;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Attached shaders are only marked for deletion here and go with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        gl.DeleteProgram(program);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return program;
}

} // namespace Engine::Gl
