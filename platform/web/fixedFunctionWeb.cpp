// The fixed-function pipeline of OpenGL 1.x, web variant: the subset the
// scenes and the lab call (matrix stacks, immediate mode, per-vertex lighting
// with colour material and one light, polygon mode, attribute stacks, and for
// the lab's panes 2D textures that modulate alpha, the stencil test, line and
// polygon stipples, points and pixel store) drawn through WebGL, which has
// none of it.
//
// The arithmetic follows the desktop driver (Mesa) step by step, in float and
// in the same order: glRotatef's axis-aligned shortcuts, the projection times
// the modelview multiplied on the CPU, a light's position taken through the
// modelview when it is given, quads split along the same diagonal, polygons
// in line mode culled and outlined edge by edge in the same sequence. Only
// then does a web picture match the desktop one pixel for pixel where both
// run on the same rasterizer, and not just look alike.
//
// The lab's count of what the near and far planes cut off clamps the depth
// (GL_DEPTH_CLAMP, of OpenGL 3.2): the vertex program then leaves z out of
// WebGL's clipping and the fragment program writes the depth clamped.
//
// Not covered, on purpose: textures beyond one alpha or colour image drawn
// as it is (no mipmaps, no texture matrix), display lists, more than one light,
// specular highlights, normalized normals, fog. A capability, light or mode
// outside the subset records GL_INVALID_ENUM, a call out of place
// GL_INVALID_OPERATION, as a driver would; the browser tests fail on either.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/glHeaders.h"
#include "platform/web/webGl.h"

namespace {

// --- matrices ---------------------------------------------------------------
// Column-major, as GL keeps them: row r, column c is m[c * 4 + r].

struct Matrix {
    float m[16];
    bool anglePreserving;  // made of rotations and translations only
};

constexpr Matrix identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, true};
constexpr int stackDepth = 32;  // the depth desktop drivers give the modelview stack

// product = a * b, each element summed left to right as the driver does.
void multiply(const float a[16], const float b[16], float product[16]) {
    for (int i = 0; i < 4; ++i) {
        const float ai0 = a[i], ai1 = a[4 + i], ai2 = a[8 + i], ai3 = a[12 + i];
        for (int j = 0; j < 4; ++j)
            product[j * 4 + i] = ai0 * b[j * 4] + ai1 * b[j * 4 + 1] + ai2 * b[j * 4 + 2] +
                                 ai3 * b[j * 4 + 3];
    }
}

// --- state ------------------------------------------------------------------

constexpr std::array<unsigned char, 128> allOnes() {
    std::array<unsigned char, 128> pattern = {};
    for (unsigned char& byte : pattern) byte = 0xFF;
    return pattern;
}

struct Light {
    float ambient[4] = {0, 0, 0, 1};
    float diffuse[4] = {1, 1, 1, 1};
    float eyePosition[4] = {0, 0, 1, 0};  // where glLightfv put it, in eye coordinates
    bool enabled = false;
};

// What glPushAttrib can save, in its groups.
struct Attributes {
    // GL_CURRENT_BIT
    float color[4] = {1, 1, 1, 1};
    float normal[3] = {0, 0, 1};
    float texCoord[2] = {0, 0};
    // GL_COLOR_BUFFER_BIT
    float clearColor[4] = {0, 0, 0, 0};
    bool blend = false;
    GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
    bool colorMask[4] = {true, true, true, true};
    // GL_POLYGON_BIT
    GLenum polygonMode[2] = {GL_FILL, GL_FILL};  // front, back
    bool cullFace = false;
    GLenum cullMode = GL_BACK;
    GLenum frontFace = GL_CCW;
    // GL_LIGHTING_BIT
    bool lighting = false;
    bool colorMaterial = false;
    GLenum colorMaterialFace = GL_FRONT_AND_BACK, colorMaterialMode = GL_AMBIENT_AND_DIFFUSE;
    float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float materialAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float materialDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    Light light0;
    // GL_DEPTH_BUFFER_BIT
    bool depthTest = false;
    GLenum depthFunction = GL_LESS;
    bool depthMask = true;
    float clearDepth = 1.0f;
    // GL_LINE_BIT
    float lineWidth = 1.0f;
    bool lineStipple = false;
    int stippleFactor = 1;
    unsigned short stipplePattern = 0xFFFF;
    // GL_POINT_BIT
    float pointSize = 1.0f;
    // GL_POLYGON_STIPPLE_BIT (and its enable, GL_POLYGON_BIT)
    bool polygonStipple = false;
    std::array<unsigned char, 128> polygonPattern = allOnes();  // 32 x 32 bits, bottom row first
    // GL_STENCIL_BUFFER_BIT
    bool stencilTest = false;
    GLenum stencilFunction = GL_ALWAYS;
    int stencilReference = 0;
    unsigned stencilMask = ~0u;
    unsigned stencilWriteMask = ~0u;  // glStencilMask's: the bits a stencil operation may change
    GLenum stencilFail = GL_KEEP, stencilDepthFail = GL_KEEP, stencilPass = GL_KEEP;
    int clearStencil = 0;
    // GL_TEXTURE_BIT
    bool texturing = false;
    GLuint boundTexture = 0;
    // GL_VIEWPORT_BIT
    int viewport[4] = {0, 0, 0, 0};
    // GL_TRANSFORM_BIT (and its enable, GL_ENABLE_BIT)
    GLenum matrixMode = GL_MODELVIEW;
    bool depthClamp = false;
};

struct Saved {
    GLbitfield mask;
    Attributes attributes;
};

struct Vertex {
    float position[4];
    float normal[3];
    float color[4];
    float texCoord[2];
    float along;  // pixels along a stippled line strip, from its start
};

// What a GL context holds: each window has its own, and the current
// window's is the one the calls go to.
struct Context {
    bool made = false;                  // drawn in, or left for another: else GL's initial state
    Attributes state;                   // the current attributes
    std::vector<Saved> attributeStack;  // glPushAttrib's copies
    Matrix modelview[stackDepth] = {identity};
    Matrix projection[stackDepth] = {identity};
    int modelviewTop = 0, projectionTop = 0;
    GLenum recordedError = GL_NO_ERROR;  // the first error since glGetError

    // The matrices on the stacks' tops: the ones in force.
    Matrix& topModelview() { return modelview[modelviewTop]; }
    Matrix& topProjection() { return projection[projectionTop]; }
};
constexpr int maxWindows = 16;  // as the toolkit has
Context contexts[maxWindows];
int currentWindow = 0;               // whose context the calls go to
Context* current = &contexts[0];     // that context
int windowRect[4] = {0, 0, 0, 0};  // where it lies in the canvas, from the lower left

bool insideBegin = false;            // between glBegin and glEnd
GLenum primitive = GL_POINTS;        // what glBegin began
std::vector<Vertex> vertices;        // the primitive's vertices so far
std::vector<Vertex> stippled;        // a stippled line's vertices, each with its distance along
std::vector<int> drawnOrder;         // the primitive's vertices in the order WebGL draws them

