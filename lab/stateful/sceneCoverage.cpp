#include "lab/stateful/sceneCoverage.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "lab/stateful/callRecorder.h"
#include "lab/stateful/glStateSaved.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"

namespace {

constexpr int mostCounted = 8;   // objects: a stencil bit each
constexpr int unnamedMark = 15;  // in front: what no mark names (an orbit, the grid, a sphere of the world)
constexpr GLuint allBits = 0xFF;

// The frame counted from now on: its objects, at most mostCounted.
void beginCounting(const CountedFrame& frame) {
    lab.counting.frame = frame;
    lab.counting.noted = frame.notes->count < mostCounted ? frame.notes->count : mostCounted;
}

// The noted object whose surfaces are drawn now, or -1.
int notedIndex(const NamedObject* object) {
    if (object == nullptr || object->kind != ObjectKind::body) return -1;
    for (int k = 0; k < lab.counting.noted; ++k)
        if (lab.counting.frame.notes->objects[k].object == object) return k;
    return -1;
}

// What is drawn next belongs to object: each pass writes it into the stencil buffer its way.
void stencilFor(const NamedObject* object) {
    const int k = notedIndex(object);
    if (lab.counting.pass == CoveragePass::inFront) {
        glStencilMask(allBits);
        glStencilFunc(GL_ALWAYS, k >= 0 ? k + 1 : unnamedMark, allBits);
    } else {
        glStencilMask(k >= 0 ? GLuint(1) << k : 0u);
        glStencilFunc(GL_ALWAYS, int(allBits), allBits);
    }
}

// The frame shown drawn again into the cleared buffers, under the pane's
// projection with relax in front of it (null: as it is). The passes that
// keep what a plane cuts off clear the depth to what the clamp gives there
// and keep only fragments of that depth, writing none.
void drawPass(CoveragePass pass, const float* relax) {
    const bool clamped = pass == CoveragePass::beforeNear || pass == CoveragePass::beyondFar;
    glStencilMask(allBits);
    glClearStencil(0);
    glClearDepth(pass == CoveragePass::beforeNear ? 0.0 : 1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDepthMask(clamped ? GL_FALSE : GL_TRUE);
    if (clamped) glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDepthFunc(pass == CoveragePass::inFront ? GL_LESS : clamped ? GL_EQUAL : GL_ALWAYS);
    lab.counting.pass = pass;
    {
        GLfloat mProjection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, mProjection);
        const GlStateSaved matrices(0, GlStateSaved::withMatrices);
        if (relax != nullptr) {
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(relax);
            glMultMatrixf(mProjection);
            glMatrixMode(GL_MODELVIEW);
        }
        stencilFor(nullptr);
        const DrawnForHandler before = setDrawnForHandler(stencilFor);
        lab.counting.frame.drawAgain();
        setDrawnForHandler(before);
    }
    if (clamped) glDisable(GL_DEPTH_CLAMP);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
}

// One square over the whole viewport, in the colour and under the tests in
// force, with both matrices the identity for it and put back after.
void coverPane() {
    const GlStateSaved matrices(0, GlStateSaved::withMatrices);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
    glEnd();
}

// The stencil buffer of the whole pane, width x height, read through the
// colour buffer (a browser's GL cannot read stencil): each value the pass
// wrote drawn as its red, the bits of the covering passes added up.
void readStencil(CoveragePass pass, int width, int height, std::vector<unsigned char>& result) {
    const GlStateSaved saved(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                             GL_POLYGON_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_POLYGON_STIPPLE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glStencilMask(0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    auto wholePane = [](int value, int mask) {
        glStencilFunc(GL_EQUAL, value, GLuint(mask));
        glColor3ub(GLubyte(value), 0, 0);
        coverPane();
    };
    if (pass == CoveragePass::inFront) {
        for (int k = 0; k < lab.counting.noted; ++k) wholePane(k + 1, int(allBits));
        wholePane(unnamedMark, int(allBits));
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        for (int k = 0; k < lab.counting.noted; ++k) wholePane(1 << k, 1 << k);
    }
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPopClientAttrib();
    result.resize(size_t(width) * size_t(height));
    for (size_t p = 0; p < result.size(); ++p) result[p] = rgba[p * 4];
}

void measuredPass(CoveragePass pass, const float* relax, int width, int height,
                  std::vector<unsigned char>& result) {
    drawPass(pass, relax);
    readStencil(pass, width, height, result);
}

// Whether the GL can leave the near and far tests out, clamping the depth
// instead (OpenGL 3.2, or the extension before it). Where it cannot, no
// pixel is put down to the near or the far plane.
bool depthClampAvailable() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
        (major > 3 || (major == 3 && minor >= 2)))
        return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_ARB_depth_clamp") != nullptr;
}

// A matrix put in front of the projection, column-major: the picture three
// times smaller across, to see beyond the viewport's edges.
constexpr float third = 1.0f / squeezeFactor;
const float squeezed[16] = {third, 0, 0, 0, 0, third, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The depth kept at pixel (x, y), found by halving: a square over the pixel
// at depth d, drawn white over black where the depth test passes it
// (d < kept), says on which side the kept depth lies.
double depthKeptAt(int x, int y, int width, int height) {
    const GlStateSaved state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT |
                                 GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT | GL_STENCIL_BUFFER_BIT,
                             GlStateSaved::withMatrices);
    glViewport(0, 0, width, height);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_POLYGON_STIPPLE);
    glDisable(GL_STENCIL_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, 0, -1);  // window depth d at z = d
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    auto square = [x, y](double d) {
        glBegin(GL_QUADS);
            glVertex3f(float(x), float(y), float(d));
            glVertex3f(float(x + 1), float(y), float(d));
            glVertex3f(float(x + 1), float(y + 1), float(d));
            glVertex3f(float(x), float(y + 1), float(d));
        glEnd();
    };
    double nearer = 0.0, farther = 1.0;
    for (int step = 0; step < 24; ++step) {
        const double d = (nearer + farther) / 2;
        glDisable(GL_DEPTH_TEST);
        glColor3ub(0, 0, 0);
        square(0.5);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glColor3ub(255, 255, 255);
        square(d);
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        if (rgba[0] == 255) {
            nearer = d;  // d passed: what is kept lies farther
        } else {
            farther = d;
        }
    }
    return (nearer + farther) / 2;
}

}  // namespace

