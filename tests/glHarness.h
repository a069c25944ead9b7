// The in-process GL test harness: one real window on a private X display,
// frames captured as the scenes swap them, and the toolkit and GL calls that
// tests need to see recorded on their way to the real libraries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/glHeaders.h"

namespace harness {

constexpr int windowSize = 300;  // the test window is as large as the viewer's
extern int viewerWindow;         // that window: the viewer's, as main makes it

struct Rgb {
    int r, g, b;
};

// The last frame handed to glutSwapBuffers, read from the back buffer just
// before the real swap. x and y count from the lower left, as in GL.
Rgb framePixel(int x, int y);
// How many pixels of the last frame lie within tolerance of colour, in a box
// of the given half size around (x, y).
int countNear(int x, int y, int halfSize, Rgb colour, int tolerance);
int swapCount();
// A checksum of the last frame's pixels, to tell two frames apart.
unsigned long long frameHash();
// Writes the last frame as a binary PPM, for looking at a failure.
void saveFrame(const char* path);

struct TimerCall {
    unsigned intervalMs;
    void (*handler)(int);
    int value;
};
// glutTimerFunc calls since the last clearRecords; none reaches the toolkit,
// whose event loop never runs in the tests.
const std::vector<TimerCall>& timerCalls();

struct SphereCall {
    double radius;
    int slices, stacks;
    float centre[3];  // in eye space: the modelview matrix's translation at the call
};
// glutSolidSphere calls since the last clearRecords, forwarded to the toolkit.
const std::vector<SphereCall>& sphereCalls();
int redisplayCount();
// The entry labels of the menu created last, after any glutChangeToMenuEntry.
const std::vector<std::string>& menuEntryLabels();
void clearRecords();

// One recorded call of the GL, GLU and toolkit entry points the library uses.
struct GlCall {
    enum Kind { Begin, End, Vertex, Normal, TexCoord, Colour, Other } kind;
    GLenum mode;          // for Begin
    float value[3];       // Vertex, Normal (x, y, z), TexCoord (s, t), Colour (r, g, b from 0 to 1)
    float modelview[16];  // for Begin: the modelview matrix the primitive is drawn under
    float projection[16];  // for Begin: the projection matrix likewise
    std::string text;     // the call with its arguments, "glRotatef(30, 1, 0, 0)"
};
// The immediate-mode calls made while draw runs (glBegin, glEnd, glVertex3f(v),
// glNormal3f(v), glTexCoord2f, glColor3f, glColor3ub), still forwarded to GL.
std::vector<GlCall> recordCalls(void (*draw)());
// Every call of the library's GL, GLU and toolkit entry points while draw
// runs, as text, in order.
std::vector<std::string> traceCalls(void (*draw)());

// One primitive of GL_FEEDBACK output (window coordinates).
struct FeedbackVertex {
    float x, y, z;
    float colour[4];  // only for GL_3D_COLOR
};
struct FeedbackPrimitive {
    GLenum token;  // GL_POINT_TOKEN, GL_LINE_TOKEN (a reset counts as a line), GL_POLYGON_TOKEN
    std::vector<FeedbackVertex> vertices;
    float marker;  // the latest glPassThrough value before it, or -1
};
// Runs draw in feedback mode (GL_3D or GL_3D_COLOR) and parses what it gave.
std::vector<FeedbackPrimitive> captureFeedback(GLenum type, void (*draw)());

// The render state that every scene relies on and must leave as it found it.
struct RenderState {
    GLint matrixMode, modelviewDepth, projectionDepth, frontFace, polygonMode[2];
    GLboolean cullFace, depthTest;
    GLfloat clearColour[4];
};
RenderState renderState();
bool operator==(const RenderState& a, const RenderState& b);

// The top-level windows the tests made (the viewer's, the lab's), and the
// end of them: their GL work finished and the windows destroyed, before the
// program ends.
std::vector<int>& windowsMade();
void finishWindows();

// All GL errors pending, as a list (empty when there is none).
std::vector<GLenum> glErrors();

// Matrices read back with glGetFloatv.
std::vector<float> projectionMatrix();
std::vector<float> modelviewMatrix();

// The state as a fresh start leaves it: scene 1, view angles 0, size 300 x 300,
// scene 1's projection, every scene's own state back at its start (through the
// scene table, so no scene is forgotten), lighting state as a new context has
// it, and no records.
void restartViewer();

// The fixture of every test that draws or reads GL state: each test starts
// from a restarted viewer, whatever ran before it, and must leave no GL error.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override { restartViewer(); }
    void TearDown() override {
        const std::vector<GLenum> errors = glErrors();
        EXPECT_TRUE(errors.empty())
            << "GL error 0x" << std::hex << (errors.empty() ? 0 : errors[0]);
    }
};

}  // namespace harness