// A uniform of the program, and the values WebGL last had for it: a draw
// sends only what changed since the draw before.
struct Uniform {
    GLint location = -1;
    float sent[16] = {};
    bool valid = false;
};

// The features a draw may need of the program, each compiled in or left
// out: Mesa's software GPU runs both sides of a branch on a uniform, for
// every vertex and every pixel, so a program with all of them behind flags
// costs an unlit outline what lighting and stipples cost.
enum Feature : unsigned {
    lighting = 1,
    texturing = 2,
    polygonStippling = 4,
    lineStippling = 8,
    depthClamping = 16,
};
constexpr unsigned featureSets = 32;

// A program of WebGL for one set of features, and its uniforms.
struct Program {
    GLuint id = 0;
    Uniform mvpRows, modelviewRows, normalRows, colorTracking, modelAmbient, lightAmbient,
        lightDiffuse, lightPosition, lightPositional, lightOn, materialAmbient, materialDiffuse,
        pointSize, windowOrigin, linePattern, lineFactor;
};

// WebGL's side: the programs made so far, the one in use, a buffer of
// vertices and one of their order.
Program programs[featureSets];
Program* inUse = nullptr;
GLuint buffer = 0, orderBuffer = 0;
std::ptrdiff_t bufferBytes = 0, orderBufferBytes = 0;  // the room each has
GLuint stippleTexture = 0;  // the polygon stipple of the window drawing, on texture unit 1
bool stippleLoaded = false;                 // whether it holds a pattern yet
std::array<unsigned char, 128> stippleBits = {};  // the pattern it holds
struct PixelStore {
    int pack = 4, unpack = 4;
};
PixelStore pixelStore;                   // alignments, shared: one WebGL context
std::vector<PixelStore> clientAttributes;  // glPushClientAttrib's copies

void recordError(GLenum error) {
    if (current->recordedError == GL_NO_ERROR) current->recordedError = error;
}

Matrix& currentMatrix() {
    return current->state.matrixMode == GL_PROJECTION ? current->topProjection()
                                                        : current->topModelview();
}

// m = m * b
void multiplyCurrent(const float b[16], bool anglePreserving) {
    if (insideBegin) return recordError(GL_INVALID_OPERATION);
    Matrix& current = currentMatrix();
    float product[16];
    multiply(current.m, b, product);
    std::memcpy(current.m, product, sizeof product);
    current.anglePreserving = current.anglePreserving && anglePreserving;
}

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
    Attributes& state = current->state;
    const Matrix& mv = current->topModelview();
    float mvp[16], values[16];
    multiply(current->topProjection().m, mv.m, mvp);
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
    Attributes& state = current->state;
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

// The program's attributes after the position, as Vertex holds them: where
// each lies in a Vertex and how many floats it has.
struct AttributeField {
    size_t offset;
    int size;
};
constexpr AttributeField attributeFields[] = {
    {offsetof(Vertex, normal), 3},
    {offsetof(Vertex, color), 4},
    {offsetof(Vertex, texCoord), 2},
    {offsetof(Vertex, along), 1},
};
constexpr int attributeCount = 1 + int(std::size(attributeFields));  // with the position, location 0

bool arrayOn[attributeCount] = {true};  // which attributes WebGL reads from the buffer
std::vector<float> packed;             // the vertices as the buffer gets them

const float* field(const Vertex& v, size_t offset) {
    return reinterpret_cast<const float*>(reinterpret_cast<const char*>(&v) + offset);
}

// Only what differs from vertex to vertex goes into the buffer, and of the
// position only x, y and z where every w is 1 (WebGL's own w then). An
// attribute the same for every vertex, or one the program does not read
// in this draw, is given once as a constant, with the first vertex's value:
// the program sees the same numbers. An unlit outline's vertex is then 12
// bytes, not 56. WebGL is told where each attribute lies in packed.
void packVertices(const std::vector<Vertex>& list, bool read[attributeCount - 1]) {
    bool varies[attributeCount - 1] = {};
    bool allW1 = true;
    const Vertex& first = list.front();
    for (const Vertex& v : list) {
        allW1 = allW1 && v.position[3] == 1.0f;
        for (int a = 0; a < attributeCount - 1; ++a) {
            const AttributeField& f = attributeFields[a];
            varies[a] = varies[a] || std::memcmp(field(v, f.offset), field(first, f.offset),
                                                 size_t(f.size) * sizeof(float)) != 0;
        }
    }
    const int positionSize = allW1 ? 3 : 4;
    int stride = positionSize;
    for (int a = 0; a < attributeCount - 1; ++a)
        if (read[a] && varies[a]) stride += attributeFields[a].size;
    packed.resize(list.size() * size_t(stride));
    float* out = packed.data();
    for (const Vertex& v : list) {
        out = std::copy_n(v.position, positionSize, out);
        for (int a = 0; a < attributeCount - 1; ++a)
            if (read[a] && varies[a])
                out = std::copy_n(field(v, attributeFields[a].offset), attributeFields[a].size, out);
    }
    const GLsizei bytes = GLsizei(stride * sizeof(float));
    emscripten_glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, bytes, nullptr);
    size_t offset = size_t(positionSize) * sizeof(float);
    for (int a = 0; a < attributeCount - 1; ++a) {
        const GLuint location = GLuint(a + 1);
        const bool on = read[a] && varies[a];
        if (on) {
            emscripten_glVertexAttribPointer(location, attributeFields[a].size, GL_FLOAT, GL_FALSE, bytes,
                                             reinterpret_cast<void*>(offset));
            offset += size_t(attributeFields[a].size) * sizeof(float);
        } else {
            float value[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            std::copy_n(field(first, attributeFields[a].offset), attributeFields[a].size, value);
            emscripten_glVertexAttrib4fv(location, value);
        }
        if (on != arrayOn[location]) {
            if (on) emscripten_glEnableVertexAttribArray(location);
            else emscripten_glDisableVertexAttribArray(location);
            arrayOn[location] = on;
        }
    }
}

