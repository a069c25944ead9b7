// The web layer's WebGL programs: the driver's fixed-function arithmetic as
// vertex and fragment programs, their uniforms, the polygon stipple's texture
// (platform/web/fixedFunction.h).

#include "platform/web/fixedFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/glHeaders.h"
#include "platform/web/webGl.h"

namespace fixedFunction {

namespace {

// WebGL's side: the programs made so far, the one in use, a buffer of
// vertices and one of their order.
Program programs[featureSets];
Program* inUse = nullptr;
GLuint buffer = 0, orderBuffer = 0;
GLuint stippleTexture = 0;  // the polygon stipple of the window drawing, on texture unit 1
bool stippleLoaded = false;                       // whether it holds a pattern yet
std::array<unsigned char, 128> stippleBits = {};  // the pattern it holds

// --- WebGL program ----------------------------------------------------------

// The driver's fixed-function vertex program, operation by operation: the
// position through the rows of projection x modelview; the scene's ambient,
// then the light's ambient and its diffuse share added in that order; the
// alpha of the diffuse colour; clamped to [0, 1].
const char* vertexSource = R"(
attribute vec4 position;
attribute vec3 normal;
attribute vec4 color;
attribute vec2 texCoord;
attribute float along;
uniform vec4 mvpRows[4];
uniform vec4 modelviewRows[4];
uniform vec3 normalRows[3];
uniform bool colorTracking;
uniform vec4 modelAmbient;
uniform bool lightOn;
uniform vec4 lightAmbient;
uniform vec4 lightDiffuse;
uniform vec4 lightPosition;
uniform bool lightPositional;
uniform vec4 materialAmbient;
uniform vec4 materialDiffuse;
uniform float pointSize;
varying vec4 shade;
#ifdef TEXTURING
varying vec2 uv;
#endif
#ifdef LINE_STIPPLING
varying float alongLine;
#endif
#ifdef DEPTH_CLAMPING
varying vec2 clipDepth;  // z and w
#endif
void main() {
    gl_Position = vec4(dot(mvpRows[0], position), dot(mvpRows[1], position),
                       dot(mvpRows[2], position), dot(mvpRows[3], position));
#ifdef DEPTH_CLAMPING
    clipDepth = gl_Position.zw;
    gl_Position.z = 0.0;  // always within -w and w: no near or far plane
#endif
    gl_PointSize = pointSize;
#ifdef TEXTURING
    uv = texCoord;
#endif
#ifdef LINE_STIPPLING
    alongLine = along;
#endif
#ifndef LIGHTING
    shade = color;
#else
    vec4 ambient = colorTracking ? color : materialAmbient;
    vec4 diffuse = colorTracking ? color : materialDiffuse;
    vec4 sum = modelAmbient * ambient;
    if (lightOn) {
        vec3 toLight = lightPosition.xyz;
        if (lightPositional) {
            vec3 eye = vec3(dot(modelviewRows[0], position), dot(modelviewRows[1], position),
                            dot(modelviewRows[2], position));
            toLight = lightPosition.xyz - eye;
            toLight = toLight * inversesqrt(dot(toLight, toLight));
        }
        vec3 n = vec3(dot(normalRows[0], normal), dot(normalRows[1], normal),
                      dot(normalRows[2], normal));
        float facing = max(dot(n, toLight), 0.0);
        sum = sum + lightAmbient * ambient;
        sum = sum + facing * (lightDiffuse * diffuse);
    }
    sum.a = diffuse.a;
    shade = clamp(sum, 0.0, 1.0);
#endif
}
)";

const char* fragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 shade;
#ifdef TEXTURING
varying vec2 uv;
uniform sampler2D image;        // an alpha texture, modulating
#endif
#ifdef POLYGON_STIPPLING
uniform sampler2D stipple;      // the 32 x 32 pattern, from the window's lower left
uniform vec2 windowOrigin;
#endif
#ifdef LINE_STIPPLING
varying float alongLine;
uniform float linePattern[16];  // 16 bits, each factor pixels long
uniform float lineFactor;
#endif
#ifdef DEPTH_CLAMPING
varying vec2 clipDepth;
#endif
void main() {
#ifdef DEPTH_CLAMPING
    gl_FragDepthEXT = clamp(0.5 * clipDepth.x / clipDepth.y + 0.5, 0.0, 1.0);
#endif
#ifdef POLYGON_STIPPLING
    vec2 cell = mod(floor(gl_FragCoord.xy - windowOrigin), 32.0);
    if (texture2D(stipple, (cell + 0.5) / 32.0).a < 0.5) discard;
#endif
#ifdef LINE_STIPPLING
    float bit = mod(floor(alongLine / lineFactor), 16.0);
    float on = 0.0;
    for (int k = 0; k < 16; ++k)
        if (float(k) == bit) on = linePattern[k];
    if (on < 0.5) discard;
#endif
    vec4 color = shade;
#ifdef TEXTURING
    color.a = color.a * texture2D(image, uv).a;
#endif
    gl_FragColor = color;
}
)";

