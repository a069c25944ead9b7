/*
 * Stands between the code under test and the real GL, GLU and toolkit libraries: wrappers with the
 * libraries' own function names gather frames, calls, timers, spheres and menu labels in static
 * variables, and the harness functions lower down read them out. Pixels arrive with each
 * glutSwapBuffers, call lists come from running a draw function under recordCalls or traceCalls,
 * and captureFeedback has GL itself report the primitives. All of it shares one set of records and
 * the current GL context, so restartViewer has to bring both back to a known start before a test
 * relies on them.
 */
#include "tests/glHarness.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "scenes/viewAngles.h"

namespace {

// Takes the current window's size at each swap. Until the first swap it is empty and both sizes
// are 0, so framePixel finds every position outside.
std::vector<unsigned char> lastFrame;  // RGBA, windowSize x windowSize, bottom row first
int frameWidth = 0;
int frameHeight = 0;
int swaps = 0;
std::vector<harness::TimerCall> timers;
std::vector<harness::SphereCall> spheresDrawn;
int redisplays = 0;
// True only while recordCalls or traceCalls runs its draw function; the counters and lists above
// fill regardless of it.
bool recording = false;
std::vector<harness::GlCall> calls;
// Entry n of the menu is element n - 1. clearRecords leaves the labels alone; only a new menu
// empties them.
std::vector<std::string> menuLabels;  // of the menu created last, as the toolkit holds them

// Finds the definition that the wrapper of the same name hides. RTLD_NEXT searches only the
// objects loaded after this one; an ordinary lookup could find the wrapper itself, which would
// then call itself without end.
template <typename Function>
Function nextDefinition(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (symbol == nullptr) {
        // GLU is left out of an executable whose only GLU call is defined here.
        static void* glu = dlopen("libGLU.so.1", RTLD_NOW | RTLD_GLOBAL);
        // The handle is static and never closed, so the library is opened once and the pointers
        // found in it stay valid.
        if (glu != nullptr) symbol = dlsym(glu, name);
    }
    // A missing function stops the whole run here, with its name, instead of crashing later in a
    // call through a null pointer.
    if (symbol == nullptr) {
        std::fprintf(stderr, "glHarness: %s not found in the real libraries\n", name);
        std::abort();
    }
    // Nothing checks the type: Function must match the real function's signature exactly.
    return reinterpret_cast<Function>(symbol);
}

}  // namespace

// The toolkit, GL and GLU entry points the library calls. The executable's
// definitions take their place, note each call while a recording runs and
// forward it to the real library. Calls the toolkit makes inside
// glutSolidSphere are its own affair and are not noted.

namespace {

// A count, so that one toolkit routine drawing through another wrapped one does not switch noting
// back on when the inner one returns.
int insideToolkit = 0;  // > 0 while a toolkit routine draws for us

// Notes one call as text, and for the immediate-mode calls as a GlCall too.
void note(harness::GlCall::Kind kind, GLenum mode, const float* values, const char* name,
          std::initializer_list<double> args) {
    // Only the noting is skipped; the wrapper that called still forwards to the real library.
    if (!recording || insideToolkit > 0) return;
    harness::GlCall call{kind, mode, {0, 0, 0}, {}, {}, {}};
    // values must point to three floats. It is null for Begin, End and Other, whose value stays 0,
    // 0, 0.
    if (values != nullptr)
        for (int c = 0; c < 3; ++c) call.value[c] = values[c];
    // The matrices are read here because the wrapper notes the call before it forwards it: between
    // the real glBegin and glEnd, glGetFloatv is an error and returns nothing. For other kinds
    // both matrices stay zero.
    if (kind == harness::GlCall::Begin) {
        glGetFloatv(GL_MODELVIEW_MATRIX, call.modelview);
        glGetFloatv(GL_PROJECTION_MATRIX, call.projection);
    }
    // snprintf returns the length it wanted to write, so the whole text must stay below 512
    // characters for the remaining size to be right. The longest call here, glMultMatrixf with 16
    // floats of at most 15 characters and their separators, needs under 300.
    char text[512];
    int used = std::snprintf(text, sizeof text, "%s(", name);
    const char* separator = "";
    for (double a : args) {
        // Nine significant digits tell any two different floats apart, so equal texts mean equal
        // float arguments.
        used += std::snprintf(text + used, sizeof text - size_t(used), "%s%.9g", separator, a);
        separator = ", ";
    }
    std::snprintf(text + used, sizeof text - size_t(used), ")");
    call.text = text;
    calls.push_back(std::move(call));
}

void noteOther(const char* name, std::initializer_list<double> args) {
    note(harness::GlCall::Other, 0, nullptr, name, args);
}

// Returning an initializer_list works only because this one is empty; the elements of a filled one
// would be gone once the function returned.
std::initializer_list<double> noArgs() {
    return {};
}

}  // namespace

