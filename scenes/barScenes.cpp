// 2) Брусок в ортогональной проекции
// 3) Брусок в перспективной проекции
//    (in the transliterated menu: "2) Brusok v ortogonal'noy proektsii",
//    "3) Brusok v perspektivnoy proektsii")
//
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

#include "scenes/notes.h"
#include "scenes/projection.h"
#include "scenes/viewAngles.h"
#include "scenes/lessonCalls.h"  // last: OpenGL's calls, as a watcher may see them

namespace {

constexpr GLdouble orthoHalfExtent = 120.0;      // half the shorter side of the view, model units
constexpr GLdouble fieldOfView = 60.0;           // degrees, vertical
constexpr GLdouble nearPlane = 0.5;              // model units from the eye
constexpr GLdouble farPlane = 400.0;             // model units from the eye: scene 3's far end
constexpr GLfloat perspectiveDistance = 300.0f;  // bar centre from the eye in scene 3, model units

// The bar: 200 long along Z, 100 x 100 outside, a 70 x 70 hole.
constexpr GLfloat frontZ = 100.0f;  // z of the front end
constexpr GLfloat backZ = -100.0f;  // z of the back end
constexpr GLfloat outer = 50.0f;    // half the outer width
constexpr GLfloat inner = 35.0f;    // half the hole's width

enum class Side { top, bottom, left, right };

// Each scene turns a bar of its own.
const NamedObject orthoBar = body("Брусок", "Brusok", "Bar", 2);
const NamedObject perspectiveBar = body("Брусок", "Brusok", "Bar", 3);

void drawBar();
void drawEndFrame(GLfloat z, GLfloat normalZ);
void drawWall(Side side, GLfloat h, GLfloat normalSign);

}  // namespace

const ObjectList orthoBarObjectList = {1, {&orthoBar}};
const ObjectList perspectiveBarObjectList = {1, {&perspectiveBar}};

// No state of their own: the bar moves only with rotationX and rotationY.
void resetBar() {}

void resizeOrthoBar(int width, int height) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    // The shorter side of the window always spans -120 to 120.
    if (width > height) {
        glOrtho(-orthoHalfExtent * aspect, orthoHalfExtent * aspect, -orthoHalfExtent,
                orthoHalfExtent, -2.0 * orthoHalfExtent, 2.0 * orthoHalfExtent);
    } else {
        glOrtho(-orthoHalfExtent, orthoHalfExtent, -orthoHalfExtent / aspect,
                orthoHalfExtent / aspect, -2.0 * orthoHalfExtent, 2.0 * orthoHalfExtent);
    }
    endProjection();
}

void renderOrthoBar() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawOrthoBar();
    glFlush();
}

void drawOrthoBar() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(rotationX, 1.0f, 0.0f, 0.0f);
    glRotatef(rotationY, 0.0f, 1.0f, 0.0f);
    markObject(orthoBar);
    drawBar();
    glutSwapBuffers();
}

void resizePerspectiveBar(int width, int height) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    endProjection();
}

void renderPerspectiveBar() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawPerspectiveBar();
    glFlush();
}

void drawPerspectiveBar() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -perspectiveDistance);  // in front of the eye, then turned
    glRotatef(rotationX, 1.0f, 0.0f, 0.0f);
    glRotatef(rotationY, 0.0f, 1.0f, 0.0f);
    markObject(perspectiveBar);
    drawBar();
    glutSwapBuffers();
}

namespace {

// Sixteen quads in two groups. The back end repeats the front end's vertex
// order, and each inner wall repeats the order of the outer wall on its side:
// seen from the side that should face the viewer they are wound clockwise,
// which the switch of the front-face winding for group 2 compensates.
void drawBar() {
    glColor3f(1.0f, 0.0f, 0.0f);

    glBegin(GL_QUADS);  // group 1, counter-clockwise: the front end and the outer walls
        drawEndFrame(frontZ, 1.0f);
        drawWall(Side::top, outer, 1.0f);
        drawWall(Side::bottom, outer, 1.0f);
        drawWall(Side::right, outer, 1.0f);
        drawWall(Side::left, outer, 1.0f);
    glEnd();

    glFrontFace(GL_CW);

    glBegin(GL_QUADS);  // group 2, clockwise: the back end and the inner walls
        drawEndFrame(backZ, -1.0f);
        glColor3f(0.75f, 0.75f, 0.75f);
        drawWall(Side::top, inner, -1.0f);  // normals into the hollow
        drawWall(Side::bottom, inner, -1.0f);
        drawWall(Side::left, inner, -1.0f);
        drawWall(Side::right, inner, -1.0f);
    glEnd();

    glFrontFace(GL_CCW);  // every other scene expects counter-clockwise front faces
}

// One end of the bar at depth z: one normal along Z, then the left, right,
// top and bottom strips of a square frame around the hole.
void drawEndFrame(GLfloat z, GLfloat normalZ) {
    glNormal3f(0.0f, 0.0f, normalZ);
    glVertex3f(-outer, outer, z);  // left strip
    glVertex3f(-outer, -outer, z);
    glVertex3f(-inner, -outer, z);
    glVertex3f(-inner, outer, z);

    glVertex3f(outer, outer, z);  // right strip
    glVertex3f(inner, outer, z);
    glVertex3f(inner, -outer, z);
    glVertex3f(outer, -outer, z);

    glVertex3f(-inner, outer, z);  // top strip
    glVertex3f(-inner, inner, z);
    glVertex3f(inner, inner, z);
    glVertex3f(inner, outer, z);

    glVertex3f(-inner, -inner, z);  // bottom strip
    glVertex3f(-inner, -outer, z);
    glVertex3f(inner, -outer, z);
    glVertex3f(inner, -inner, z);
}

// One wall along the whole length, on the given side of a square of the
// given half width. Its normal points away from the square's centre for
// normalSign 1 (an outer wall) and towards it for -1 (an inner wall).
void drawWall(Side side, GLfloat h, GLfloat normalSign) {
    switch (side) {
        case Side::top:
            glNormal3f(0.0f, normalSign, 0.0f);
            glVertex3f(-h, h, frontZ);
            glVertex3f(h, h, frontZ);
            glVertex3f(h, h, backZ);
            glVertex3f(-h, h, backZ);
            break;
        case Side::bottom:
            glNormal3f(0.0f, -normalSign, 0.0f);
            glVertex3f(-h, -h, frontZ);
            glVertex3f(-h, -h, backZ);
            glVertex3f(h, -h, backZ);
            glVertex3f(h, -h, frontZ);
            break;
        case Side::right:
            glNormal3f(normalSign, 0.0f, 0.0f);
            glVertex3f(h, h, frontZ);
            glVertex3f(h, -h, frontZ);
            glVertex3f(h, -h, backZ);
            glVertex3f(h, h, backZ);
            break;
        case Side::left:
            glNormal3f(-normalSign, 0.0f, 0.0f);
            glVertex3f(-h, h, frontZ);
            glVertex3f(-h, h, backZ);
            glVertex3f(-h, -h, backZ);
            glVertex3f(-h, -h, frontZ);
            break;
    }
}

}  // namespace
