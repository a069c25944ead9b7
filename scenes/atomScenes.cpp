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

#include "platform/glHeaders.h"
#include "scenes/drawing.h"
#include "scenes/notes.h"
#include "scenes/projection.h"
#include "scenes/viewAngles.h"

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

}  // namespace

float atomAngle = 0.0f;             // electron angle of scene 1, degrees
float perspectiveAtomAngle = 0.0f;  // electron angle of scene 4, degrees

namespace {

// The named objects and the calls that place them, outermost first: the
// nucleus takes the first three calls of electron 1's chain.
const ChainStep orthoElectron1[] = {
    translated(0, 0, -orthoDistance), rotated(current(rotationX), 1, 0, 0),
    rotated(current(rotationY), 0, 1, 0), rotated(current(atomAngle), 0, 1, 0),
    translated(90, 0, 0)};
const ChainStep orthoElectron2[] = {
    translated(0, 0, -orthoDistance), rotated(current(rotationX), 1, 0, 0),
    rotated(current(rotationY), 0, 1, 0), rotated(fixed(120), 0, 0, 1),
    rotated(current(atomAngle, 1, 90), 0, 1, 0), translated(-70, 0, 0)};
const ChainStep orthoElectron3[] = {
    translated(0, 0, -orthoDistance), rotated(current(rotationX), 1, 0, 0),
    rotated(current(rotationY), 0, 1, 0), rotated(fixed(-120), 0, 0, 1),
    rotated(current(atomAngle, 1, -90), 0, 1, 0), translated(0, 0, 60)};
const ChainStep perspectiveElectron1[] = {
    translated(0, 0, -perspectiveDistance), rotated(current(rotationX), 1, 0, 0),
    rotated(current(rotationY), 0, 1, 0), rotated(current(perspectiveAtomAngle), 0, 1, 0),
    translated(90, 0, 0)};
const ChainStep perspectiveElectron2[] = {
    translated(0, 0, -perspectiveDistance), rotated(current(rotationX), 1, 0, 0),
    rotated(current(rotationY), 0, 1, 0), rotated(fixed(120), 0, 0, 1),
    rotated(current(perspectiveAtomAngle, 1, 90), 0, 1, 0), translated(-70, 0, 0)};
const ChainStep perspectiveElectron3[] = {
    translated(0, 0, -perspectiveDistance), rotated(current(rotationX), 1, 0, 0),
    rotated(current(rotationY), 0, 1, 0), rotated(fixed(-120), 0, 0, 1),
    rotated(current(perspectiveAtomAngle, 1, -90), 0, 1, 0), translated(0, 0, 60)};

struct AtomObjects {
    NamedObject nucleus, electron1, electron2, electron3;
};
const AtomObjects orthoAtom = {
    {"Ядро", "Yadro", "Nucleus", orthoElectron1, 3},
    named("Электрон 1", "Elektron 1", "Electron 1", orthoElectron1),
    named("Электрон 2", "Elektron 2", "Electron 2", orthoElectron2),
    named("Электрон 3", "Elektron 3", "Electron 3", orthoElectron3),
};
const AtomObjects perspectiveAtom = {
    {"Ядро", "Yadro", "Nucleus", perspectiveElectron1, 3},
    named("Электрон 1", "Elektron 1", "Electron 1", perspectiveElectron1),
    named("Электрон 2", "Elektron 2", "Electron 2", perspectiveElectron2),
    named("Электрон 3", "Elektron 3", "Electron 3", perspectiveElectron3),
};

void drawAtomModel(GLfloat distance, float angle, const AtomObjects& objects);
void advanceElectronAngle(float& angle);

}  // namespace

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
    installPerspective(width, height, fieldOfView, nearPlane, farPlane);  // upright: +Y up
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

// The atom, distance units in front of the eye and turned by the view angles,
// with its electrons at the given angle along their rings.
void drawAtomModel(GLfloat distance, float angle, const AtomObjects& objects) {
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
        drawOrbit(90.0f);
        glRotatef(angle, 0.0f, 1.0f, 0.0f);
        glTranslatef(90.0f, 0.0f, 0.0f);
        markObject(objects.electron1);
        glutSolidSphere(electronRadius, sphereSlices, sphereStacks);
    glPopMatrix();

    glPushMatrix();  // electron 2: the ring tilted by +120 degrees about Z
        glRotatef(120.0f, 0.0f, 0.0f, 1.0f);
        drawOrbit(70.0f);
        glRotatef(angle + 90.0f, 0.0f, 1.0f, 0.0f);
        glTranslatef(-70.0f, 0.0f, 0.0f);
        markObject(objects.electron2);
        glutSolidSphere(electronRadius, sphereSlices, sphereStacks);
    glPopMatrix();

    glPushMatrix();  // electron 3: the ring tilted by -120 degrees about Z
        glRotatef(-120.0f, 0.0f, 0.0f, 1.0f);
        drawOrbit(60.0f);
        glRotatef(angle - 90.0f, 0.0f, 1.0f, 0.0f);
        glTranslatef(0.0f, 0.0f, 60.0f);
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