// Each wrapper gets its own static pointer, looked up on its first call and kept. #name turns the
// function's name into the string to look up, so it must be spelled exactly as the library has it.
#define FORWARD(name, Signature) static auto real = nextDefinition<Signature>(#name)

namespace harness {
int viewerWindow = 0;
}

void glutSwapBuffers() {
    noteOther("glutSwapBuffers", noArgs());
    ++swaps;
    // The size is that of the current window, so a swap in another window replaces the frame with
    // one of that window's size.
    frameWidth = glutGet(GLUT_WINDOW_WIDTH);
    frameHeight = glutGet(GLUT_WINDOW_HEIGHT);
    lastFrame.assign(size_t(frameWidth) * frameHeight * 4, 0);
    // The read has to come before the real swap, after which the back buffer's contents are
    // undefined.
    glReadBuffer(GL_BACK);
    // Four bytes a pixel make every row a multiple of 4, so GL's default pack alignment adds no
    // padding. A window of 300 x 300 gives 360000 bytes.
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame.data());
    FORWARD(glutSwapBuffers, void (*)());
    ++insideToolkit;  // the toolkit flushes before it swaps
    real();
    --insideToolkit;
}

void glutTimerFunc(unsigned int intervalMs, void (*handler)(int), int value) {
    // The casts are required: a braced list of doubles refuses an int variable, while floats widen
    // without one. The list is built on every call, recording or not.
    noteOther("glutTimerFunc", {double(intervalMs), double(value)});
    // With the handler and its value kept, a test can make the timer's call by hand.
    timers.push_back({intervalMs, handler, value});
}

void glutSolidSphere(double radius, GLint slices, GLint stacks) {
    noteOther("glutSolidSphere", {radius, double(slices), double(stacks)});
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL stores matrices by column, so elements 12 to 14 are where the modelview matrix sends the
    // origin, the sphere's centre. After glTranslatef(2, 0, -5) on the identity the centre is 2,
    // 0, -5.
    spheresDrawn.push_back({radius, slices, stacks, {m[12], m[13], m[14]}});
    FORWARD(glutSolidSphere, void (*)(double, GLint, GLint));
    ++insideToolkit;
    real(radius, slices, stacks);
    --insideToolkit;
}

void glutPostRedisplay() {
    noteOther("glutPostRedisplay", noArgs());
    ++redisplays;
    FORWARD(glutPostRedisplay, void (*)());
    real();
}

int glutCreateMenu(void (*handler)(int)) {
    noteOther("glutCreateMenu", noArgs());
    menuLabels.clear();
    FORWARD(glutCreateMenu, int (*)(void (*)(int)));
    return real(handler);
}

void glutAddMenuEntry(const char* label, int value) {
    noteOther("glutAddMenuEntry", {double(value)});
    menuLabels.emplace_back(label);
    FORWARD(glutAddMenuEntry, void (*)(const char*, int));
    real(label, value);
}

void glutChangeToMenuEntry(int entry, const char* label, int value) {
    noteOther("glutChangeToMenuEntry", {double(entry), double(value)});
    // The toolkit counts entries from 1, so entry 1 is element 0. A number outside the menu
    // changes no label here but is still passed on.
    if (entry >= 1 && size_t(entry) <= menuLabels.size()) menuLabels[size_t(entry) - 1] = label;
    FORWARD(glutChangeToMenuEntry, void (*)(int, const char*, int));
    real(entry, label, value);
}

void glutAttachMenu(int button) {
    noteOther("glutAttachMenu", {double(button)});
    FORWARD(glutAttachMenu, void (*)(int));
    real(button);
}

void glBegin(GLenum mode) {
    note(harness::GlCall::Begin, mode, nullptr, "glBegin", {double(mode)});
    FORWARD(glBegin, void (*)(GLenum));
    real(mode);
}

