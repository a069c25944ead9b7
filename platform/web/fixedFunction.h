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
//
// Its rooms share what is declared here (platform/web/webGl.h is what the
// rest of the program sees of it): the GL entry points of state, buffers,
// the attribute stack and the windows' contexts (fixedFunctionWeb.cpp), of
// matrices (fixedFunctionMatrices.cpp), and of lighting, immediate mode,
// textures and stencil (fixedFunctionDrawing.cpp); below them, WebGL's
// programs (fixedFunctionPrograms.cpp), the batches of vertices that reach
// WebGL (fixedFunctionBatches.cpp) and the primitives they are made of
// (fixedFunctionPrimitives.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/glHeaders.h"
#include "platform/web/webGl.h"

namespace fixedFunction {

// --- matrices ---------------------------------------------------------------
// Column-major, as GL keeps them: row r, column c is m[c * 4 + r].

struct Matrix {
    float m[16];
    bool anglePreserving;  // made of rotations and translations only
};

constexpr Matrix identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, true};
constexpr int stackDepth = 32;  // the depth desktop drivers give the modelview stack

// product = a * b, each element summed left to right as the driver does.
void multiply(const float a[16], const float b[16], float product[16]);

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
extern Context* context;        // the current window's: the calls go to it
extern int windowRect[4];       // where that window lies in the canvas, from the lower left

extern bool insideBegin;               // between glBegin and glEnd
extern std::vector<Vertex> vertices;   // the primitive's vertices so far
extern std::vector<int> drawnOrder;    // the primitive's vertices in the order WebGL draws them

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

struct PixelStore {
    int pack = 4, unpack = 4;
};
extern PixelStore pixelStore;  // alignments, shared: one WebGL context

// The layer's errors and the current matrix (fixedFunctionWeb.cpp).
void recordError(GLenum error);
Matrix& currentMatrix();
// m = m * b
void multiplyCurrent(const float b[16], bool anglePreserving);

// WebGL's programs, their uniforms and the stipple texture (fixedFunctionPrograms.cpp).
// The program for these features in use, made the first time it is needed.
Program& useProgram(unsigned features);
// count vectors of size components (1 to 4), or for size 0 a flag.
void send(Uniform& uniform, int components, int count, const float* values);
void send(Uniform& uniform, bool on);
void loadUniforms(Program& p);
// The polygon stipple of the window drawing, on texture unit 1: one bit a texel.
void loadStipple();
// A buffer filled from the start. Its room only grows: a buffer made again
// for each draw costs the driver an allocation, and the page's frames many.
void fill(GLenum target, std::ptrdiff_t& room, std::ptrdiff_t bytes, const void* data);

// Vertices to WebGL, drawn at once where they share a state (fixedFunctionBatches.cpp).
// The pending primitives drawn, in the state they were given in.
void flushBatch();
// drawnOrder as count vertices' order: each in turn, whole primitives only
// (a primitive's last line or triangle left short is not drawn, nor joined
// to the next primitive's first vertex).
void inTurn(size_t count, int perPrimitive);
// The primitive, as separate triangles, lines or points (mode) of list's
// vertices in drawnOrder, joins the batch.
void submit(GLenum mode, const std::vector<Vertex>& list, bool polygons = false);

// Polygons and lines as the driver makes them of a primitive (fixedFunctionPrimitives.cpp).
void drawPolygons(GLenum mode);
// Lines, with each vertex's distance along its line in pixels where they are
// stippled: the pattern starts again at each line of GL_LINES and runs on
// along a strip or loop (a loop closed by its first vertex once more).
void drawLines(GLenum mode);

}  // namespace fixedFunction