// The vertices drawn as they stand, or where order is given, in that order.
void drawNow(GLenum mode, bool polygons, const std::vector<Vertex>& list,
             const std::vector<std::uint16_t>& order = {}) {
    Attributes& state = current->state;
    const bool lines = mode == GL_LINES;
    const bool textured = state.texturing && state.boundTexture != 0;
    const bool polygonStippled = polygons && state.polygonStipple;
    const bool lineStippled = lines && state.lineStipple;
    Program& p = useProgram((state.lighting ? lighting : 0u) | (textured ? texturing : 0u) |
                            (polygonStippled ? polygonStippling : 0u) |
                            (lineStippled ? lineStippling : 0u) | (state.depthClamp ? depthClamping : 0u));
    loadUniforms(p);
    send(p.pointSize, 1, 1, &state.pointSize);
    if (polygonStippled) {
        loadStipple();
        const float origin[2] = {float(windowRect[0]), float(windowRect[1])};
        send(p.windowOrigin, 2, 1, origin);
    }
    if (lineStippled) {
        float bits[16];
        for (int k = 0; k < 16; ++k) bits[k] = (state.stipplePattern >> k) & 1 ? 1.0f : 0.0f;
        send(p.linePattern, 1, 16, bits);
        const float factor = float(state.stippleFactor);
        send(p.lineFactor, 1, 1, &factor);
    }
    bool read[attributeCount - 1] = {
        state.lighting && state.light0.enabled,  // the normal
        true,                                    // the colour
        textured,                                // the texture coordinate
        lineStippled,                            // the distance along a stippled line
    };
    packVertices(list, read);
    fill(GL_ARRAY_BUFFER, bufferBytes, std::ptrdiff_t(packed.size() * sizeof(float)), packed.data());
    if (order.empty()) return emscripten_glDrawArrays(mode, 0, GLsizei(list.size()));
    fill(GL_ELEMENT_ARRAY_BUFFER, orderBufferBytes, std::ptrdiff_t(order.size() * sizeof order[0]),
         order.data());
    emscripten_glDrawElements(mode, GLsizei(order.size()), GL_UNSIGNED_SHORT, nullptr);
}

// Every primitive goes to WebGL as separate triangles, lines or points, each
// as the driver makes them of a strip, fan, loop or quad; those drawn one
// after another in the same state are drawn at once: a sphere's strips, each
// a glBegin and glEnd of its own, go to WebGL in one upload and one draw,
// where each WebGL call costs the page far more than a driver's. Each vertex
// goes once, and the order in which they are drawn beside it: an outlined
// strip's vertex begins up to six lines.
// What they are drawn in is kept with them; every function below that
// reaches WebGL itself draws them first, so WebGL's own state is still
// theirs when they are drawn.
constexpr size_t batchVertices = 65536;  // as many as a 16-bit order can name
struct Batch {
    bool pending = false;
    GLenum mode = GL_TRIANGLES;  // GL_TRIANGLES, GL_LINES or GL_POINTS: primitives that join
    bool polygons = false;       // of polygons (the polygon stipple applies)
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> order;  // the vertices in drawing order
    Attributes state;      // the attributes they are drawn with
    Matrix modelview;      // the matrices on the stacks' tops
    Matrix projection;
    int windowRect[4];     // the window they are drawn in
};
Batch batch;

bool sameMatrix(const Matrix& a, const Matrix& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0 && a.anglePreserving == b.anglePreserving;
}

// Byte for byte: a difference only in padding draws them apart, never together.
// The current colour, normal and texture coordinate are not compared: each
// vertex holds its own.
bool sameDrawState(GLenum mode, bool polygons) {
    if (batch.mode != mode || batch.polygons != polygons) return false;
    Attributes now;
    std::memcpy(&now, &current->state, sizeof now);
    std::memcpy(now.color, batch.state.color, sizeof now.color);
    std::memcpy(now.normal, batch.state.normal, sizeof now.normal);
    std::memcpy(now.texCoord, batch.state.texCoord, sizeof now.texCoord);
    return std::memcmp(&batch.state, &now, sizeof now) == 0 &&
           sameMatrix(batch.modelview, current->topModelview()) &&
           sameMatrix(batch.projection, current->topProjection()) &&
           std::memcmp(batch.windowRect, windowRect, sizeof windowRect) == 0;
}

// The pending primitives drawn, in the state they were given in.
void flushBatch() {
    Attributes& state = current->state;
    if (!batch.pending) return;
    batch.pending = false;
    const Attributes now = state;
    const Matrix modelviewNow = current->topModelview();
    const Matrix projectionNow = current->topProjection();
    int rectNow[4];
    std::memcpy(rectNow, windowRect, sizeof rectNow);
    std::memcpy(&state, &batch.state, sizeof state);
    current->topModelview() = batch.modelview;
    current->topProjection() = batch.projection;
    std::memcpy(windowRect, batch.windowRect, sizeof windowRect);
    drawNow(batch.mode, batch.polygons, batch.vertices, batch.order);
    state = now;
    current->topModelview() = modelviewNow;
    current->topProjection() = projectionNow;
    std::memcpy(windowRect, rectNow, sizeof rectNow);
    batch.vertices.clear();
    batch.order.clear();
}

// drawnOrder as count vertices' order: each in turn, whole primitives only
// (a primitive's last line or triangle left short is not drawn, nor joined
// to the next primitive's first vertex).
void inTurn(size_t count, int perPrimitive) {
    drawnOrder.resize(count - count % size_t(perPrimitive));
    for (size_t i = 0; i < drawnOrder.size(); ++i) drawnOrder[i] = int(i);
}

// The primitive, as separate triangles, lines or points (mode) of list's
// vertices in drawnOrder, joins the batch.
void submit(GLenum mode, const std::vector<Vertex>& list, bool polygons = false) {
    Attributes& state = current->state;
    if (drawnOrder.empty()) return;
    if (list.size() > batchVertices) {  // more than an order can name: drawn alone, vertex by vertex
        flushBatch();
        std::vector<Vertex> inOrder;
        for (int k : drawnOrder) inOrder.push_back(list[size_t(k)]);
        return drawNow(mode, polygons, inOrder);
    }
    const bool joins = batch.pending && batch.vertices.size() + list.size() <= batchVertices &&
                       sameDrawState(mode, polygons);
    if (!joins) flushBatch();
    const size_t first = batch.vertices.size();
    batch.vertices.insert(batch.vertices.end(), list.begin(), list.end());
    for (int k : drawnOrder) batch.order.push_back(std::uint16_t(first + size_t(k)));
    if (joins) return;
    batch.pending = true;
    batch.mode = mode;
    batch.polygons = polygons;
    std::memcpy(&batch.state, &state, sizeof state);
    batch.modelview = current->topModelview();
    batch.projection = current->topProjection();
    std::memcpy(batch.windowRect, windowRect, sizeof windowRect);
}

// --- primitives -------------------------------------------------------------

// A triangle's three corners and which of its edges show in line mode.
struct Triangle {
    int corner[3];
    bool edge[3];  // edge k runs from corner k to corner k + 1
};