void glEnd() {
    note(harness::GlCall::End, 0, nullptr, "glEnd", noArgs());
    FORWARD(glEnd, void (*)());
    real();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    const float v[3] = {x, y, z};
    note(harness::GlCall::Vertex, 0, v, "glVertex3f", {x, y, z});
    FORWARD(glVertex3f, void (*)(GLfloat, GLfloat, GLfloat));
    real(x, y, z);
}

// Recorded as the same kind as glVertex3f, so recordCalls gives the same values for either form;
// only the text shows which one was called.
void glVertex3fv(const GLfloat* v) {
    note(harness::GlCall::Vertex, 0, v, "glVertex3fv", {v[0], v[1], v[2]});
    FORWARD(glVertex3fv, void (*)(const GLfloat*));
    real(v);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    const float v[3] = {x, y, z};
    note(harness::GlCall::Normal, 0, v, "glNormal3f", {x, y, z});
    FORWARD(glNormal3f, void (*)(GLfloat, GLfloat, GLfloat));
    real(x, y, z);
}

void glNormal3fv(const GLfloat* v) {
    note(harness::GlCall::Normal, 0, v, "glNormal3fv", {v[0], v[1], v[2]});
    FORWARD(glNormal3fv, void (*)(const GLfloat*));
    real(v);
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    const float v[3] = {s, t, 0};
    note(harness::GlCall::TexCoord, 0, v, "glTexCoord2f", {s, t});
    FORWARD(glTexCoord2f, void (*)(GLfloat, GLfloat));
    real(s, t);
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    const float v[3] = {r, g, b};
    note(harness::GlCall::Colour, 0, v, "glColor3f", {r, g, b});
    FORWARD(glColor3f, void (*)(GLfloat, GLfloat, GLfloat));
    real(r, g, b);
}

void glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
    // The value is scaled to the range of glColor3f, while the text keeps the bytes: 51 is
    // recorded as 0.2 but written as 51.
    const float v[3] = {r / 255.0f, g / 255.0f, b / 255.0f};
    note(harness::GlCall::Colour, 0, v, "glColor3ub", {double(r), double(g), double(b)});
    FORWARD(glColor3ub, void (*)(GLubyte, GLubyte, GLubyte));
    real(r, g, b);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    noteOther("glRotatef", {angle, x, y, z});
    FORWARD(glRotatef, void (*)(GLfloat, GLfloat, GLfloat, GLfloat));
    real(angle, x, y, z);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    noteOther("glTranslatef", {x, y, z});
    FORWARD(glTranslatef, void (*)(GLfloat, GLfloat, GLfloat));
    real(x, y, z);
}

void glMultMatrixf(const GLfloat* m) {
    // The text lists the elements in memory order, column by column, so the translation comes as
    // the 13th to 15th numbers.
    noteOther("glMultMatrixf", {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10],
                                m[11], m[12], m[13], m[14], m[15]});
    FORWARD(glMultMatrixf, void (*)(const GLfloat*));
    real(m);
}

void glPushMatrix() {
    noteOther("glPushMatrix", noArgs());
    FORWARD(glPushMatrix, void (*)());
    real();
}

void glPopMatrix() {
    noteOther("glPopMatrix", noArgs());
    FORWARD(glPopMatrix, void (*)());
    real();
}

void glMatrixMode(GLenum mode) {
    noteOther("glMatrixMode", {double(mode)});
    FORWARD(glMatrixMode, void (*)(GLenum));
    real(mode);
}

void glLoadIdentity() {
    noteOther("glLoadIdentity", noArgs());
    FORWARD(glLoadIdentity, void (*)());
    real();
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
             GLdouble zFar) {
    noteOther("glOrtho", {left, right, bottom, top, zNear, zFar});
    FORWARD(glOrtho, void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble));
    real(left, right, bottom, top, zNear, zFar);
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    noteOther("gluPerspective", {fovy, aspect, zNear, zFar});
    FORWARD(gluPerspective, void (*)(GLdouble, GLdouble, GLdouble, GLdouble));
    ++insideToolkit;  // GLU's own glMultMatrixd is not the scene's call
    real(fovy, aspect, zNear, zFar);
    --insideToolkit;
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    noteOther("glViewport", {double(x), double(y), double(width), double(height)});
    FORWARD(glViewport, void (*)(GLint, GLint, GLsizei, GLsizei));
    real(x, y, width, height);
}

