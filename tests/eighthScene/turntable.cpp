// 8) Куб на поворотном столе
//    (in the transliterated menu: "8) Kub na povorotnom stole")
//
// A scene of the tests' own, after the seven: an orange cube on a turntable,
// seen in perspective. It is there to show that a scene added to the table
// needs nothing of the lab but its row: the lab learns its chain from its
// calls, pages it and edits it as it does the seven.
//
// Keys: the arrow keys tilt the view (rotationX, rotationY), as in scene 1.

#include "tests/eighthScene/turntable.h"

#include "scenes/notes.h"
#include "scenes/projection.h"
#include "scenes/viewAngles.h"
#include "scenes/lessonCalls.h"  // last: OpenGL's calls, as a watcher may see them

namespace {

constexpr GLfloat tableDistance = 8.0f;  // model units from the eye to the table's centre
constexpr GLdouble cubeSize = 2.0;       // model units along each edge
constexpr float turnStep = 5.0f;         // degrees per frame drawn
constexpr GLdouble fieldOfView = 40.0;   // degrees, vertical
constexpr GLdouble nearPlane = 1.0;      // model units from the eye
constexpr GLdouble farPlane = 20.0;      // model units from the eye

}  // namespace

float turntableAngle = 0.0f;  // the table's turn about the vertical axis, degrees

namespace {

const NamedObject cube = body("Куб", "Kub", "Cube", 4);

}  // namespace

const ObjectList turntableObjectList = {1, {&cube}};

void resetTurntable() { turntableAngle = 0.0f; }

void resizeTurntable(int width, int height) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    endProjection();
}

void renderTurntable() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -tableDistance);
    glRotatef(rotationX, 1.0f, 0.0f, 0.0f);
    glRotatef(rotationY, 0.0f, 1.0f, 0.0f);
    glRotatef(turntableAngle, 0.0f, 1.0f, 0.0f);
    markObject(cube);
    glColor3ub(230, 130, 40);
    glutSolidCube(cubeSize);

    turntableAngle += turnStep;
    if (turntableAngle >= 360.0f) turntableAngle -= 360.0f;
    glutSwapBuffers();
}