// Polygon primitives as the triangles the driver makes of them.
void triangulate(GLenum mode, int count, std::vector<Triangle>& triangles) {
    triangles.clear();
    const auto add = [&](int a, int b, int c, bool e0, bool e1, bool e2) {
        triangles.push_back({{a, b, c}, {e0, e1, e2}});
    };
    switch (mode) {
        case GL_TRIANGLES:
            for (int i = 0; i + 2 < count; i += 3) add(i, i + 1, i + 2, true, true, true);
            break;
        case GL_TRIANGLE_STRIP:
            for (int i = 0; i + 2 < count; ++i)
                add(i + (i & 1), i + 1 - (i & 1), i + 2, true, true, true);
            break;
        case GL_TRIANGLE_FAN:
            for (int i = 1; i + 1 < count; ++i) add(0, i, i + 1, true, true, true);
            break;
        case GL_QUADS:
            // Split along the diagonal from the second corner to the fourth,
            // which line mode leaves out.
            for (int i = 0; i + 3 < count; i += 4) {
                add(i, i + 1, i + 3, true, false, true);
                add(i + 1, i + 2, i + 3, true, true, false);
            }
            break;
        case GL_QUAD_STRIP:
            // Each quad split along the diagonal from its first corner to its last.
            for (int i = 0; i + 3 < count; i += 2) {
                add(i + 2, i, i + 3, true, false, true);
                add(i, i + 1, i + 3, true, true, false);
            }
            break;
        case GL_POLYGON:
            // A fan about the first corner, each triangle ending there; only
            // the polygon's own sides are edges.
            for (int i = 0; i + 2 < count; ++i)
                add(i + 1, i + 2, 0, true, i + 3 == count, i == 0);
            break;
        default: break;
    }
}

// Kept from primitive to primitive, so that a frame of small strips does
// not allocate for each.
struct PolygonScratch {
    std::vector<Triangle> triangles;
    std::vector<float> screen;  // each vertex's x and y after the divide by w
    std::vector<bool> visible;  // whether it lies in front of the eye (w > 0)
};
PolygonScratch scratch;

void drawPolygons(GLenum mode) {
    Attributes& state = current->state;
    const bool filled = state.polygonMode[0] == GL_FILL && state.polygonMode[1] == GL_FILL;
    std::vector<Triangle>& triangles = scratch.triangles;
    triangulate(mode, int(vertices.size()), triangles);
    if (filled) {
        // Their triangles, corner for corner as the driver makes them.
        for (const Triangle& t : triangles)
            for (int k : t.corner) drawnOrder.push_back(k);
        return submit(GL_TRIANGLES, vertices, true);
    }
    // Line or point mode: each triangle culled here (WebGL does not cull
    // lines), then outlined from its third corner round to its second.
    float mvp[16];
    multiply(current->topProjection().m, current->topModelview().m, mvp);
    std::vector<float>& screen = scratch.screen;
    std::vector<bool>& visible = scratch.visible;
    screen.resize(vertices.size() * 2);
    visible.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float* p = vertices[i].position;
        float clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = mvp[r] * p[0] + mvp[4 + r] * p[1] + mvp[8 + r] * p[2] + mvp[12 + r] * p[3];
        visible[i] = clip[3] > 0.0f;
        screen[i * 2] = clip[0] / clip[3];
        screen[i * 2 + 1] = clip[1] / clip[3];
    }
    GLenum webMode = GL_LINES;
    for (const Triangle& t : triangles) {
        const int a = t.corner[0], b = t.corner[1], c = t.corner[2];
        const float area = (screen[a * 2] - screen[c * 2]) * (screen[b * 2 + 1] - screen[c * 2 + 1]) -
                           (screen[a * 2 + 1] - screen[c * 2 + 1]) * (screen[b * 2] - screen[c * 2]);
        const bool front = (area > 0.0f) == (state.frontFace == GL_CCW);
        if (state.cullFace) {
            if (area == 0.0f || !(visible[a] && visible[b] && visible[c])) continue;
            if (state.cullMode == GL_FRONT_AND_BACK) continue;
            if (front == (state.cullMode == GL_FRONT)) continue;
        }
        const GLenum fillMode = state.polygonMode[front ? 0 : 1];
        if (fillMode == GL_POINT) {
            webMode = GL_POINTS;
            for (int k : t.corner) drawnOrder.push_back(k);
            continue;
        }
        const int order[3] = {2, 0, 1};  // the third edge first, as the driver outlines
        for (int e : order) {
            if (!t.edge[e]) continue;
            drawnOrder.push_back(t.corner[e]);
            drawnOrder.push_back(t.corner[(e + 1) % 3]);
        }
    }
    submit(webMode, vertices);
}

// drawnOrder as each line's two ends in turn, of count vertices given to
// mode, as the driver draws a strip and a loop.
void lineOrder(GLenum mode, size_t count) {
    if (mode == GL_LINES) return inTurn(count, 2);
    for (size_t i = 1; i < count; ++i) {
        drawnOrder.push_back(int(i - 1));
        drawnOrder.push_back(int(i));
    }
    if (mode == GL_LINE_LOOP && count >= 2) {
        drawnOrder.push_back(int(count - 1));
        drawnOrder.push_back(0);
    }
}

// Lines, with each vertex's distance along its line in pixels where they are
// stippled: the pattern starts again at each line of GL_LINES and runs on
// along a strip or loop (a loop closed by its first vertex once more).
void drawLines(GLenum mode) {
    Attributes& state = current->state;
    if (!state.lineStipple) {
        lineOrder(mode, vertices.size());
        return submit(GL_LINES, vertices);
    }
    stippled = vertices;
    if (mode == GL_LINE_LOOP && stippled.size() >= 2) {
        stippled.push_back(stippled.front());
        mode = GL_LINE_STRIP;
    }
    lineOrder(mode, stippled.size());
    float mvp[16];
    multiply(current->topProjection().m, current->topModelview().m, mvp);
    const auto window = [&mvp, &state](const Vertex& v, float& x, float& y) {
        float clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = mvp[r] * v.position[0] + mvp[4 + r] * v.position[1] + mvp[8 + r] * v.position[2] +
                      mvp[12 + r] * v.position[3];
        const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
        x = (clip[0] / w + 1.0f) * 0.5f * float(state.viewport[2]);
        y = (clip[1] / w + 1.0f) * 0.5f * float(state.viewport[3]);
    };
    float px = 0, py = 0, along = 0;
    for (size_t i = 0; i < stippled.size(); ++i) {
        float x, y;
        window(stippled[i], x, y);
        const bool starts = i == 0 || (mode == GL_LINES && i % 2 == 0);
        along = starts ? 0.0f : along + std::fmax(std::fabs(x - px), std::fabs(y - py));
        stippled[i].along = along;
        px = x;
        py = y;
    }
    submit(GL_LINES, stippled);
}

void setCapability(GLenum capability, bool on) {
    Attributes& state = current->state;
    switch (capability) {
        case GL_LIGHTING: state.lighting = on; return;
        case GL_LIGHT0: state.light0.enabled = on; return;
        case GL_COLOR_MATERIAL:
            state.colorMaterial = on;
            if (on) glColor4f(state.color[0], state.color[1], state.color[2], state.color[3]);
            return;
        case GL_TEXTURE_2D: state.texturing = on; return;
        case GL_LINE_STIPPLE: state.lineStipple = on; return;
        case GL_POLYGON_STIPPLE: state.polygonStipple = on; return;
        case GL_DEPTH_CLAMP: state.depthClamp = on; return;
        case GL_DEPTH_TEST: state.depthTest = on; break;
        case GL_CULL_FACE: state.cullFace = on; break;
        case GL_BLEND: state.blend = on; break;
        case GL_STENCIL_TEST: state.stencilTest = on; break;
        default: return recordError(GL_INVALID_ENUM);
    }
    if (on) emscripten_glEnable(capability);
    else emscripten_glDisable(capability);
}

