// What every scene file includes for OpenGL, GLU and the toolkit. The calls
// a program may want to watch (scenes/callWatch.h) keep their own names and
// arguments here: each of the names below is the call itself while no
// watcher is installed, and otherwise is handed to the watcher with where
// it stands in the source and its arguments' text as written.
//
// Only the scenes' own files include it, after every other header.
#pragma once

#include "math/referenceFrame.h"
#include "math/vectorMath.h"
#include "platform/glHeaders.h"
#include "scenes/callWatch.h"
#include "scenes/frameCalls.h"

// A name in parentheses is the function itself, not the macro of that name.
inline void watchedTranslatef(const CallSite& site, GLfloat x, GLfloat y, GLfloat z) {
    if (callWatcher == nullptr) return (glTranslatef)(x, y, z);
    watchTranslatef(site, x, y, z);
}
inline void watchedRotatef(const CallSite& site, GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    if (callWatcher == nullptr) return (glRotatef)(angle, x, y, z);
    watchRotatef(site, angle, x, y, z);
}
inline void watchedViewTransform(const CallSite& site, const ReferenceFrame& frame) {
    if (callWatcher == nullptr) return (applyViewTransform)(frame);
    watchViewTransform(site, frame);
}
inline void watchedMakeRotation(const CallSite& site, float angle, float x, float y, float z,
                                Mat44 result) {
    if (callWatcher == nullptr) return (makeRotation)(angle, x, y, z, result);
    watchMakeRotation(site, angle, x, y, z, result);
}
inline void watchedOrtho(const CallSite& site, GLdouble left, GLdouble right, GLdouble bottom,
                         GLdouble top, GLdouble zNear, GLdouble zFar) {
    if (callWatcher == nullptr) return (glOrtho)(left, right, bottom, top, zNear, zFar);
    watchOrtho(site, left, right, bottom, top, zNear, zFar);
}
inline void watchedPerspective(const CallSite& site, GLdouble fieldOfView, GLdouble aspect,
                               GLdouble zNear, GLdouble zFar) {
    if (callWatcher == nullptr) return (gluPerspective)(fieldOfView, aspect, zNear, zFar);
    watchPerspective(site, fieldOfView, aspect, zNear, zFar);
}
inline void watchedPushMatrix() {
    if (callWatcher == nullptr) return (glPushMatrix)();
    watchPlain(CallKind::pushMatrix, 0);
}
inline void watchedPopMatrix() {
    if (callWatcher == nullptr) return (glPopMatrix)();
    watchPlain(CallKind::popMatrix, 0);
}
inline void watchedLoadIdentity() {
    if (callWatcher == nullptr) return (glLoadIdentity)();
    watchPlain(CallKind::loadIdentity, 0);
}
inline void watchedMatrixMode(GLenum mode) {
    if (callWatcher == nullptr) return (glMatrixMode)(mode);
    watchPlain(CallKind::matrixMode, mode);
}
inline void watchedBegin(GLenum mode) {
    if (callWatcher == nullptr) return (glBegin)(mode);
    watchPlain(CallKind::begin, mode);
}
inline void watchedClear(GLbitfield mask) {
    if (callWatcher == nullptr) return (glClear)(mask);
    watchPlain(CallKind::clear, mask);
}
inline void watchedSwapBuffers() {
    if (callWatcher == nullptr) return (glutSwapBuffers)();
    watchPlain(CallKind::swap, 0);
}

// The site of one call, made once for the whole run.
#define LESSON_CALL_SITE(name, ...)                                   \
    ([]() -> const CallSite& {                                        \
        static constexpr CallSite site = {name, {__VA_ARGS__}};       \
        return site;                                                  \
    }())

#define glTranslatef(x, y, z) \
    watchedTranslatef(LESSON_CALL_SITE("glTranslatef", #x, #y, #z), (x), (y), (z))
#define glRotatef(angle, x, y, z)                                                   \
    watchedRotatef(LESSON_CALL_SITE("glRotatef", #angle, #x, #y, #z), (angle), (x), \
                   (y), (z))
#define applyViewTransform(frame) \
    watchedViewTransform(LESSON_CALL_SITE("applyViewTransform", #frame), (frame))
#define makeRotation(angle, x, y, z, result)                                          \
    watchedMakeRotation(LESSON_CALL_SITE("makeRotation", #angle, #x, #y, #z), (angle), \
                        (x), (y), (z), (result))
#define glOrtho(left, right, bottom, top, zNear, zFar)                                \
    watchedOrtho(LESSON_CALL_SITE("glOrtho", #left, #right, #bottom, #top, #zNear,    \
                                  #zFar),                                             \
                 (left), (right), (bottom), (top), (zNear), (zFar))
#define gluPerspective(fieldOfView, aspect, zNear, zFar)                                  \
    watchedPerspective(LESSON_CALL_SITE("gluPerspective", #fieldOfView, #aspect, #zNear, \
                                        #zFar),                                          \
                       (fieldOfView), (aspect), (zNear), (zFar))
#define glPushMatrix() watchedPushMatrix()
#define glPopMatrix() watchedPopMatrix()
#define glLoadIdentity() watchedLoadIdentity()
#define glMatrixMode(mode) watchedMatrixMode(mode)
#define glBegin(mode) watchedBegin(mode)
#define glClear(mask) watchedClear(mask)
#define glutSwapBuffers() watchedSwapBuffers()
