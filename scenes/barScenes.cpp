// Bar scenes: one hollow bar of square cross-section, red outside and on both
// ends, light grey inside, under the directional light of the lit preset.
// Scene 2 shows it in an orthographic projection, where the front end hides
// the inner walls; scene 3 in a perspective projection, where they show
// through the hole, narrowing towards the far end.
//
// Keys: up and down turn the bar about X, left and right about Y.
//
// Two things to watch: the light is placed before the bar's matrix is loaded,
// so it goes through the previous frame's matrix and stays fixed to the bar
// (the first frame after a key press is lit with the old orientation); and in
// scene 3 the far end lies exactly on the far plane, so any tilt clips its
// corners.

#include "scenes/barScenes.h"

#include "app/glHeaders.h"
#include "app/sceneState.h"
#include "scenes/projection.h"

namespace {

constexpr GLdouble orthoHalfExtent = 120.0;      // half the shorter side of the view, model units
constexpr GLdouble fieldOfView = 60.0;           // degrees, vertical
constexpr GLdouble nearPlane = 0.5;              // model units from the eye
constexpr GLdouble farPlane = 400.0;             // model units from the eye: scene 3's far end
constexpr GLfloat perspectiveDistance = 300.0f;  // bar centre from the eye in scene 3, model units

// The bar: 200 long along Z, 100 x 100 outside, a 70 x 70 hole.
constexpr GLfloat outer = 50.0f;  // half the outer width
constexpr GLfloat inner = 35.0f;  // half the hole's width

void drawBar();
void turnBar();

}  // namespace

// No state of their own: the bar moves only with rotationX and rotationY.

void resizeOrthoBar(int width, int height) {
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float aspect = windowAspect(width, height);
    // The shorter side of the window always spans -120 to 120.
    if (width > height) {
        glOrtho(-orthoHalfExtent * aspect, orthoHalfExtent * aspect, -orthoHalfExtent,
                orthoHalfExtent, -2.0 * orthoHalfExtent, 2.0 * orthoHalfExtent);
    } else {
        glOrtho(-orthoHalfExtent, orthoHalfExtent, -orthoHalfExtent / aspect,
                orthoHalfExtent / aspect, -2.0 * orthoHalfExtent, 2.0 * orthoHalfExtent);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void renderOrthoBar() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawOrthoBar();
    glFlush();
}

void drawOrthoBar() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    turnBar();
    drawBar();
    glutSwapBuffers();
}

void resizePerspectiveBar(int width, int height) {
    installPerspective(width, height, fieldOfView, nearPlane, farPlane);
}

void renderPerspectiveBar() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawPerspectiveBar();
    glFlush();
}

void drawPerspectiveBar() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -perspectiveDistance);
    turnBar();
    drawBar();
    glutSwapBuffers();
}

namespace {

// Sixteen quads. Group 1 (front end, outer walls) is wound counter-clockwise
// seen from outside; group 2 (back end, inner walls) repeats the vertex order
// of its counterpart and so is wound clockwise seen from the side that should
// face the viewer, which the switch of the front-face winding compensates.
void drawBar() {
    const GLfloat front = 100.0f;  // z of the front end
    const GLfloat back = -100.0f;  // z of the back end

    glColor3f(1.0f, 0.0f, 0.0f);

    glBegin(GL_QUADS);
        glNormal3f(0.0f, 0.0f, 1.0f);  // the front end: left, right, top, bottom strip
        glVertex3f(-outer, outer, front);
        glVertex3f(-outer, -outer, front);
        glVertex3f(-inner, -outer, front);
        glVertex3f(-inner, outer, front);

        glVertex3f(outer, outer, front);
        glVertex3f(inner, outer, front);
        glVertex3f(inner, -outer, front);
        glVertex3f(outer, -outer, front);

        glVertex3f(-inner, outer, front);
        glVertex3f(-inner, inner, front);
        glVertex3f(inner, inner, front);
        glVertex3f(inner, outer, front);

        glVertex3f(-inner, -inner, front);
        glVertex3f(-inner, -outer, front);
        glVertex3f(inner, -outer, front);
        glVertex3f(inner, -inner, front);

        glNormal3f(0.0f, 1.0f, 0.0f);  // outer top wall
        glVertex3f(-outer, outer, front);
        glVertex3f(outer, outer, front);
        glVertex3f(outer, outer, back);
        glVertex3f(-outer, outer, back);

        glNormal3f(0.0f, -1.0f, 0.0f);  // outer bottom wall
        glVertex3f(-outer, -outer, front);
        glVertex3f(-outer, -outer, back);
        glVertex3f(outer, -outer, back);
        glVertex3f(outer, -outer, front);

        glNormal3f(1.0f, 0.0f, 0.0f);  // outer right wall
        glVertex3f(outer, outer, front);
        glVertex3f(outer, -outer, front);
        glVertex3f(outer, -outer, back);
        glVertex3f(outer, outer, back);

        glNormal3f(-1.0f, 0.0f, 0.0f);  // outer left wall
        glVertex3f(-outer, outer, front);
        glVertex3f(-outer, outer, back);
        glVertex3f(-outer, -outer, back);
        glVertex3f(-outer, -outer, front);
    glEnd();

    glFrontFace(GL_CW);

    glBegin(GL_QUADS);
        glNormal3f(0.0f, 0.0f, -1.0f);  // the back end: left, right, top, bottom strip
        glVertex3f(-outer, outer, back);
        glVertex3f(-outer, -outer, back);
        glVertex3f(-inner, -outer, back);
        glVertex3f(-inner, outer, back);

        glVertex3f(outer, outer, back);
        glVertex3f(inner, outer, back);
        glVertex3f(inner, -outer, back);
        glVertex3f(outer, -outer, back);

        glVertex3f(-inner, outer, back);
        glVertex3f(-inner, inner, back);
        glVertex3f(inner, inner, back);
        glVertex3f(inner, outer, back);

        glVertex3f(-inner, -inner, back);
        glVertex3f(-inner, -outer, back);
        glVertex3f(inner, -outer, back);
        glVertex3f(inner, -inner, back);

        glColor3f(0.75f, 0.75f, 0.75f);  // the inner walls, their normals into the hollow

        glNormal3f(0.0f, -1.0f, 0.0f);  // inner top wall
        glVertex3f(-inner, inner, front);
        glVertex3f(inner, inner, front);
        glVertex3f(inner, inner, back);
        glVertex3f(-inner, inner, back);

        glNormal3f(0.0f, 1.0f, 0.0f);  // inner bottom wall
        glVertex3f(-inner, -inner, front);
        glVertex3f(-inner, -inner, back);
        glVertex3f(inner, -inner, back);
        glVertex3f(inner, -inner, front);

        glNormal3f(1.0f, 0.0f, 0.0f);  // inner left wall
        glVertex3f(-inner, inner, front);
        glVertex3f(-inner, inner, back);
        glVertex3f(-inner, -inner, back);
        glVertex3f(-inner, -inner, front);

        glNormal3f(-1.0f, 0.0f, 0.0f);  // inner right wall
        glVertex3f(inner, inner, front);
        glVertex3f(inner, -inner, front);
        glVertex3f(inner, -inner, back);
        glVertex3f(inner, inner, back);
    glEnd();

    glFrontFace(GL_CCW);  // every other scene expects counter-clockwise front faces
}

void turnBar() {
    glRotatef(rotationX, 1.0f, 0.0f, 0.0f);
    glRotatef(rotationY, 0.0f, 1.0f, 0.0f);
}

}  // namespace