// WebGL's own state from the attributes, after glPopAttrib.
void applyToWebGl() {
    Attributes& state = current->state;
    const auto set = [](GLenum capability, bool on) {
        if (on) emscripten_glEnable(capability);
        else emscripten_glDisable(capability);
    };
    set(GL_DEPTH_TEST, state.depthTest);
    set(GL_CULL_FACE, state.cullFace);
    set(GL_BLEND, state.blend);
    set(GL_STENCIL_TEST, state.stencilTest);
    emscripten_glStencilFunc(state.stencilFunction, state.stencilReference, state.stencilMask);
    emscripten_glStencilOp(state.stencilFail, state.stencilDepthFail, state.stencilPass);
    emscripten_glStencilMask(state.stencilWriteMask);
    emscripten_glClearStencil(state.clearStencil);
    emscripten_glBindTexture(GL_TEXTURE_2D, state.boundTexture);
    emscripten_glClearColor(state.clearColor[0], state.clearColor[1], state.clearColor[2],
                            state.clearColor[3]);
    emscripten_glBlendFunc(state.blendSource, state.blendDestination);
    emscripten_glColorMask(state.colorMask[0], state.colorMask[1], state.colorMask[2],
                           state.colorMask[3]);
    emscripten_glCullFace(state.cullMode);
    emscripten_glFrontFace(state.frontFace);
    emscripten_glDepthFunc(state.depthFunction);
    emscripten_glDepthMask(state.depthMask);
    emscripten_glClearDepthf(state.clearDepth);
    emscripten_glLineWidth(state.lineWidth);
    emscripten_glViewport(windowRect[0] + state.viewport[0], windowRect[1] + state.viewport[1],
                          state.viewport[2], state.viewport[3]);
    // A window's drawing and clearing stay inside it, as in a window of its own.
    emscripten_glEnable(GL_SCISSOR_TEST);
    emscripten_glScissor(windowRect[0], windowRect[1], windowRect[2], windowRect[3]);
}

}  // namespace

extern "C" {

// --- errors and state queries -------------------------------------------------

GLenum glGetError() {
    flushBatch();
    GLenum error = current->recordedError;
    current->recordedError = GL_NO_ERROR;
    if (error == GL_NO_ERROR) error = emscripten_glGetError();
    return error;
}

void glEnable(GLenum capability) {
    flushBatch();
    setCapability(capability, true);
}

void glDisable(GLenum capability) {
    flushBatch();
    setCapability(capability, false);
}

GLboolean glIsEnabled(GLenum capability) {
    Attributes& state = current->state;
    switch (capability) {
        case GL_LIGHTING: return state.lighting;
        case GL_LIGHT0: return state.light0.enabled;
        case GL_COLOR_MATERIAL: return state.colorMaterial;
        case GL_DEPTH_TEST: return state.depthTest;
        case GL_CULL_FACE: return state.cullFace;
        case GL_BLEND: return state.blend;
        case GL_STENCIL_TEST: return state.stencilTest;
        case GL_TEXTURE_2D: return state.texturing;
        case GL_LINE_STIPPLE: return state.lineStipple;
        case GL_POLYGON_STIPPLE: return state.polygonStipple;
        case GL_DEPTH_CLAMP: return state.depthClamp;
        default: recordError(GL_INVALID_ENUM); return GL_FALSE;
    }
}

void glGetFloatv(GLenum name, GLfloat* values) {
    Attributes& state = current->state;
    flushBatch();
    switch (name) {
        case GL_MODELVIEW_MATRIX: std::memcpy(values, current->topModelview().m, 16 * 4); return;
        case GL_PROJECTION_MATRIX: std::memcpy(values, current->topProjection().m, 16 * 4); return;
        case GL_CURRENT_COLOR: std::memcpy(values, state.color, 4 * 4); return;
        case GL_CURRENT_NORMAL: std::memcpy(values, state.normal, 3 * 4); return;
        case GL_COLOR_CLEAR_VALUE: std::memcpy(values, state.clearColor, 4 * 4); return;
        default: emscripten_glGetFloatv(name, values);
    }
}

void glGetIntegerv(GLenum name, GLint* values) {
    Attributes& state = current->state;
    flushBatch();
    switch (name) {
        case GL_MATRIX_MODE: values[0] = GLint(state.matrixMode); return;
        case GL_MODELVIEW_STACK_DEPTH: values[0] = current->modelviewTop + 1; return;
        case GL_PROJECTION_STACK_DEPTH: values[0] = current->projectionTop + 1; return;
        case GL_ATTRIB_STACK_DEPTH: values[0] = GLint(current->attributeStack.size()); return;
        case GL_POLYGON_MODE:
            values[0] = GLint(state.polygonMode[0]);
            values[1] = GLint(state.polygonMode[1]);
            return;
        case GL_FRONT_FACE: values[0] = GLint(state.frontFace); return;
        default: emscripten_glGetIntegerv(name, values);
    }
}

// --- buffers and rasterization -------------------------------------------------

void glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    flushBatch();
    const GLfloat color[4] = {red, green, blue, alpha};
    for (int k = 0; k < 4; ++k)
        current->state.clearColor[k] = std::fmin(std::fmax(color[k], 0.0f), 1.0f);
    emscripten_glClearColor(red, green, blue, alpha);
}

void glClear(GLbitfield mask) {
    flushBatch();
    emscripten_glClear(mask);
}

void glFlush() {
    flushBatch();
    emscripten_glFlush();
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Attributes& state = current->state;
    flushBatch();
    if (width < 0 || height < 0) return recordError(GL_INVALID_VALUE);
    state.viewport[0] = x;
    state.viewport[1] = y;
    state.viewport[2] = width;
    state.viewport[3] = height;
    emscripten_glViewport(windowRect[0] + x, windowRect[1] + y, width, height);
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  void* pixels) {
    flushBatch();
    emscripten_glReadPixels(windowRect[0] + x, windowRect[1] + y, width, height, format, type, pixels);
}

void glReadBuffer(GLenum) {}  // a window reads the buffer it draws, the only one WebGL has

void glFrontFace(GLenum mode) {
    flushBatch();
    if (mode != GL_CW && mode != GL_CCW) return recordError(GL_INVALID_ENUM);
    current->state.frontFace = mode;
    emscripten_glFrontFace(mode);
}

void glCullFace(GLenum mode) {
    flushBatch();
    current->state.cullMode = mode;
    emscripten_glCullFace(mode);
}

void glPolygonMode(GLenum face, GLenum mode) {
    Attributes& state = current->state;
    if (mode != GL_POINT && mode != GL_LINE && mode != GL_FILL) return recordError(GL_INVALID_ENUM);
    if (face == GL_FRONT || face == GL_FRONT_AND_BACK) state.polygonMode[0] = mode;
    if (face == GL_BACK || face == GL_FRONT_AND_BACK) state.polygonMode[1] = mode;
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) recordError(GL_INVALID_ENUM);
}