void glClear(GLbitfield mask) {
    noteOther("glClear", {double(mask)});
    FORWARD(glClear, void (*)(GLbitfield));
    real(mask);
}

void glFlush() {
    noteOther("glFlush", noArgs());
    FORWARD(glFlush, void (*)());
    real();
}

void glFrontFace(GLenum mode) {
    noteOther("glFrontFace", {double(mode)});
    FORWARD(glFrontFace, void (*)(GLenum));
    real(mode);
}

void glEnable(GLenum capability) {
    noteOther("glEnable", {double(capability)});
    FORWARD(glEnable, void (*)(GLenum));
    real(capability);
}

void glDisable(GLenum capability) {
    noteOther("glDisable", {double(capability)});
    FORWARD(glDisable, void (*)(GLenum));
    real(capability);
}

void glLightfv(GLenum light, GLenum name, const GLfloat* v) {
    // Four floats are read whatever the parameter name, so v must point to at least four.
    noteOther("glLightfv", {double(light), double(name), v[0], v[1], v[2], v[3]});
    FORWARD(glLightfv, void (*)(GLenum, GLenum, const GLfloat*));
    real(light, name, v);
}

void glLightModelfv(GLenum name, const GLfloat* v) {
    noteOther("glLightModelfv", {double(name), v[0], v[1], v[2], v[3]});
    FORWARD(glLightModelfv, void (*)(GLenum, const GLfloat*));
    real(name, v);
}

void glColorMaterial(GLenum face, GLenum mode) {
    noteOther("glColorMaterial", {double(face), double(mode)});
    FORWARD(glColorMaterial, void (*)(GLenum, GLenum));
    real(face, mode);
}

void glPushAttrib(GLbitfield mask) {
    noteOther("glPushAttrib", {double(mask)});
    FORWARD(glPushAttrib, void (*)(GLbitfield));
    real(mask);
}

void glPopAttrib() {
    noteOther("glPopAttrib", noArgs());
    FORWARD(glPopAttrib, void (*)());
    real();
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    noteOther("glClearColor", {r, g, b, a});
    FORWARD(glClearColor, void (*)(GLclampf, GLclampf, GLclampf, GLclampf));
    real(r, g, b, a);
}

void glPolygonMode(GLenum face, GLenum mode) {
    noteOther("glPolygonMode", {double(face), double(mode)});
    FORWARD(glPolygonMode, void (*)(GLenum, GLenum));
    real(face, mode);
}

#undef FORWARD

namespace harness {

Rgb framePixel(int x, int y) {
    // -1 is a value no captured channel can have, so a position outside the frame differs from
    // every real pixel.
    if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight) return {-1, -1, -1};
    // Rows lie one after another from the bottom: in a frame 300 wide, pixel (10, 2) starts at
    // byte (2 * 300 + 10) * 4 = 2440.
    const unsigned char* p = &lastFrame[(size_t(y) * frameWidth + x) * 4];
    return {p[0], p[1], p[2]};
}