bool pickAt(const CountedFrame& frame, int x, int y, ScenePick& result) {
    result = {-1, 1.0};
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    if (frame.notes->scene == 0 || stencilBits < 8 || x < 0 || y < 0 || x >= width || y >= height ||
        (long long)width * height > mostCountedPixels)
        return false;
    beginCounting(frame);
    std::vector<unsigned char> front;
    {
        const GlStateSaved saved(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                                 GL_POLYGON_BIT | GL_TRANSFORM_BIT);
        drawPass(CoveragePass::inFront, nullptr);
        result.depth = depthKeptAt(x, y, width, height);
        readStencil(CoveragePass::inFront, width, height, front);
    }
    glStencilMask(allBits);
    glClear(GL_STENCIL_BUFFER_BIT);
    const int inFront = front[size_t(y) * size_t(width) + size_t(x)];
    if (inFront >= 1 && inFront <= lab.counting.noted) result.object = inFront - 1;
    return true;
}

void outlineObjects(const CountedFrame& frame, unsigned objects, const unsigned char colour[3]) {
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (objects == 0 || frame.notes->scene == 0 || stencilBits < 8) return;
    beginCounting(frame);
    {
        const GlStateSaved state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                                 GL_STENCIL_BUFFER_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT |
                                 GL_CURRENT_BIT | GL_TRANSFORM_BIT,
                                 GlStateSaved::withMatrices);
        // Each object's edges set its bit, wherever they fall.
        glStencilMask(allBits);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_ALWAYS);
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        lab.counting.pass = CoveragePass::covered;
        stencilFor(nullptr);
        const DrawnForHandler before = setDrawnForHandler(stencilFor);
        lab.counting.frame.drawAgain();
        setDrawnForHandler(before);
        // Then the colour where any of the objects asked for left its bit, every other pixel of it.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glStencilMask(0u);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_NOTEQUAL, 0, objects & allBits);
        GLubyte dotted[128];
        for (int row = 0; row < 32; ++row)
            for (int byte = 0; byte < 4; ++byte) dotted[row * 4 + byte] = row % 2 == 0 ? 0xAA : 0x55;
        glEnable(GL_POLYGON_STIPPLE);
        glPolygonStipple(dotted);
        glColor3ub(colour[0], colour[1], colour[2]);
        coverPane();
    }
    glStencilMask(allBits);
}

