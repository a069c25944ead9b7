// The web layer's GL entry points of lighting, immediate mode, textures,
// stencil, stipples and points (platform/web/fixedFunction.h).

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

GLenum primitive = GL_POINTS;        // what glBegin began
std::vector<PixelStore> clientAttributes;  // glPushClientAttrib's copies

}  // namespace

bool insideBegin = false;            // between glBegin and glEnd
// Emptied by glBegin, not by glEnd, so the list still holds the last primitive until the next one
// begins.
std::vector<Vertex> vertices;        // the primitive's vertices so far
// Indexes into the vertex list handed to submit, not into the batch: submit adds the number of
// vertices already batched, so index 2 joining a batch of 100 is stored as 102.
std::vector<int> drawnOrder;         // the primitive's vertices in the order WebGL draws them
// Kept outside the attributes, so flushBatch neither saves nor swaps it; glPushClientAttrib and
// glPopClientAttrib copy it whole.
PixelStore pixelStore;                   // alignments, shared: one WebGL context

}  // namespace fixedFunction

using namespace fixedFunction;

extern "C" {

// --- lighting ------------------------------------------------------------------

void glLightfv(GLenum light, GLenum name, const GLfloat* values) {
    if (light != GL_LIGHT0) return recordError(GL_INVALID_ENUM);
    Light& l = context->state.light0;
    switch (name) {
        case GL_AMBIENT: std::memcpy(l.ambient, values, sizeof l.ambient); return;
        case GL_DIFFUSE: std::memcpy(l.diffuse, values, sizeof l.diffuse); return;
        case GL_SPECULAR: return;  // no material here has a specular colour
        case GL_POSITION: {
            // Into eye coordinates through the modelview of this moment.
            const float* m = context->topModelview().m;
            // The matrix is stored column by column, so row r reads m[r], m[4 + r], m[8 + r] and
            // m[12 + r]. Under a translation by (0, 0, -5) a light at (0, 0, 0, 1) is kept as (0,
            // 0, -5, 1), while one with w = 0 ignores the translation. Later matrix changes do not
            // move the light; the caller has to give the position again.
            for (int r = 0; r < 4; ++r)
                l.eyePosition[r] = m[r] * values[0] + m[4 + r] * values[1] + m[8 + r] * values[2] +
                                   m[12 + r] * values[3];
            return;
        }
        default: return recordError(GL_INVALID_ENUM);
    }
}

// The position comes back in eye coordinates, as glLightfv stored it, so it equals what the caller
// gave only if the modelview was the identity then.
void glGetLightfv(GLenum light, GLenum name, GLfloat* values) {
    if (light != GL_LIGHT0) return recordError(GL_INVALID_ENUM);
    const Light& l = context->state.light0;
    switch (name) {
        case GL_AMBIENT: std::memcpy(values, l.ambient, sizeof l.ambient); return;
        case GL_DIFFUSE: std::memcpy(values, l.diffuse, sizeof l.diffuse); return;
        case GL_POSITION: std::memcpy(values, l.eyePosition, sizeof l.eyePosition); return;
        default: return recordError(GL_INVALID_ENUM);
    }
}

// Nothing is flushed here: the value is part of the attributes sameDrawState compares, so
// primitives submitted after a change start a new batch by themselves.
void glLightModelfv(GLenum name, const GLfloat* values) {
    Attributes& state = context->state;
    if (name != GL_LIGHT_MODEL_AMBIENT) return recordError(GL_INVALID_ENUM);
    std::memcpy(state.modelAmbient, values, sizeof state.modelAmbient);
}

void glColorMaterial(GLenum face, GLenum mode) {
    Attributes& state = context->state;
    state.colorMaterialFace = face;
    state.colorMaterialMode = mode;
    // Setting the current colour again copies it into the material at once; otherwise the material
    // would keep its old values until the next glColor call.
    if (state.colorMaterial) glColor4f(state.color[0], state.color[1], state.color[2], state.color[3]);
}

// --- immediate mode --------------------------------------------------------------

void glBegin(GLenum mode) {
    if (insideBegin) return recordError(GL_INVALID_OPERATION);
    // The primitive modes are numbered without gaps from GL_POINTS, 0, to GL_POLYGON, and GLenum
    // is unsigned, so one comparison covers the range.
    if (mode > GL_POLYGON) return recordError(GL_INVALID_ENUM);
    insideBegin = true;
    primitive = mode;
    vertices.clear();
}

// Turns the collected vertices into separate points, lines or triangles. The work is split by
// kind: points are submitted here in the order given, the rest goes through drawLines or
// drawPolygons. An empty glBegin and glEnd of points leaves drawnOrder empty, and submit then
// returns without touching the batch.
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

// Each vertex takes a copy of the normal, colour and texture coordinate current at this moment, so
// these may change between vertices of one primitive, and between primitives of one batch. Every
// field packVertices reads must be filled here, since v starts uninitialised.
void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    Attributes& state = context->state;
    if (!insideBegin) return;  // GL leaves a vertex outside glBegin undefined; nothing is drawn
    Vertex v;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.position[3] = w;
    std::memcpy(v.normal, state.normal, sizeof v.normal);
    std::memcpy(v.color, state.color, sizeof v.color);
    std::memcpy(v.texCoord, state.texCoord, sizeof v.texCoord);
    // Only a stippled line's program reads this distance; zero is the starting value.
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
    Attributes& state = context->state;
    state.normal[0] = x;
    state.normal[1] = y;
    state.normal[2] = z;
}