int countNear(int x, int y, int halfSize, Rgb colour, int tolerance) {
    int count = 0;
    // The box includes its centre, so a halfSize of 2 looks at 5 x 5 = 25 pixels and 0 at a single
    // one.
    for (int dy = -halfSize; dy <= halfSize; ++dy) {
        for (int dx = -halfSize; dx <= halfSize; ++dx) {
            const Rgb p = framePixel(x + dx, y + dy);
            // Each channel must lie within the tolerance by itself; differences are not added up.
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Counts from the start of the program. Neither clearRecords nor restartViewer resets it, so a
// test has to compare two readings.
int swapCount() {
    return swaps;
}

void saveFrame(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    // A file that cannot be opened is passed over silently, so a failed save does not change a
    // test's result.
    if (file == nullptr) return;
    std::fprintf(file, "P6\n%d %d\n255\n", frameWidth, frameHeight);
    // PPM starts with the top row and the frame with the bottom one, so rows go out in reverse.
    // Three of each pixel's four bytes are written, as the format has no alpha.
    for (int y = frameHeight - 1; y >= 0; --y)
        for (int x = 0; x < frameWidth; ++x)
            std::fwrite(&lastFrame[(size_t(y) * frameWidth + x) * 4], 1, 3, file);
    std::fclose(file);
}
// This is the live list, not a copy: later calls appear in it and clearRecords empties it.
const std::vector<TimerCall>& timerCalls() {
    return timers;
}
const std::vector<SphereCall>& sphereCalls() {
    return spheresDrawn;
}
int redisplayCount() {
    return redisplays;
}

// The last frame, the swap count and the menu labels are kept.
void clearRecords() {
    timers.clear();
    spheresDrawn.clear();
    redisplays = 0;
}

// draw must not itself call recordCalls or traceCalls: they share one list and one flag, so the
// inner call would drop what was noted and end the recording.
std::vector<GlCall> recordCalls(void (*draw)()) {
    calls.clear();
    recording = true;
    draw();
    recording = false;
    std::vector<GlCall> immediate;
    // Moving empties the entries left in calls, which is harmless because the next recording
    // clears the list first.
    for (GlCall& call : calls)
        if (call.kind != GlCall::Other) immediate.push_back(std::move(call));
    return immediate;
}

std::vector<std::string> traceCalls(void (*draw)()) {
    calls.clear();
    recording = true;
    draw();
    recording = false;
    std::vector<std::string> texts;
    // Keeps the Other calls too, so the order of matrix, state and drawing calls can be compared
    // as a whole.
    for (GlCall& call : calls) texts.push_back(std::move(call.text));
    return texts;
}

const std::vector<std::string>& menuEntryLabels() {
    return menuLabels;
}

unsigned long long frameHash() {
    unsigned long long hash = 14695981039346656037ull;  // FNV-1a
    // The multiplication wraps at 64 bits, as the hash intends. Alpha bytes count as well, but the
    // frame's width and height do not.
    for (unsigned char byte : lastFrame) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

std::vector<FeedbackPrimitive> captureFeedback(GLenum type, void (*draw)()) {
    // Four million floats, about 16 MB, allocated on the first call and reused afterwards.
    static std::vector<GLfloat> buffer(1 << 22);
    // GL needs the buffer before it enters feedback mode; the other order is an error. While the
    // mode lasts, primitives go to the buffer and no pixels change.
    glFeedbackBuffer(GLsizei(buffer.size()), type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint size = glRenderMode(GL_RENDER);
    std::vector<FeedbackPrimitive> primitives;
    // Leaving feedback mode returns the number of floats written, or a negative number if they did
    // not fit, in which case the output is incomplete.
    if (size < 0) {
        std::fprintf(stderr, "glHarness: feedback buffer overflow\n");
        std::abort();
    }
    // A vertex is x, y, z for GL_3D, with r, g, b, a after it for GL_3D_COLOR. Any other type
    // would put the parser out of step.
    const int vertexSize = type == GL_3D_COLOR ? 7 : 3;
    float marker = -1.0f;
    auto vertexAt = [&](GLint at) {
        FeedbackVertex v{buffer[at], buffer[at + 1], buffer[at + 2], {0, 0, 0, 0}};
        if (vertexSize == 7)
            for (int k = 0; k < 4; ++k) v.colour[k] = buffer[at + 3 + k];
        return v;
    };
    // The output is one run of floats with records of varying length, so each token must move at
    // past exactly its own data. A GL_3D triangle takes 11 floats: the token, the count 3 and
    // three vertices of 3.
    for (GLint at = 0; at < size;) {
        const GLenum token = GLenum(buffer[at++]);
        FeedbackPrimitive primitive{token, {}, marker};
        int count = 0;
        switch (token) {
            // A marker yields no primitive; it is stamped on those that follow until the next one.
            // The continue goes on with the outer loop.
            case GL_PASS_THROUGH_TOKEN: marker = buffer[at++]; continue;
            case GL_POINT_TOKEN:
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN: count = 1; break;
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN:
                count = 2;
                primitive.token = GL_LINE_TOKEN;
                break;
            case GL_POLYGON_TOKEN: count = int(buffer[at++]); break;
            // Without knowing a token's length the parser cannot find the next one, so it stops
            // here.
            default:
                std::fprintf(stderr, "glHarness: unknown feedback token %u\n", token);
                std::abort();
        }
        for (int k = 0; k < count; ++k, at += vertexSize)
            primitive.vertices.push_back(vertexAt(at));
        // Bitmap and pixel records are dropped only now, after the loop above has stepped over
        // their one vertex.
        if (token != GL_BITMAP_TOKEN && token != GL_DRAW_PIXEL_TOKEN &&
            token != GL_COPY_PIXEL_TOKEN)
            primitives.push_back(primitive);
    }
    return primitives;
}

RenderState renderState() {
    RenderState s{};
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
    glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
    // Fills two values, the front mode and the back mode.
    glGetIntegerv(GL_POLYGON_MODE, s.polygonMode);
    s.cullFace = glIsEnabled(GL_CULL_FACE);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColour);
    return s;
}

// A field added to RenderState must be compared here too, or a scene that changes it goes
// unnoticed. Floats are compared exactly, as both sides are read back from GL.
bool operator==(const RenderState& a, const RenderState& b) {
    if (a.matrixMode != b.matrixMode || a.modelviewDepth != b.modelviewDepth ||
        a.projectionDepth != b.projectionDepth || a.frontFace != b.frontFace ||
        a.polygonMode[0] != b.polygonMode[0] || a.polygonMode[1] != b.polygonMode[1] ||
        a.cullFace != b.cullFace || a.depthTest != b.depthTest)
        return false;
    for (int k = 0; k < 4; ++k)
        if (a.clearColour[k] != b.clearColour[k]) return false;
    return true;
}

// Built on first use, so it is ready whenever a window is made. Whoever makes a top-level window
// adds its id.
std::vector<int>& windowsMade() {
    static std::vector<int> windows;
    return windows;
}

void finishWindows() {
    for (int window : windowsMade()) {
        // glFinish acts on the current context only, so each window is made current in turn. The
        // list keeps its ids afterwards, so this is to be called once, at the end.
        glutSetWindow(window);
        glFinish();
    }
    for (int window : windowsMade()) glutDestroyWindow(window);
    glutMainLoopEvent();  // the toolkit destroys windows on its next round
}

std::vector<GLenum> glErrors() {
    std::vector<GLenum> errors;
    // Each glGetError returns one flag and clears it, so the list also empties GL's record. The
    // limit of 16 ends the loop where GL keeps reporting an error, as it may without a current
    // context.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && errors.size() < 16; e = glGetError())
        errors.push_back(e);
    return errors;
}

std::vector<float> projectionMatrix() {
    // Sixteen floats in GL's column order, so the translation is at 12 to 14.
    std::vector<float> m(16);
    glGetFloatv(GL_PROJECTION_MATRIX, m.data());
    return m;
}

std::vector<float> modelviewMatrix() {
    std::vector<float> m(16);
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// Goes from the program's own state to GL's, then runs the viewer's own setup, and clears the
// records last, because the steps before pass through the wrappers too.
void restartViewer() {
    currentScene = 1;
    rotationX = 0.0f;
    rotationY = 0.0f;
    for (const Scene& scene : scenes) scene.reset();

    // Whatever a failed test left pushed or changed.
    for (const GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
        GLint depth = 1;
        glMatrixMode(mode);
        glGetIntegerv(mode == GL_PROJECTION ? GL_PROJECTION_STACK_DEPTH : GL_MODELVIEW_STACK_DEPTH,
                      &depth);
        // Popping stops at depth 1, since popping the last matrix is an error: a depth of 3 is
        // popped twice.
        for (; depth > 1; --depth) glPopMatrix();
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // Lighting as a new context has it.
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    // Must come before the material and colour calls below: while it is enabled, the tracked
    // material values follow the current colour and glMaterialfv cannot set them.
    glDisable(GL_COLOR_MATERIAL);
    const GLfloat black[] = {0, 0, 0, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat modelAmbient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat towardsViewer[] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position by the modelview matrix of the moment, so a leftover
    // rotation would turn the light. The position's last 0 makes it a direction.
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat materialAmbient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat materialDiffuse[] = {0.8f, 0.8f, 0.8f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, materialAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, materialDiffuse);
    glColor4f(1, 1, 1, 1);

    std::srand(1);  // rand as an unseeded program sees it: the layout of a real start
    initRenderState();
    onReshape(windowSize, windowSize);
    clearRecords();
    // The list is thrown away: reading it clears old errors, so the check after a test reports
    // only that test's own.
    glErrors();
}

}  // namespace harness
