// The web layer's GL entry points of errors and state, buffers and the
// attribute stack, and each window's GL context (platform/web/fixedFunction.h).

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

// Holds each window's GL state and error, and turns the old GL calls into changes of that state,
// into WebGL calls, or both. What WebGL knows (depth, blending, stencil, culling) is kept here and
// passed on; lighting, stipples and polygon mode are only stored, for the code that builds the
// primitives and programs. Calls that change how pending triangles would be drawn first run
// flushBatch, so that those triangles still go out under the old state. One WebGL context serves
// all the windows, so useLayerWindow and glPopAttrib send the whole state again through
// applyToWebGl.
Context contexts[maxWindows];
int currentWindow = 0;  // the window whose context the calls go to

}  // namespace

// The context of currentWindow; useLayerWindow changes the two together, and the drawing and
// program code reads its state through this pointer.
Context* context = &contexts[0];
// The current window's x, y, width and height on the canvas. Viewports are stored relative to it
// and get its corner added only on their way to WebGL.
int windowRect[4] = {0, 0, 0, 0};

// product = a * b, each element summed left to right as the driver does.
void multiply(const float a[16], const float b[16], float product[16]) {
    // Matrices are column-major, so i is a row and j a column. With two translations along x,
    // a[12] = 5 and b[12] = 2, row 0 of column 3 is 1 * 2 + 0 + 0 + 5 * 1 = 7. The product must
    // not be b's own array: row 0 written into it would be read again for rows 1 to 3.
    for (int i = 0; i < 4; ++i) {
        const float ai0 = a[i], ai1 = a[4 + i], ai2 = a[8 + i], ai3 = a[12 + i];
        for (int j = 0; j < 4; ++j)
            product[j * 4 + i] = ai0 * b[j * 4] + ai1 * b[j * 4 + 1] + ai2 * b[j * 4 + 2] +
                                 ai3 * b[j * 4 + 3];
    }
}

void recordError(GLenum error) {
    // Only the first error is kept until glGetError takes it; later ones are dropped, as GL does.
    if (context->recordedError == GL_NO_ERROR) context->recordedError = error;
}

Matrix& currentMatrix() {
    // Any matrix mode other than GL_PROJECTION works on the modelview.
    return context->state.matrixMode == GL_PROJECTION ? context->topProjection()
                                                        : context->topModelview();
}

// m = m * b
void multiplyCurrent(const float b[16], bool anglePreserving) {
    // GL allows no matrix change between glBegin and glEnd; the matrix stays as it was.
    if (insideBegin) return recordError(GL_INVALID_OPERATION);
    Matrix& current = currentMatrix();
    // The product goes to an array of its own before it replaces the current matrix.
    float product[16];
    multiply(current.m, b, product);
    std::memcpy(current.m, product, sizeof product);
    // Once a factor that does not preserve angles has come in, the flag stays false through later
    // multiplications, even by a rotation. normalMatrixRows relies on it: where it is true it
    // inverts by transposing, which would bend the normals of an unevenly scaled matrix.
    current.anglePreserving = current.anglePreserving && anglePreserving;
}

namespace {

// Cases that return are features WebGL has no switch for: they live in the attributes alone. Cases
// that break are also WebGL capabilities and go on to the calls below. One put in the wrong group
// either raises a WebGL error or never reaches WebGL.
void setCapability(GLenum capability, bool on) {
    Attributes& state = context->state;
    switch (capability) {
        case GL_LIGHTING: state.lighting = on; return;
        case GL_LIGHT0: state.light0.enabled = on; return;
        case GL_COLOR_MATERIAL:
            state.colorMaterial = on;
            // GL has the material follow the current colour from the moment tracking is enabled,
            // not from the next glColor, so the current colour is given once more.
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
    Attributes& state = context->state;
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
    // This binds on whichever texture unit is active. loadStipple goes back to unit 0 after using
    // unit 1, so the image lands where the programs look for it.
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
    // With the window's corner at (100, 50), a viewport at (10, 0) is set at (110, 50) on the
    // canvas.
    emscripten_glViewport(windowRect[0] + state.viewport[0], windowRect[1] + state.viewport[1],
                          state.viewport[2], state.viewport[3]);
    // A window's drawing and clearing stay inside it, as in a window of its own.
    emscripten_glEnable(GL_SCISSOR_TEST);
    // The viewport does not limit glClear; without this rectangle, clearing one window would wipe
    // the others on the same canvas.
    emscripten_glScissor(windowRect[0], windowRect[1], windowRect[2], windowRect[3]);
}

}  // namespace

}  // namespace fixedFunction

using namespace fixedFunction;