void measureCoverage(const CountedFrame& frame, FrameCoverage& result) {
    std::memset(&result, 0, sizeof result);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (frame.notes->scene == 0 || stencilBits < 8) return;
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    const int* viewport = frame.notes->viewport;
    if (width <= 0 || height <= 0 || viewport[2] <= 0 || viewport[3] <= 0 ||
        (long long)width * height > mostCountedPixels)
        return;
    beginCounting(frame);
    result.scene = frame.notes->scene;
    result.frame = frame.notes->frame;
    result.count = lab.counting.noted;
    result.culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;

    std::vector<unsigned char> front, covered, beyondFar, beforeNear, small, away;
    {
        const GlStateSaved saved(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                                 GL_POLYGON_BIT | GL_TRANSFORM_BIT);
        measuredPass(CoveragePass::inFront, nullptr, width, height, front);
        measuredPass(CoveragePass::covered, nullptr, width, height, covered);
        if (depthClampAvailable()) {
            measuredPass(CoveragePass::beyondFar, nullptr, width, height, beyondFar);
            measuredPass(CoveragePass::beforeNear, nullptr, width, height, beforeNear);
        }
        measuredPass(CoveragePass::covered, squeezed, width, height, small);
        if (result.culling) {
            glDisable(GL_CULL_FACE);  // the faces turned away drawn too: which of them would show
            measuredPass(CoveragePass::inFront, nullptr, width, height, away);
        }
    }
    glStencilMask(allBits);
    glClear(GL_STENCIL_BUFFER_BIT);

    for (int k = 0; k < result.count; ++k) {
        ObjectCoverage& object = result.objects[k];
        const unsigned char bit = static_cast<unsigned char>(1u << k);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t p = size_t(y) * size_t(width) + size_t(x);
                const bool covers = (covered[p] & bit) != 0;
                if (covers) {
                    ++object.covered;
                    const int inFront = front[p];
                    if (inFront == k + 1) {
                        ++object.shown;
                    } else if (inFront >= 1 && inFront <= result.count) {
                        ++object.hiddenBy[inFront - 1];
                    } else if (inFront == unnamedMark) {
                        ++object.hiddenByUnnamed;
                    }
                }
                if (!covers && !beyondFar.empty() && (beyondFar[p] & bit) != 0) {
                    if (front[p] == 0) {
                        ++object.cutByFar;
                    } else {
                        ++object.cutByFarBehind;
                    }
                }
                if (!covers && !beforeNear.empty() && (beforeNear[p] & bit) != 0) ++object.cutByNear;
                if (!away.empty() && away[p] == k + 1 && front[p] != k + 1) ++object.turnedAway;
                if ((small[p] & bit) == 0) continue;
                ++object.squeezed;
                // Where the pixel's centre lies in the unsqueezed picture.
                const double nx = squeezeFactor * ((2.0 * (x - viewport[0]) + 1) / viewport[2] - 1);
                const double ny = squeezeFactor * ((2.0 * (y - viewport[1]) + 1) / viewport[3] - 1);
                if (nx < -1) ++object.beyondEdge[int(Edge::left)];
                if (nx > 1) ++object.beyondEdge[int(Edge::right)];
                if (ny < -1) ++object.beyondEdge[int(Edge::bottom)];
                if (ny > 1) ++object.beyondEdge[int(Edge::top)];
            }
    }
    result.valid = true;
}