// A shader of the source, with the features' names defined before it.
GLuint compile(GLenum kind, unsigned features, const char* source) {
    std::string defined;
    // An extension is named before anything else of the shader.
    if ((features & depthClamping) && kind == GL_FRAGMENT_SHADER)
        defined += "#extension GL_EXT_frag_depth : require\n";
    if (features & depthClamping) defined += "#define DEPTH_CLAMPING\n";
    if (features & lighting) defined += "#define LIGHTING\n";
    if (features & texturing) defined += "#define TEXTURING\n";
    if (features & polygonStippling) defined += "#define POLYGON_STIPPLING\n";
    if (features & lineStippling) defined += "#define LINE_STIPPLING\n";
    const char* parts[2] = {defined.c_str(), source};
    const GLuint shader = emscripten_glCreateShader(kind);
    emscripten_glShaderSource(shader, 2, parts, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

void makeProgram(unsigned features, Program& made) {
    const GLuint id = emscripten_glCreateProgram();
    emscripten_glAttachShader(id, compile(GL_VERTEX_SHADER, features, vertexSource));
    emscripten_glAttachShader(id, compile(GL_FRAGMENT_SHADER, features, fragmentSource));
    emscripten_glBindAttribLocation(id, 0, "position");
    emscripten_glBindAttribLocation(id, 1, "normal");
    emscripten_glBindAttribLocation(id, 2, "color");
    emscripten_glBindAttribLocation(id, 3, "texCoord");
    emscripten_glBindAttribLocation(id, 4, "along");
    emscripten_glLinkProgram(id);
    emscripten_glUseProgram(id);
    const auto at = [id](const char* name) { return emscripten_glGetUniformLocation(id, name); };
    made.id = id;
    made.mvpRows.location = at("mvpRows");
    made.modelviewRows.location = at("modelviewRows");
    made.normalRows.location = at("normalRows");
    made.colorTracking.location = at("colorTracking");
    made.modelAmbient.location = at("modelAmbient");
    made.lightOn.location = at("lightOn");
    made.lightAmbient.location = at("lightAmbient");
    made.lightDiffuse.location = at("lightDiffuse");
    made.lightPosition.location = at("lightPosition");
    made.lightPositional.location = at("lightPositional");
    made.materialAmbient.location = at("materialAmbient");
    made.materialDiffuse.location = at("materialDiffuse");
    made.pointSize.location = at("pointSize");
    made.windowOrigin.location = at("windowOrigin");
    made.linePattern.location = at("linePattern");
    made.lineFactor.location = at("lineFactor");
    if (features & texturing) emscripten_glUniform1i(at("image"), 0);
    if (features & polygonStippling) emscripten_glUniform1i(at("stipple"), 1);
}
}  // namespace

// The program for these features in use, made the first time it is needed.
Program& useProgram(unsigned features) {
    if (buffer == 0) {
        emscripten_glGenBuffers(1, &buffer);
        emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
        emscripten_glGenBuffers(1, &orderBuffer);
        emscripten_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, orderBuffer);
        emscripten_glEnableVertexAttribArray(0);  // the position always varies
    }
    Program& wanted = programs[features];
    if (wanted.id == 0) makeProgram(features, wanted);
    else if (inUse != &wanted) emscripten_glUseProgram(wanted.id);
    inUse = &wanted;
    return wanted;
}

namespace {

void rows(const float m[16], float result[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) result[r * 4 + c] = m[c * 4 + r];
}

// The upper 3 x 3 of the modelview's inverse, transposed: what takes normals
// to eye space. Rotations and translations invert by transposing, scaled by
// the first row's squared length as the driver does; anything else by
// cofactors.
void normalMatrixRows(const Matrix& mv, float result[9]) {
    const float* in = mv.m;
    const auto at = [in](int r, int c) { return in[c * 4 + r]; };
    float inverse[9];  // row-major 3 x 3
    if (mv.anglePreserving) {
        float scale = at(0, 0) * at(0, 0) + at(0, 1) * at(0, 1) + at(0, 2) * at(0, 2);
        scale = scale == 0.0f ? 0.0f : 1.0f / scale;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) inverse[r * 3 + c] = scale * at(c, r);
    } else {
        const float det = at(0, 0) * (at(1, 1) * at(2, 2) - at(2, 1) * at(1, 2)) -
                          at(0, 1) * (at(1, 0) * at(2, 2) - at(2, 0) * at(1, 2)) +
                          at(0, 2) * (at(1, 0) * at(2, 1) - at(2, 0) * at(1, 1));
        const float d = det == 0.0f ? 0.0f : 1.0f / det;
        inverse[0] = (at(1, 1) * at(2, 2) - at(2, 1) * at(1, 2)) * d;
        inverse[1] = -(at(0, 1) * at(2, 2) - at(2, 1) * at(0, 2)) * d;
        inverse[2] = (at(0, 1) * at(1, 2) - at(1, 1) * at(0, 2)) * d;
        inverse[3] = -(at(1, 0) * at(2, 2) - at(2, 0) * at(1, 2)) * d;
        inverse[4] = (at(0, 0) * at(2, 2) - at(2, 0) * at(0, 2)) * d;
        inverse[5] = -(at(0, 0) * at(1, 2) - at(1, 0) * at(0, 2)) * d;
        inverse[6] = (at(1, 0) * at(2, 1) - at(2, 0) * at(1, 1)) * d;
        inverse[7] = -(at(0, 0) * at(2, 1) - at(2, 0) * at(0, 1)) * d;
        inverse[8] = (at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1)) * d;
    }
    // The rows of the transpose are the inverse's columns.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) result[r * 3 + c] = inverse[c * 3 + r];
}
}  // namespace

