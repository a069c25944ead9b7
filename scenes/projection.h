// What the scenes' resize routines share. Every resize routine takes a height
// of 0 as 1, sets the viewport to the whole window, replaces the projection
// matrix and returns with the modelview matrix selected and set to identity.
#pragma once

// The first half of a resize routine, after it has taken a height of 0 as 1:
// the viewport over the whole window, the projection matrix selected and set
// to identity. Returns the aspect ratio width / height as a float; a width of
// 0 counts as 1 there, since an aspect of 0 would put infinite bounds into
// the projection, and nothing is visible in a window without area anyway.
float beginProjection(int width, int height);

// The second half: the modelview matrix selected and set to identity.
void endProjection();

// The whole of a perspective scene's resize routine, with gluPerspective's
// vertical field of view in degrees and its near and far planes.
void installPerspective(int width, int height, double fieldOfView, double nearPlane,
                        double farPlane);

// The call that makes a scene's projection matrix, stated as its arguments:
// glOrtho's left, right, bottom, top, near and far, or gluPerspective's
// vertical field of view in degrees, aspect ratio, near and far.
struct ProjectionCall {
    enum Kind { ortho, perspective } kind;
    double arguments[6];
};

// How many arguments the call takes: glOrtho's 6, gluPerspective's 4.
constexpr int argumentCount(ProjectionCall::Kind kind) {
    return kind == ProjectionCall::ortho ? 6 : 4;
}

// Hands back the call to issue in place of the lesson's; a program that
// shows the matrices may install one, the viewer installs none.
using ProjectionEditor = const ProjectionCall& (*)(const ProjectionCall& lesson);
extern ProjectionEditor projectionEditor;

// Multiplies the current matrix by the call's matrix: the call issued.
void applyProjection(const ProjectionCall& lesson);
