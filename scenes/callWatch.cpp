/*
 * Turns a scene's call into a record for the installed watcher, and a record back into the real
 * call. The watch functions build a WatchedCall and pass it to callWatcher, which calls issueCall
 * when the call is to take effect. This code includes the plain headers and not lessonCalls.h,
 * whose macros would send issueCall's own calls back to the watcher without end.
 */
#include "scenes/callWatch.h"

#include <initializer_list>

#include "platform/glHeaders.h"
#include "scenes/frameCalls.h"

CallWatcher callWatcher = nullptr;  // the viewer's calls go straight to OpenGL

void issueCall(const WatchedCall& call) {
    const double* a = call.arguments;
    // A float widened by the watch functions narrows back unchanged; glOrtho and gluPerspective
    // take the doubles directly.
    const auto f = [a](int k) { return static_cast<GLfloat>(a[k]); };
    switch (call.kind) {
        case CallKind::translate: glTranslatef(f(0), f(1), f(2)); break;
        case CallKind::rotate: glRotatef(f(0), f(1), f(2), f(3)); break;
        case CallKind::view: applyViewTransform(*call.frame); break;
        case CallKind::ownRotation: makeRotation(f(0), f(1), f(2), f(3), call.matrix); break;
        case CallKind::ortho: glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case CallKind::perspective: gluPerspective(a[0], a[1], a[2], a[3]); break;
        case CallKind::pushMatrix: glPushMatrix(); break;
        case CallKind::popMatrix: glPopMatrix(); break;
        case CallKind::loadIdentity: glLoadIdentity(); break;
        case CallKind::matrixMode: glMatrixMode(call.mode); break;
        case CallKind::begin: glBegin(call.mode); break;
        case CallKind::clear: glClear(call.mode); break;
        case CallKind::swap: glutSwapBuffers(); break;
    }
}

namespace {

// Takes at most maxCallArguments values; the rest stay 0, so {x, y, z} leaves elements 3 to 5 at
// 0.
WatchedCall withArguments(CallKind kind, const CallSite& site,
                          std::initializer_list<double> values) {
    WatchedCall call = {kind, &site, {}, 0, nullptr, nullptr};
    int k = 0;
    for (const double value : values) call.arguments[k++] = value;
    return call;
}

}  // namespace

// Needs an installed watcher: the inline wrappers test callWatcher for null before coming here.
void watchTranslatef(const CallSite& site, float x, float y, float z) {
    callWatcher(withArguments(CallKind::translate, site, {x, y, z}));
}

void watchRotatef(const CallSite& site, float angle, float x, float y, float z) {
    callWatcher(withArguments(CallKind::rotate, site, {angle, x, y, z}));
}

void watchViewTransform(const CallSite& site, const ReferenceFrame& frame) {
    WatchedCall call = withArguments(CallKind::view, site, {});
    call.frame = &frame;
    callWatcher(call);
}

void watchMakeRotation(const CallSite& site, float angle, float x, float y, float z, Mat44 result) {
    WatchedCall call = withArguments(CallKind::ownRotation, site, {angle, x, y, z});
    // The caller's own array, not a copy: issuing the record writes the rotation straight into it.
    call.matrix = result;
    callWatcher(call);
}

void watchOrtho(const CallSite& site, double left, double right, double bottom, double top,
                double zNear, double zFar) {
    callWatcher(withArguments(CallKind::ortho, site, {left, right, bottom, top, zNear, zFar}));
}

void watchPerspective(const CallSite& site, double fieldOfView, double aspect, double zNear,
                      double zFar) {
    callWatcher(withArguments(CallKind::perspective, site, {fieldOfView, aspect, zNear, zFar}));
}

void watchPlain(CallKind kind, unsigned mode) {
    // These calls have no argument text, hence no site; mode is 0 where the call takes none.
    callWatcher({kind, nullptr, {}, mode, nullptr, nullptr});
}