// count vectors of size components (1 to 4), or for size 0 a flag.
void send(Uniform& uniform, int components, int count, const float* values) {
    if (uniform.location < 0) return;  // not in this program
    const size_t bytes = size_t((components == 0 ? 1 : components) * count) * sizeof(float);
    if (uniform.valid && std::memcmp(uniform.sent, values, bytes) == 0) return;
    std::memcpy(uniform.sent, values, bytes);
    uniform.valid = true;
    if (components == 0) emscripten_glUniform1i(uniform.location, values[0] != 0.0f);
    else if (components == 1) emscripten_glUniform1fv(uniform.location, count, values);
    else if (components == 2) emscripten_glUniform2fv(uniform.location, count, values);
    else if (components == 3) emscripten_glUniform3fv(uniform.location, count, values);
    else emscripten_glUniform4fv(uniform.location, count, values);
}

void send(Uniform& uniform, bool on) {
    const float value = on ? 1.0f : 0.0f;
    send(uniform, 0, 1, &value);
}

void loadUniforms(Program& p) {
    Attributes& state = context->state;
    const Matrix& mv = context->topModelview();
    float mvp[16], values[16];
    multiply(context->topProjection().m, mv.m, mvp);
    rows(mvp, values);
    send(p.mvpRows, 4, 4, values);
    if (!state.lighting) return;
    rows(mv.m, values);
    send(p.modelviewRows, 4, 4, values);
    normalMatrixRows(mv, values);
    send(p.normalRows, 3, 3, values);
    send(p.colorTracking, state.colorMaterial && state.colorMaterialMode == GL_AMBIENT_AND_DIFFUSE);
    send(p.modelAmbient, 4, 1, state.modelAmbient);
    send(p.materialAmbient, 4, 1, state.materialAmbient);
    send(p.materialDiffuse, 4, 1, state.materialDiffuse);
    const Light& light = state.light0;
    send(p.lightOn, light.enabled);
    send(p.lightAmbient, 4, 1, light.ambient);
    send(p.lightDiffuse, 4, 1, light.diffuse);
    const bool positional = light.eyePosition[3] != 0.0f;
    send(p.lightPositional, positional);
    float direction[4];
    std::memcpy(direction, light.eyePosition, sizeof direction);
    if (!positional) {
        // The driver normalizes a direction once, when it is given.
        float length = direction[0] * direction[0] + direction[1] * direction[1] +
                       direction[2] * direction[2];
        if (length != 0.0f) {
            length = 1.0f / std::sqrt(length);
            for (int k = 0; k < 3; ++k) direction[k] = direction[k] * length;
        }
    }
    send(p.lightPosition, 4, 1, direction);
}

// The polygon stipple of the window drawing, on texture unit 1: one bit a texel.
void loadStipple() {
    Attributes& state = context->state;
    if (stippleTexture == 0) {
        emscripten_glGenTextures(1, &stippleTexture);
        emscripten_glActiveTexture(GL_TEXTURE1);
        emscripten_glBindTexture(GL_TEXTURE_2D, stippleTexture);
        emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        emscripten_glActiveTexture(GL_TEXTURE0);
    }
    if (stippleLoaded && stippleBits == state.polygonPattern) return;
    stippleBits = state.polygonPattern;
    stippleLoaded = true;
    unsigned char texels[32 * 32];
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            texels[y * 32 + x] = (stippleBits[size_t(y * 4 + x / 8)] & (0x80 >> (x % 8))) ? 255 : 0;
    emscripten_glActiveTexture(GL_TEXTURE1);
    emscripten_glBindTexture(GL_TEXTURE_2D, stippleTexture);
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    emscripten_glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 32, 32, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels);
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, pixelStore.unpack);
    emscripten_glActiveTexture(GL_TEXTURE0);
}

// A buffer filled from the start. Its room only grows: a buffer made again
// for each draw costs the driver an allocation, and the page's frames many.
void fill(GLenum target, std::ptrdiff_t& room, std::ptrdiff_t bytes, const void* data) {
    if (bytes > room) {
        room = std::max(bytes, 2 * room);
        emscripten_glBufferData(target, room, nullptr, GL_STREAM_DRAW);
    }
    emscripten_glBufferSubData(target, 0, bytes, data);
}

}  // namespace fixedFunction
