// The scenes' calls that a program may watch: the matrix calls, the calls
// that mark where a stretch of them ends, and the clear and the swap. A
// scene issues them by their own names (scenes/lessonCalls.h); where a
// program has installed a watcher, each such call is handed to it instead,
// and the watcher issues it, as it stands or otherwise, with issueCall.
//
// The viewer installs none: each call then costs one test of a null
// pointer before it goes to OpenGL, GLU, the toolkit or the math library.
#pragma once

#include "math/referenceFrame.h"
#include "math/vectorMath.h"

// Where a call stands in the source, and its arguments' text as written
// there ("earthAngle", "-2 * worldAngle", "0.0f"). One per call site, for
// the whole run: its address tells the sites apart.
constexpr int maxCallArguments = 6;
struct CallSite {
    const char* name;                         // "glRotatef"
    const char* arguments[maxCallArguments];  // null past the last
};

enum class CallKind {
    translate,     // glTranslatef(x, y, z)
    rotate,        // glRotatef(angle in degrees, x, y, z)
    view,          // applyViewTransform(frame)
    ownRotation,   // makeRotation(angle in radians, x, y, z, matrix)
    ortho,         // glOrtho(left, right, bottom, top, near, far)
    perspective,   // gluPerspective(field of view in degrees, aspect, near, far)
    pushMatrix,    // glPushMatrix()
    popMatrix,     // glPopMatrix()
    loadIdentity,  // glLoadIdentity()
    matrixMode,    // glMatrixMode(mode)
    begin,         // glBegin(mode): something is drawn
    clear,         // glClear(mask)
    swap,          // glutSwapBuffers()
};

struct WatchedCall {
    CallKind kind;
    const CallSite* site;                // for the calls with arguments, else null
    double arguments[maxCallArguments];  // as the call takes them (floats widened, exactly)
    unsigned mode;                       // glMatrixMode's or glBegin's mode, glClear's mask
    const ReferenceFrame* frame;         // applyViewTransform's frame
    float* matrix;                       // makeRotation's result
};

// Called in place of each call while installed.
using CallWatcher = void (*)(const WatchedCall& call);
extern CallWatcher callWatcher;

// The call issued, as it stands.
void issueCall(const WatchedCall& call);

// The watched branch of each call of scenes/lessonCalls.h: the call handed
// to the watcher.
void watchTranslatef(const CallSite& site, float x, float y, float z);
void watchRotatef(const CallSite& site, float angle, float x, float y, float z);
void watchViewTransform(const CallSite& site, const ReferenceFrame& frame);
void watchMakeRotation(const CallSite& site, float angle, float x, float y, float z, Mat44 result);
void watchOrtho(const CallSite& site, double left, double right, double bottom, double top,
                double zNear, double zFar);
void watchPerspective(const CallSite& site, double fieldOfView, double aspect, double zNear,
                      double zFar);
void watchPlain(CallKind kind, unsigned mode);