void glNormal3fv(const GLfloat* v) {
    glNormal3f(v[0], v[1], v[2]);
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    Attributes& state = context->state;
    state.color[0] = red;
    state.color[1] = green;
    state.color[2] = blue;
    state.color[3] = alpha;
    // The material is compared by sameDrawState although the current colour is not. With colour
    // material on, a new colour between two primitives therefore ends the batch; with it off, both
    // colours can go in one draw.
    if (state.colorMaterial && state.colorMaterialMode == GL_AMBIENT_AND_DIFFUSE) {
        std::memcpy(state.materialAmbient, state.color, sizeof state.color);
        std::memcpy(state.materialDiffuse, state.color, sizeof state.color);
    }
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    glColor4f(red, green, blue, 1.0f);
}

// Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2 and 255 exactly 1.
void glColor3ub(GLubyte red, GLubyte green, GLubyte blue) {
    glColor4f(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    Attributes& state = context->state;
    state.texCoord[0] = s;
    state.texCoord[1] = t;
}

// --- textures, stencil, stipples, points -------------------------------------------

void glGenTextures(GLsizei count, GLuint* names) {
    flushBatch();
    emscripten_glGenTextures(count, names);
}

void glBindTexture(GLenum target, GLuint name) {
    // Pending primitives still need the old texture bound in WebGL, so they are drawn before the
    // binding changes. The name is also kept in the attributes, where drawNow takes 0 to mean
    // untextured.
    flushBatch();
    if (target != GL_TEXTURE_2D) return recordError(GL_INVALID_ENUM);
    context->state.boundTexture = name;
    emscripten_glBindTexture(target, name);
}

void glTexImage2D(GLenum target, GLint level, GLint format, GLsizei width, GLsizei height,
                  GLint border, GLenum pixelFormat, GLenum type, const void* pixels) {
    // The upload may replace the very image that pending primitives are to be drawn with.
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

// The mask is ignored: both alignments are saved whatever the caller asks for. WebGL is not
// reached, so the batch can stay pending.
void glPushClientAttrib(GLbitfield) {
    clientAttributes.push_back(pixelStore);
}

void glPopClientAttrib() {
    flushBatch();
    if (clientAttributes.empty()) return recordError(GL_STACK_UNDERFLOW);
    pixelStore = clientAttributes.back();
    clientAttributes.pop_back();
    // WebGL holds its own copy of the alignments, so restoring pixelStore alone would leave the
    // two disagreeing.
    emscripten_glPixelStorei(GL_PACK_ALIGNMENT, pixelStore.pack);
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, pixelStore.unpack);
}

void glStencilFunc(GLenum function, GLint reference, GLuint mask) {
    Attributes& state = context->state;
    // Has to come before both the stored fields and WebGL's stencil state change, since the batch
    // is drawn with WebGL's state as it stands. The reference taken above stays good: flushBatch
    // swaps the attributes' contents and puts them back in the same object.
    flushBatch();
    state.stencilFunction = function;
    state.stencilReference = reference;
    state.stencilMask = mask;
    emscripten_glStencilFunc(function, reference, mask);
}

void glStencilOp(GLenum fail, GLenum depthFail, GLenum pass) {
    Attributes& state = context->state;
    flushBatch();
    state.stencilFail = fail;
    state.stencilDepthFail = depthFail;
    state.stencilPass = pass;
    emscripten_glStencilOp(fail, depthFail, pass);
}

void glStencilMask(GLuint mask) {
    flushBatch();
    context->state.stencilWriteMask = mask;
    emscripten_glStencilMask(mask);
}

void glClearStencil(GLint value) {
    flushBatch();
    context->state.clearStencil = value;
    emscripten_glClearStencil(value);
}

void glPolygonStipple(const GLubyte* pattern) {
    // 32 rows of 32 bits make 128 bytes, and the caller must supply them all. The pattern reaches
    // WebGL only when drawNow calls loadStipple, so no flush is needed.
    std::memcpy(context->state.polygonPattern.data(), pattern, 128);
}

void glLineStipple(GLint factor, GLushort pattern) {
    Attributes& state = context->state;
    // Held within 1 to 256: a factor of 0 becomes 1 and 300 becomes 256. drawNow later unpacks the
    // pattern from its lowest bit, so 0x00FF gives eight drawn steps, then eight gaps.
    state.stippleFactor = factor < 1 ? 1 : factor > 256 ? 256 : factor;
    state.stipplePattern = pattern;
}

void glPointSize(GLfloat size) {
    if (size <= 0.0f) return recordError(GL_INVALID_VALUE);
    // drawNow sends the size to the program as a uniform, so it is only stored here; a batch
    // already pending keeps the size it was given with.
    context->state.pointSize = size;
}

}  // extern "C"