void glDepthFunc(GLenum function) {
    flushBatch();
    current->state.depthFunction = function;
    emscripten_glDepthFunc(function);
}

void glDepthMask(GLboolean on) {
    flushBatch();
    current->state.depthMask = on;
    emscripten_glDepthMask(on);
}

void glClearDepth(GLclampd depth) {
    Attributes& state = current->state;
    flushBatch();
    state.clearDepth = float(depth < 0.0 ? 0.0 : depth > 1.0 ? 1.0 : depth);
    emscripten_glClearDepthf(state.clearDepth);
}

// What the layer is: the OpenGL 1.x it draws, and the depth clamp where the
// browser lets a fragment program write the depth.
const GLubyte* glGetString(GLenum name) {
    static const std::string extensions = [] {
        const char* webGl = reinterpret_cast<const char*>(emscripten_glGetString(GL_EXTENSIONS));
        return webGl != nullptr && std::strstr(webGl, "EXT_frag_depth") != nullptr
                   ? std::string("GL_ARB_depth_clamp")
                   : std::string();
    }();
    switch (name) {
        case GL_VERSION: return reinterpret_cast<const GLubyte*>("1.5 (a fixed-function layer over WebGL)");
        case GL_EXTENSIONS: return reinterpret_cast<const GLubyte*>(extensions.c_str());
        default: return emscripten_glGetString(name);
    }
}

void glLineWidth(GLfloat width) {
    flushBatch();
    current->state.lineWidth = width;
    emscripten_glLineWidth(width);
}

void glBlendFunc(GLenum source, GLenum destination) {
    Attributes& state = current->state;
    flushBatch();
    state.blendSource = source;
    state.blendDestination = destination;
    emscripten_glBlendFunc(source, destination);
}

void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    flushBatch();
    const GLboolean mask[4] = {red, green, blue, alpha};
    for (int k = 0; k < 4; ++k) current->state.colorMask[k] = mask[k];
    emscripten_glColorMask(red, green, blue, alpha);
}

// --- attribute stack -----------------------------------------------------------

void glPushAttrib(GLbitfield mask) {
    if (current->attributeStack.size() >= 16) return recordError(GL_STACK_OVERFLOW);
    current->attributeStack.push_back({mask, current->state});
}

void glPopAttrib() {
    Attributes& state = current->state;
    flushBatch();
    if (current->attributeStack.empty()) return recordError(GL_STACK_UNDERFLOW);
    const Saved saved = current->attributeStack.back();
    current->attributeStack.pop_back();
    const Attributes& a = saved.attributes;
    const GLbitfield mask = saved.mask;
    if (mask & GL_CURRENT_BIT) {
        std::memcpy(state.color, a.color, sizeof a.color);
        std::memcpy(state.normal, a.normal, sizeof a.normal);
        std::memcpy(state.texCoord, a.texCoord, sizeof a.texCoord);
    }
    if (mask & GL_STENCIL_BUFFER_BIT) {
        state.stencilTest = a.stencilTest;
        state.stencilFunction = a.stencilFunction;
        state.stencilReference = a.stencilReference;
        state.stencilMask = a.stencilMask;
        state.stencilWriteMask = a.stencilWriteMask;
        state.stencilFail = a.stencilFail;
        state.stencilDepthFail = a.stencilDepthFail;
        state.stencilPass = a.stencilPass;
        state.clearStencil = a.clearStencil;
    }
    if (mask & GL_POLYGON_STIPPLE_BIT) state.polygonPattern = a.polygonPattern;
    if (mask & GL_TEXTURE_BIT) {
        state.texturing = a.texturing;
        state.boundTexture = a.boundTexture;
    }
    if (mask & GL_POINT_BIT) state.pointSize = a.pointSize;
    if (mask & GL_COLOR_BUFFER_BIT) {
        std::memcpy(state.clearColor, a.clearColor, sizeof a.clearColor);
        state.blend = a.blend;
        state.blendSource = a.blendSource;
        state.blendDestination = a.blendDestination;
        std::memcpy(state.colorMask, a.colorMask, sizeof a.colorMask);
    }
    if (mask & GL_POLYGON_BIT) {
        std::memcpy(state.polygonMode, a.polygonMode, sizeof a.polygonMode);
        state.cullFace = a.cullFace;
        state.cullMode = a.cullMode;
        state.frontFace = a.frontFace;
        state.polygonStipple = a.polygonStipple;
    }
    if (mask & GL_LIGHTING_BIT) {
        state.lighting = a.lighting;
        state.colorMaterial = a.colorMaterial;
        state.colorMaterialFace = a.colorMaterialFace;
        state.colorMaterialMode = a.colorMaterialMode;
        std::memcpy(state.modelAmbient, a.modelAmbient, sizeof a.modelAmbient);
        std::memcpy(state.materialAmbient, a.materialAmbient, sizeof a.materialAmbient);
        std::memcpy(state.materialDiffuse, a.materialDiffuse, sizeof a.materialDiffuse);
        state.light0 = a.light0;
    }
    if (mask & GL_ENABLE_BIT) {
        state.lighting = a.lighting;
        state.light0.enabled = a.light0.enabled;
        state.colorMaterial = a.colorMaterial;
        state.depthTest = a.depthTest;
        state.cullFace = a.cullFace;
        state.blend = a.blend;
        state.stencilTest = a.stencilTest;
        state.texturing = a.texturing;
        state.lineStipple = a.lineStipple;
        state.polygonStipple = a.polygonStipple;
        state.depthClamp = a.depthClamp;
    }
    if (mask & GL_DEPTH_BUFFER_BIT) {
        state.depthTest = a.depthTest;
        state.depthFunction = a.depthFunction;
        state.depthMask = a.depthMask;
        state.clearDepth = a.clearDepth;
    }
    if (mask & GL_LINE_BIT) {
        state.lineWidth = a.lineWidth;
        state.lineStipple = a.lineStipple;
        state.stippleFactor = a.stippleFactor;
        state.stipplePattern = a.stipplePattern;
    }
    if (mask & GL_VIEWPORT_BIT) std::memcpy(state.viewport, a.viewport, sizeof a.viewport);
    if (mask & GL_TRANSFORM_BIT) {
        state.matrixMode = a.matrixMode;
        state.depthClamp = a.depthClamp;
    }
    applyToWebGl();
}

// --- matrices ------------------------------------------------------------------

void glMatrixMode(GLenum mode) {
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION) return recordError(GL_INVALID_ENUM);
    current->state.matrixMode = mode;
}

void glLoadIdentity() {
    currentMatrix() = identity;
}

void glLoadMatrixf(const GLfloat* m) {
    Matrix& current = currentMatrix();
    std::memcpy(current.m, m, sizeof current.m);
    current.anglePreserving = false;
}