extern "C" {

// --- errors and state queries -------------------------------------------------

GLenum glGetError() {
    // The pending triangles are drawn first, so that an error they raise in WebGL can be reported
    // by this call.
    flushBatch();
    GLenum error = context->recordedError;
    context->recordedError = GL_NO_ERROR;
    // The layer's own error comes first. WebGL is asked only when there is none, so an error
    // waiting there is left for the next call.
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

// Answered from the attributes alone, with no question to WebGL. A capability added to
// setCapability needs its case here too, and its line under GL_ENABLE_BIT in glPopAttrib.
GLboolean glIsEnabled(GLenum capability) {
    Attributes& state = context->state;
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
    Attributes& state = context->state;
    flushBatch();
    switch (name) {
        // Sizes are in bytes, 4 to a float: 64 for a matrix, copied in the column-major order GL
        // callers expect.
        case GL_MODELVIEW_MATRIX: std::memcpy(values, context->topModelview().m, 16 * 4); return;
        case GL_PROJECTION_MATRIX: std::memcpy(values, context->topProjection().m, 16 * 4); return;
        case GL_CURRENT_COLOR: std::memcpy(values, state.color, 4 * 4); return;
        case GL_CURRENT_NORMAL: std::memcpy(values, state.normal, 3 * 4); return;
        case GL_COLOR_CLEAR_VALUE: std::memcpy(values, state.clearColor, 4 * 4); return;
        default: emscripten_glGetFloatv(name, values);
    }
}

void glGetIntegerv(GLenum name, GLint* values) {
    Attributes& state = context->state;
    flushBatch();
    switch (name) {
        case GL_MATRIX_MODE: values[0] = GLint(state.matrixMode); return;
        // The tops are indices from 0, while GL counts the matrix in use: a stack with nothing
        // pushed answers 1. The attribute stack below counts only what was pushed, and so starts
        // at 0.
        case GL_MODELVIEW_STACK_DEPTH: values[0] = context->modelviewTop + 1; return;
        case GL_PROJECTION_STACK_DEPTH: values[0] = context->projectionTop + 1; return;
        case GL_ATTRIB_STACK_DEPTH: values[0] = GLint(context->attributeStack.size()); return;
        case GL_POLYGON_MODE:
            // Two values are written, front then back, so the caller needs room for both.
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
    // The kept colour is clamped to [0, 1], and this is what glGetFloatv returns: a red of 1.5
    // reads back as 1.
    for (int k = 0; k < 4; ++k)
        context->state.clearColor[k] = std::fmin(std::fmax(color[k], 0.0f), 1.0f);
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
    Attributes& state = context->state;
    flushBatch();
    // A negative size is refused before anything is stored, so the old viewport stays in force.
    if (width < 0 || height < 0) return recordError(GL_INVALID_VALUE);
    // Stored without the window's corner, so that the viewport stays right when useLayerWindow
    // brings a new rectangle. drawLines takes its width and height from here to measure stipples
    // in pixels.
    state.viewport[0] = x;
    state.viewport[1] = y;
    state.viewport[2] = width;
    state.viewport[3] = height;
    emscripten_glViewport(windowRect[0] + x, windowRect[1] + y, width, height);
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  void* pixels) {
    flushBatch();
    // The caller counts from its window's lower left corner, WebGL from the canvas's.
    emscripten_glReadPixels(windowRect[0] + x, windowRect[1] + y, width, height, format, type, pixels);
}

void glReadBuffer(GLenum) {}  // a window reads the buffer it draws, the only one WebGL has

void glFrontFace(GLenum mode) {
    flushBatch();
    if (mode != GL_CW && mode != GL_CCW) return recordError(GL_INVALID_ENUM);
    // Kept as well as sent, because in line and point mode drawPolygons tells front from back
    // itself by this winding.
    context->state.frontFace = mode;
    emscripten_glFrontFace(mode);
}

void glCullFace(GLenum mode) {
    flushBatch();
    context->state.cullMode = mode;
    emscripten_glCullFace(mode);
}

void glPolygonMode(GLenum face, GLenum mode) {
    Attributes& state = context->state;
    if (mode != GL_POINT && mode != GL_LINE && mode != GL_FILL) return recordError(GL_INVALID_ENUM);
    // Slot 0 is the front and slot 1 the back. WebGL has no polygon mode, so nothing is sent:
    // drawPolygons reads both slots and outlines unless both are GL_FILL. An unknown face changes
    // neither and records an error.
    if (face == GL_FRONT || face == GL_FRONT_AND_BACK) state.polygonMode[0] = mode;
    if (face == GL_BACK || face == GL_FRONT_AND_BACK) state.polygonMode[1] = mode;
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) recordError(GL_INVALID_ENUM);
}

void glDepthFunc(GLenum function) {
    flushBatch();
    context->state.depthFunction = function;
    emscripten_glDepthFunc(function);
}

void glDepthMask(GLboolean on) {
    flushBatch();
    context->state.depthMask = on;
    emscripten_glDepthMask(on);
}

void glClearDepth(GLclampd depth) {
    Attributes& state = context->state;
    flushBatch();
    // Clamped while still a double, then narrowed: -0.5 becomes 0 and 3.0 becomes 1.
    state.clearDepth = float(depth < 0.0 ? 0.0 : depth > 1.0 ? 1.0 : depth);
    emscripten_glClearDepthf(state.clearDepth);
}

// What the layer is: the OpenGL 1.x it draws, and the depth clamp where the
// browser lets a fragment program write the depth.
const GLubyte* glGetString(GLenum name) {
    // Worked out at the first call and kept for the rest of the run, which also keeps the returned
    // pointer valid. The WebGL context should exist by then: a null list at that moment leaves the
    // extensions empty for good.
    static const std::string extensions = [] {
        const char* webGl = reinterpret_cast<const char*>(emscripten_glGetString(GL_EXTENSIONS));
        // The depth clamp is done by writing the depth in the fragment program, which needs
        // EXT_frag_depth; without it the extension is not offered.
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
    context->state.lineWidth = width;
    emscripten_glLineWidth(width);
}

void glBlendFunc(GLenum source, GLenum destination) {
    Attributes& state = context->state;
    flushBatch();
    state.blendSource = source;
    state.blendDestination = destination;
    emscripten_glBlendFunc(source, destination);
}

void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    flushBatch();
    const GLboolean mask[4] = {red, green, blue, alpha};
    for (int k = 0; k < 4; ++k) context->state.colorMask[k] = mask[k];
    emscripten_glColorMask(red, green, blue, alpha);
}

// --- attribute stack -----------------------------------------------------------

void glPushAttrib(GLbitfield mask) {
    // At most 16 entries; one more records an overflow and saves nothing, so the glPopAttrib meant
    // for it would take the entry before.
    if (context->attributeStack.size() >= 16) return recordError(GL_STACK_OVERFLOW);
    // All the attributes are saved whatever the mask says; the mask is kept beside them and
    // chooses what comes back in glPopAttrib.
    context->attributeStack.push_back({mask, context->state});
}

void glPopAttrib() {
    Attributes& state = context->state;
    flushBatch();
    if (context->attributeStack.empty()) return recordError(GL_STACK_UNDERFLOW);
    // A copy, not a reference: pop_back destroys the entry while its values are still needed
    // below.
    const Saved saved = context->attributeStack.back();
    context->attributeStack.pop_back();
    const Attributes& a = saved.attributes;
    const GLbitfield mask = saved.mask;
    // Groups overlap, as in GL: blending, for one, belongs to both the colour buffer and the
    // enable bits. All values come from the same saved entry, so the order of these blocks does
    // not matter. An attribute in none of the chosen groups keeps its present value.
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
    // Only the pattern belongs to this bit; whether stippling is on comes back with the polygon or
    // the enable bit.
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
        // The whole light, its enabled flag included; GL_ENABLE_BIT below brings back the flag
        // alone.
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
    // Everything is sent again, not only the restored groups, so WebGL matches the attributes
    // whatever the mask was.
    applyToWebGl();
}

}  // extern "C"

// --- windows ---------------------------------------------------------------------

void useLayerWindow(int window, const int rect[4]) {
    // Before anything changes, so that the pending triangles are drawn in the window they were
    // given to. This happens even when the number is out of range and nothing else does.
    flushBatch();
    if (window < 0 || window >= maxWindows) return;
    if (window != currentWindow) {
        // Window 0 is current from the start without passing through the branch below. Marked when
        // it is left, it keeps its viewport on return instead of being set up as new.
        context->made = true;
        Context& chosen = contexts[window];
        if (!chosen.made) {
            // A new context: GL's initial state, its viewport the window.
            chosen.made = true;
            chosen.state.viewport[2] = rect[2];
            chosen.state.viewport[3] = rect[3];
        }
        context = &chosen;
        currentWindow = window;
    }
    // Copied at each call, even for the window already current, so that a moved or resized window
    // takes effect. The viewport of a context already made keeps its size; changing that is left
    // to glViewport.
    std::memcpy(windowRect, rect, sizeof windowRect);
    applyToWebGl();
}

// The browser shows the canvas by itself, once the triangles still pending are drawn.
void swapLayerBuffers() {
    flushBatch();
}

