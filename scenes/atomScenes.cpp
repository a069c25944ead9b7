// 1) Простая модель атома
// 4) Модель атома в перспективе
//    (in the transliterated menu: "1) Prostaya model' atoma", "4) Model' atoma v perspektive")
//
// Atom scenes: a red nucleus with three yellow electrons, each circling on a
// ring in a plane of its own. Scene 1 shows the atom in an orthographic
// projection, scene 4 the same model in a perspective projection, so that the
// two projections can be compared on one model. The electrons' placement is a
// small hierarchy: tilt the ring's plane, draw the ring, turn along the ring,
// step out to its radius, draw the electron.
//
// Keys: up and down turn the atom about X, left and right about Y.
//
// Scene 1's orthographic volume has its bottom and top swapped, so there the
// model's +Y axis points down the screen; scene 4's perspective is upright.

#include "scenes/atomScenes.h"

#include "scenes/drawing.h"
#include "scenes/notes.h"
#include "scenes/projection.h"
#include "scenes/viewAngles.h"
#include "scenes/lessonCalls.h"  // last: OpenGL's calls, as a watcher may see them

namespace {

constexpr GLdouble nucleusRadius = 10.0;         // model units
constexpr GLdouble electronRadius = 6.0;         // model units
constexpr GLint sphereSlices = 15;
constexpr GLint sphereStacks = 15;
constexpr float electronStep = 10.0f;            // degrees per frame drawn
constexpr GLfloat orthoDistance = 100.0f;        // model units from the eye, scene 1
constexpr GLfloat perspectiveDistance = 250.0f;  // model units from the eye, scene 4
constexpr GLdouble orthoHalfSize = 100.0;        // half the shorter side of the view, model units
constexpr GLdouble orthoDepth = 200.0;           // eye-space z from +200 to -200
constexpr GLdouble fieldOfView = 45.0;           // degrees, vertical
constexpr GLdouble nearPlane = 1.0;              // model units from the eye
constexpr GLdouble farPlane = 500.0;             // model units from the eye

// The three rings: electron 1's in the model's XZ plane, the other two tilted
// about Z, each electron a quarter turn on from the one before.
constexpr GLfloat ring1Radius = 90.0f;  // model units
constexpr GLfloat ring2Radius = 70.0f;  // model units
constexpr GLfloat ring3Radius = 60.0f;  // model units
constexpr GLfloat ringTilt = 120.0f;      // degrees about Z, ring 2 up and ring 3 down
constexpr GLfloat quarterTurn = 90.0f;    // degrees along the ring between electrons

}  // namespace

float atomAngle = 0.0f;             // electron angle of scene 1, degrees
float perspectiveAtomAngle = 0.0f;  // electron angle of scene 4, degrees

namespace {

struct AtomObjects {
    NamedObject nucleus, electron1, electron2, electron3;
};
constexpr AtomObjects atomObjects = {
    body("Ядро", "Yadro", "Nucleus", 3),
    body("Электрон 1", "Elektron 1", "Electron 1", 5),
    body("Электрон 2", "Elektron 2", "Electron 2", 6),
    body("Электрон 3", "Elektron 3", "Electron 3", 6),
};
const AtomObjects orthoAtom = atomObjects;
const AtomObjects perspectiveAtom = atomObjects;

void drawAtomModel(GLfloat distance, const float& angle, const AtomObjects& objects);
void advanceElectronAngle(float& angle);

}  // namespace

const ObjectList atomObjectList = {
    4, {&orthoAtom.nucleus, &orthoAtom.electron1, &orthoAtom.electron2, &orthoAtom.electron3}};
const ObjectList perspectiveAtomObjectList = {
    4, {&perspectiveAtom.nucleus, &perspectiveAtom.electron1, &perspectiveAtom.electron2,
        &perspectiveAtom.electron3}};

void resetAtom() { atomAngle = 0.0f; }
void resetPerspectiveAtom() { perspectiveAtomAngle = 0.0f; }

void resizeAtom(int width, int height) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    // Bottom is +100 and top -100: a mirrored volume, kept to show what the
    // order of glOrtho's bounds means.
    if (width > height) {
        glOrtho(-orthoHalfSize * aspect, orthoHalfSize * aspect, orthoHalfSize, -orthoHalfSize,
                -orthoDepth, orthoDepth);
    } else {
        glOrtho(-orthoHalfSize, orthoHalfSize, orthoHalfSize / aspect, -orthoHalfSize / aspect,
                -orthoDepth, orthoDepth);
    }
    endProjection();
}

void renderAtom() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawAtom();
    glFlush();
}

void drawAtom() {
    drawAtomModel(orthoDistance, atomAngle, orthoAtom);
    advanceAtomAngle();
    glutSwapBuffers();
}

void resizePerspectiveAtom(int width, int height) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);  // upright: +Y up
    endProjection();
}

void renderPerspectiveAtom() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawPerspectiveAtom();
    glFlush();
}

void drawPerspectiveAtom() {
    drawAtomModel(perspectiveDistance, perspectiveAtomAngle, perspectiveAtom);
    advancePerspectiveAtomAngle();
    glutSwapBuffers();
}

void advanceAtomAngle() { advanceElectronAngle(atomAngle); }
void advancePerspectiveAtomAngle() { advanceElectronAngle(perspectiveAtomAngle); }

namespace {

// The atom distance units in front of the eye, turned by the view angles,
// with its electrons at angle along their rings.
void drawAtomModel(GLfloat distance, const float& angle, const AtomObjects& objects) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -distance);
    glRotatef(rotationX, 1.0f, 0.0f, 0.0f);
    glRotatef(rotationY, 0.0f, 1.0f, 0.0f);

    glColor3ub(255, 0, 0);
    markObject(objects.nucleus);
    glutSolidSphere(nucleusRadius, sphereSlices, sphereStacks);

    glColor3ub(255, 255, 0);  // rings and electrons alike

    glPushMatrix();  // electron 1: the ring in the model's XZ plane
        drawOrbit(ring1Radius);
        glRotatef(angle, 0.0f, 1.0f, 0.0f);
        glTranslatef(ring1Radius, 0.0f, 0.0f);
        markObject(objects.electron1);
        glutSolidSphere(electronRadius, sphereSlices, sphereStacks);
    glPopMatrix();

    glPushMatrix();  // electron 2: the ring tilted by +120 degrees about Z
        glRotatef(ringTilt, 0.0f, 0.0f, 1.0f);
        drawOrbit(ring2Radius);
        glRotatef(angle + quarterTurn, 0.0f, 1.0f, 0.0f);
        glTranslatef(-ring2Radius, 0.0f, 0.0f);
        markObject(objects.electron2);
        glutSolidSphere(electronRadius, sphereSlices, sphereStacks);
    glPopMatrix();

    glPushMatrix();  // electron 3: the ring tilted by -120 degrees about Z
        glRotatef(-ringTilt, 0.0f, 0.0f, 1.0f);
        drawOrbit(ring3Radius);
        glRotatef(angle - quarterTurn, 0.0f, 1.0f, 0.0f);
        glTranslatef(0.0f, 0.0f, ring3Radius);
        markObject(objects.electron3);
        glutSolidSphere(electronRadius, sphereSlices, sphereStacks);
    glPopMatrix();
}

// 360 stays for one frame; the step after it gives 0, not 10.
void advanceElectronAngle(float& angle) {
    angle += electronStep;
    if (angle > 360.0f) angle = 0.0f;
}

}  // namespace
