#include "tests/glHarness.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "app/sceneState.h"
#include "app/shell.h"
#include "scenes/atomScenes.h"
#include "scenes/solarSystem.h"
#include "scenes/sphereWorld.h"
#include "scenes/torusScene.h"

namespace {

std::vector<unsigned char> lastFrame;  // RGBA, windowSize x windowSize, bottom row first
int frameWidth = 0;
int frameHeight = 0;
int swaps = 0;
std::vector<harness::TimerCall> timers;
std::vector<harness::SphereCall> spheresDrawn;
int redisplays = 0;
bool recording = false;
std::vector<harness::GlCall> calls;

template <typename Function>
Function nextDefinition(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "glHarness: %s not found in the real libraries\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

void record(harness::GlCall::Kind kind, GLenum mode, float a, float b, float c) {
    if (recording) calls.push_back({kind, mode, {a, b, c}});
}

}  // namespace

// Toolkit entry points the library calls; the executable's definitions take
// their place and forward to the toolkit's own.

void glutSwapBuffers() {
    ++swaps;
    frameWidth = glutGet(GLUT_WINDOW_WIDTH);
    frameHeight = glutGet(GLUT_WINDOW_HEIGHT);
    lastFrame.assign(size_t(frameWidth) * frameHeight * 4, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame.data());
    static auto real = nextDefinition<void (*)()>("glutSwapBuffers");
    real();
}

void glutTimerFunc(unsigned int intervalMs, void (*handler)(int), int value) {
    timers.push_back({intervalMs, handler, value});
}

void glutSolidSphere(double radius, GLint slices, GLint stacks) {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    spheresDrawn.push_back({radius, slices, stacks, {m[12], m[13], m[14]}});
    static auto real = nextDefinition<void (*)(double, GLint, GLint)>("glutSolidSphere");
    real(radius, slices, stacks);
}

void glutPostRedisplay() {
    ++redisplays;
    static auto real = nextDefinition<void (*)()>("glutPostRedisplay");
    real();
}

// Immediate-mode entry points, recorded on request.

void glBegin(GLenum mode) {
    record(harness::GlCall::Begin, mode, 0, 0, 0);
    static auto real = nextDefinition<void (*)(GLenum)>("glBegin");
    real(mode);
}

void glEnd() {
    record(harness::GlCall::End, 0, 0, 0, 0);
    static auto real = nextDefinition<void (*)()>("glEnd");
    real();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    record(harness::GlCall::Vertex, 0, x, y, z);
    static auto real = nextDefinition<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    real(x, y, z);
}

void glVertex3fv(const GLfloat* v) {
    record(harness::GlCall::Vertex, 0, v[0], v[1], v[2]);
    static auto real = nextDefinition<void (*)(const GLfloat*)>("glVertex3fv");
    real(v);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    record(harness::GlCall::Normal, 0, x, y, z);
    static auto real = nextDefinition<void (*)(GLfloat, GLfloat, GLfloat)>("glNormal3f");
    real(x, y, z);
}

void glNormal3fv(const GLfloat* v) {
    record(harness::GlCall::Normal, 0, v[0], v[1], v[2]);
    static auto real = nextDefinition<void (*)(const GLfloat*)>("glNormal3fv");
    real(v);
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    record(harness::GlCall::TexCoord, 0, s, t, 0);
    static auto real = nextDefinition<void (*)(GLfloat, GLfloat)>("glTexCoord2f");
    real(s, t);
}

namespace harness {

Rgb framePixel(int x, int y) {
    if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight) return {-1, -1, -1};
    const unsigned char* p = &lastFrame[(size_t(y) * frameWidth + x) * 4];
    return {p[0], p[1], p[2]};
}

int countNear(int x, int y, int halfSize, Rgb colour, int tolerance) {
    int count = 0;
    for (int dy = -halfSize; dy <= halfSize; ++dy) {
        for (int dx = -halfSize; dx <= halfSize; ++dx) {
            const Rgb p = framePixel(x + dx, y + dy);
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance)
                ++count;
        }
    }
    return count;
}

int swapCount() {
    return swaps;
}

void saveFrame(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return;
    std::fprintf(file, "P6\n%d %d\n255\n", frameWidth, frameHeight);
    for (int y = frameHeight - 1; y >= 0; --y)
        for (int x = 0; x < frameWidth; ++x)
            std::fwrite(&lastFrame[(size_t(y) * frameWidth + x) * 4], 1, 3, file);
    std::fclose(file);
}
const std::vector<TimerCall>& timerCalls() {
    return timers;
}
const std::vector<SphereCall>& sphereCalls() {
    return spheresDrawn;
}
int redisplayCount() {
    return redisplays;
}

void clearRecords() {
    timers.clear();
    spheresDrawn.clear();
    redisplays = 0;
}

std::vector<GlCall> recordCalls(void (*draw)()) {
    calls.clear();
    recording = true;
    draw();
    recording = false;
    return calls;
}

std::vector<FeedbackPrimitive> captureFeedback(GLenum type, void (*draw)()) {
    static std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(GLsizei(buffer.size()), type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint size = glRenderMode(GL_RENDER);
    std::vector<FeedbackPrimitive> primitives;
    if (size < 0) {
        std::fprintf(stderr, "glHarness: feedback buffer overflow\n");
        std::abort();
    }
    const int vertexSize = type == GL_3D_COLOR ? 7 : 3;
    float marker = -1.0f;
    auto vertexAt = [&](GLint at) {
        FeedbackVertex v{buffer[at], buffer[at + 1], buffer[at + 2], {0, 0, 0, 0}};
        if (vertexSize == 7)
            for (int k = 0; k < 4; ++k) v.colour[k] = buffer[at + 3 + k];
        return v;
    };
    for (GLint at = 0; at < size;) {
        const GLenum token = GLenum(buffer[at++]);
        FeedbackPrimitive primitive{token, {}, marker};
        int count = 0;
        switch (token) {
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
            default:
                std::fprintf(stderr, "glHarness: unknown feedback token %u\n", token);
                std::abort();
        }
        for (int k = 0; k < count; ++k, at += vertexSize)
            primitive.vertices.push_back(vertexAt(at));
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
    glGetIntegerv(GL_POLYGON_MODE, s.polygonMode);
    s.cullFace = glIsEnabled(GL_CULL_FACE);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColour);
    return s;
}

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

std::vector<GLenum> glErrors() {
    std::vector<GLenum> errors;
    for (GLenum e = glGetError(); e != GL_NO_ERROR && errors.size() < 16; e = glGetError())
        errors.push_back(e);
    return errors;
}

std::vector<float> projectionMatrix() {
    std::vector<float> m(16);
    glGetFloatv(GL_PROJECTION_MATRIX, m.data());
    return m;
}

std::vector<float> modelviewMatrix() {
    std::vector<float> m(16);
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

void restartViewer() {
    currentScene = 1;
    rotationX = 0.0f;
    rotationY = 0.0f;
    atomAngle = 0.0f;
    perspectiveAtomAngle = 0.0f;
    earthAngle = 0.0f;
    moonAngle = 0.0f;
    torusAngle = 0.0f;
    worldAngle = 0.0f;

    // Lighting as a new context has it.
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    const GLfloat black[] = {0, 0, 0, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat modelAmbient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat towardsViewer[] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glMatrixMode(GL_MODELVIEW);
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
    glErrors();
}

}  // namespace harness