void glMultMatrixf(const GLfloat* m) {
    multiplyCurrent(m, false);
}

void glMultMatrixd(const GLdouble* m) {
    float single[16];
    for (int k = 0; k < 16; ++k) single[k] = static_cast<float>(m[k]);
    multiplyCurrent(single, false);
}

void glPushMatrix() {
    Attributes& state = current->state;
    int& top = state.matrixMode == GL_PROJECTION ? current->projectionTop : current->modelviewTop;
    Matrix* stack = state.matrixMode == GL_PROJECTION ? current->projection : current->modelview;
    if (top + 1 >= stackDepth) return recordError(GL_STACK_OVERFLOW);
    stack[top + 1] = stack[top];
    ++top;
}

void glPopMatrix() {
    const bool projection = current->state.matrixMode == GL_PROJECTION;
    int& top = projection ? current->projectionTop : current->modelviewTop;
    if (top == 0) return recordError(GL_STACK_UNDERFLOW);
    --top;
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    float* m = currentMatrix().m;
    for (int r = 0; r < 4; ++r) m[12 + r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    Matrix& current = currentMatrix();
    for (int r = 0; r < 4; ++r) {
        current.m[r] *= x;
        current.m[4 + r] *= y;
        current.m[8 + r] *= z;
    }
    current.anglePreserving = current.anglePreserving && x == y && y == z;
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    if (angle == 0.0f) return;
    // The angle in radians is rounded to float before its sine and cosine
    // are taken, in float, as the driver does.
    const float radians = static_cast<float>(angle * M_PI / 180.0);
    float s = std::sin(radians);
    const float c = std::cos(radians);
    float m[16];
    std::memcpy(m, identity.m, sizeof m);
    const auto at = [&m](int r, int col) -> float& { return m[col * 4 + r]; };
    // The driver writes rotations about one axis straight in, with the sine's
    // sign from the axis's direction.
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        if (z < 0.0f) s = -s;
        at(0, 0) = c;
        at(1, 1) = c;
        at(0, 1) = -s;
        at(1, 0) = s;
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
        if (y < 0.0f) s = -s;
        at(0, 0) = c;
        at(2, 2) = c;
        at(0, 2) = s;
        at(2, 0) = -s;
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
        if (x < 0.0f) s = -s;
        at(1, 1) = c;
        at(2, 2) = c;
        at(1, 2) = -s;
        at(2, 1) = s;
    } else {
        const float length = std::sqrt(x * x + y * y + z * z);
        if (length <= 1.0e-4f) return;
        x /= length;
        y /= length;
        z /= length;
        const float oneMinusC = 1.0f - c;
        at(0, 0) = (oneMinusC * (x * x)) + c;
        at(0, 1) = (oneMinusC * (x * y)) - z * s;
        at(0, 2) = (oneMinusC * (z * x)) + y * s;
        at(1, 0) = (oneMinusC * (x * y)) + z * s;
        at(1, 1) = (oneMinusC * (y * y)) + c;
        at(1, 2) = (oneMinusC * (y * z)) - x * s;
        at(2, 0) = (oneMinusC * (z * x)) - y * s;
        at(2, 1) = (oneMinusC * (y * z)) + x * s;
        at(2, 2) = (oneMinusC * (z * z)) + c;
    }
    multiplyCurrent(m, true);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearPlane,
             GLdouble farPlane) {
    const float l = float(left), r = float(right), b = float(bottom), t = float(top);
    const float n = float(nearPlane), f = float(farPlane);
    if (l == r || b == t || n == f) return recordError(GL_INVALID_VALUE);
    float m[16];
    std::memcpy(m, identity.m, sizeof m);
    m[0] = 2.0f / (r - l);
    m[12] = -(r + l) / (r - l);
    m[5] = 2.0f / (t - b);
    m[13] = -(t + b) / (t - b);
    m[10] = -2.0f / (f - n);
    m[14] = -(f + n) / (f - n);
    multiplyCurrent(m, false);
}

void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearPlane,
               GLdouble farPlane) {
    const float l = float(left), r = float(right), b = float(bottom), t = float(top);
    const float n = float(nearPlane), f = float(farPlane);
    if (n <= 0.0f || f <= 0.0f || l == r || b == t || n == f) return recordError(GL_INVALID_VALUE);
    float m[16] = {};
    m[0] = (2.0f * n) / (r - l);
    m[8] = (r + l) / (r - l);
    m[5] = (2.0f * n) / (t - b);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[14] = -(2.0f * f * n) / (f - n);
    m[11] = -1.0f;
    multiplyCurrent(m, false);
}

// --- lighting ------------------------------------------------------------------

void glLightfv(GLenum light, GLenum name, const GLfloat* values) {
    if (light != GL_LIGHT0) return recordError(GL_INVALID_ENUM);
    Light& l = current->state.light0;
    switch (name) {
        case GL_AMBIENT: std::memcpy(l.ambient, values, sizeof l.ambient); return;
        case GL_DIFFUSE: std::memcpy(l.diffuse, values, sizeof l.diffuse); return;
        case GL_SPECULAR: return;  // no material here has a specular colour
        case GL_POSITION: {
            // Into eye coordinates through the modelview of this moment.
            const float* m = current->topModelview().m;
            for (int r = 0; r < 4; ++r)
                l.eyePosition[r] = m[r] * values[0] + m[4 + r] * values[1] + m[8 + r] * values[2] +
                                   m[12 + r] * values[3];
            return;
        }
        default: return recordError(GL_INVALID_ENUM);
    }
}

void glGetLightfv(GLenum light, GLenum name, GLfloat* values) {
    if (light != GL_LIGHT0) return recordError(GL_INVALID_ENUM);
    const Light& l = current->state.light0;
    switch (name) {
        case GL_AMBIENT: std::memcpy(values, l.ambient, sizeof l.ambient); return;
        case GL_DIFFUSE: std::memcpy(values, l.diffuse, sizeof l.diffuse); return;
        case GL_POSITION: std::memcpy(values, l.eyePosition, sizeof l.eyePosition); return;
        default: return recordError(GL_INVALID_ENUM);
    }
}

void glLightModelfv(GLenum name, const GLfloat* values) {
    Attributes& state = current->state;
    if (name != GL_LIGHT_MODEL_AMBIENT) return recordError(GL_INVALID_ENUM);
    std::memcpy(state.modelAmbient, values, sizeof state.modelAmbient);
}

void glColorMaterial(GLenum face, GLenum mode) {
    Attributes& state = current->state;
    state.colorMaterialFace = face;
    state.colorMaterialMode = mode;
    if (state.colorMaterial) glColor4f(state.color[0], state.color[1], state.color[2], state.color[3]);
}

// --- immediate mode --------------------------------------------------------------

void glBegin(GLenum mode) {
    if (insideBegin) return recordError(GL_INVALID_OPERATION);
    if (mode > GL_POLYGON) return recordError(GL_INVALID_ENUM);
    insideBegin = true;
    primitive = mode;
    vertices.clear();
}

void glEnd() {
    if (!insideBegin) return recordError(GL_INVALID_OPERATION);
    insideBegin = false;
    drawnOrder.clear();
    switch (primitive) {
        case GL_POINTS:
            inTurn(vertices.size(), 1);
            submit(GL_POINTS, vertices);
            break;
        case GL_LINES:
        case GL_LINE_STRIP:
        case GL_LINE_LOOP:
            drawLines(primitive);
            break;
        default: drawPolygons(primitive); break;
    }
}

void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    Attributes& state = current->state;
    if (!insideBegin) return;  // GL leaves a vertex outside glBegin undefined; nothing is drawn
    Vertex v;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.position[3] = w;
    std::memcpy(v.normal, state.normal, sizeof v.normal);
    std::memcpy(v.color, state.color, sizeof v.color);
    std::memcpy(v.texCoord, state.texCoord, sizeof v.texCoord);
    v.along = 0.0f;
    vertices.push_back(v);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    glVertex4f(x, y, z, 1.0f);
}

void glVertex3fv(const GLfloat* v) {
    glVertex4f(v[0], v[1], v[2], 1.0f);
}

void glVertex2f(GLfloat x, GLfloat y) {
    glVertex4f(x, y, 0.0f, 1.0f);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    Attributes& state = current->state;
    state.normal[0] = x;
    state.normal[1] = y;
    state.normal[2] = z;
}

void glNormal3fv(const GLfloat* v) {
    glNormal3f(v[0], v[1], v[2]);
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    Attributes& state = current->state;
    state.color[0] = red;
    state.color[1] = green;
    state.color[2] = blue;
    state.color[3] = alpha;
    if (state.colorMaterial && state.colorMaterialMode == GL_AMBIENT_AND_DIFFUSE) {
        std::memcpy(state.materialAmbient, state.color, sizeof state.color);
        std::memcpy(state.materialDiffuse, state.color, sizeof state.color);
    }
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    glColor4f(red, green, blue, 1.0f);
}

void glColor3ub(GLubyte red, GLubyte green, GLubyte blue) {
    glColor4f(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    Attributes& state = current->state;
    state.texCoord[0] = s;
    state.texCoord[1] = t;
}

// --- textures, stencil, stipples, points -------------------------------------------

void glGenTextures(GLsizei count, GLuint* names) {
    flushBatch();
    emscripten_glGenTextures(count, names);
}

void glBindTexture(GLenum target, GLuint name) {
    flushBatch();
    if (target != GL_TEXTURE_2D) return recordError(GL_INVALID_ENUM);
    current->state.boundTexture = name;
    emscripten_glBindTexture(target, name);
}

void glTexImage2D(GLenum target, GLint level, GLint format, GLsizei width, GLsizei height,
                  GLint border, GLenum pixelFormat, GLenum type, const void* pixels) {
    flushBatch();
    // WebGL 1 takes the internal format as the pixels' own: GL_ALPHA8 is GL_ALPHA there.
    const GLenum internal = format == GL_ALPHA8 ? GL_ALPHA : GLenum(format);
    emscripten_glTexImage2D(target, level, internal, width, height, border, pixelFormat, type, pixels);
}

void glTexParameteri(GLenum target, GLenum name, GLint value) {
    flushBatch();
    if (value == GL_CLAMP) value = GL_CLAMP_TO_EDGE;  // WebGL has the edge clamp only
    emscripten_glTexParameteri(target, name, value);
}

void glTexEnvi(GLenum, GLenum name, GLint value) {
    // Textures here modulate: the colour's alpha times the texture's.
    if (name == GL_TEXTURE_ENV_MODE && value != GL_MODULATE) recordError(GL_INVALID_ENUM);
}

void glPixelStorei(GLenum name, GLint value) {
    flushBatch();
    if (name == GL_PACK_ALIGNMENT) pixelStore.pack = value;
    else if (name == GL_UNPACK_ALIGNMENT) pixelStore.unpack = value;
    else return;  // row lengths and skips: the programs leave them at 0
    emscripten_glPixelStorei(name, value);
}

void glPushClientAttrib(GLbitfield) {
    clientAttributes.push_back(pixelStore);
}

void glPopClientAttrib() {
    flushBatch();
    if (clientAttributes.empty()) return recordError(GL_STACK_UNDERFLOW);
    pixelStore = clientAttributes.back();
    clientAttributes.pop_back();
    emscripten_glPixelStorei(GL_PACK_ALIGNMENT, pixelStore.pack);
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, pixelStore.unpack);
}

void glStencilFunc(GLenum function, GLint reference, GLuint mask) {
    Attributes& state = current->state;
    flushBatch();
    state.stencilFunction = function;
    state.stencilReference = reference;
    state.stencilMask = mask;
    emscripten_glStencilFunc(function, reference, mask);
}

void glStencilOp(GLenum fail, GLenum depthFail, GLenum pass) {
    Attributes& state = current->state;
    flushBatch();
    state.stencilFail = fail;
    state.stencilDepthFail = depthFail;
    state.stencilPass = pass;
    emscripten_glStencilOp(fail, depthFail, pass);
}

void glStencilMask(GLuint mask) {
    flushBatch();
    current->state.stencilWriteMask = mask;
    emscripten_glStencilMask(mask);
}

void glClearStencil(GLint value) {
    flushBatch();
    current->state.clearStencil = value;
    emscripten_glClearStencil(value);
}

void glPolygonStipple(const GLubyte* pattern) {
    std::memcpy(current->state.polygonPattern.data(), pattern, 128);
}

void glLineStipple(GLint factor, GLushort pattern) {
    Attributes& state = current->state;
    state.stippleFactor = factor < 1 ? 1 : factor > 256 ? 256 : factor;
    state.stipplePattern = pattern;
}

void glPointSize(GLfloat size) {
    if (size <= 0.0f) return recordError(GL_INVALID_VALUE);
    current->state.pointSize = size;
}

// --- the utility library's matrices --------------------------------------------

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double radians = fovy / 2 * M_PI / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    if (deltaZ == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    double m[16] = {};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / deltaZ;
    m[11] = -1;
    m[14] = -2 * zNear * zFar / deltaZ;
    glMultMatrixd(m);
}

}  // extern "C"

// --- windows ---------------------------------------------------------------------

void useLayerWindow(int window, const int rect[4]) {
    flushBatch();
    if (window < 0 || window >= maxWindows) return;
    if (window != currentWindow) {
        current->made = true;
        Context& chosen = contexts[window];
        if (!chosen.made) {
            // A new context: GL's initial state, its viewport the window.
            chosen.made = true;
            chosen.state.viewport[2] = rect[2];
            chosen.state.viewport[3] = rect[3];
        }
        current = &chosen;
        currentWindow = window;
    }
    std::memcpy(windowRect, rect, sizeof windowRect);
    applyToWebGl();
}

// The browser shows the canvas by itself, once the triangles still pending are drawn.
void swapLayerBuffers() {
    flushBatch();
}
