// 5) Система "Солнце-Земля-Луна"
//    (in the transliterated menu: "5) Sistema "Solntse-Zemlya-Luna"")
//
// Sun-Earth-Moon scene: a hierarchy of modelview transformations. The sun
// sits 300 units in front of the eye and carries the light; the earth's
// placement is built on the sun's, the moon's on the earth's, so each body
// only says how it moves relative to its parent.
//
// Keys: up and down tilt the whole system about X; left and right change
// nothing but the extra frame they cause.
//
// Each frame starts and ends with the identity modelview matrix that the
// resize routine loaded, so the lit preset places its light at the eye; this
// scene then moves light 0 to the sun before anything lit is drawn. The moon's
// far side passes beyond the far plane in four frames of every 72.

#include "scenes/solarSystem.h"

#include "scenes/drawing.h"
#include "scenes/notes.h"
#include "scenes/projection.h"
#include "scenes/viewAngles.h"
#include "scenes/lessonCalls.h"  // last: OpenGL's calls, as a watcher may see them

namespace {

constexpr GLfloat sunDistance = 300.0f;       // model units from the eye
constexpr GLdouble sunRadius = 15.0;          // model units
constexpr GLdouble earthRadius = 15.0;        // model units, the same as the sun's
constexpr GLdouble moonRadius = 6.0;          // model units
constexpr GLint sphereSlices = 30;
constexpr GLint sphereStacks = 17;
constexpr GLfloat earthOrbitRadius = 105.0f;  // model units around the sun
constexpr GLfloat moonOrbitRadius = 30.0f;    // model units around the earth
constexpr float earthStep = 5.0f;             // degrees per frame drawn
constexpr float moonStep = 15.0f;             // degrees per frame drawn
constexpr GLdouble fieldOfView = 45.0;        // degrees, vertical
constexpr GLdouble nearPlane = 1.0;           // model units from the eye
constexpr GLdouble farPlane = 425.0;          // model units: the moon's far side can pass it

void advanceOrbitAngle(float& angle, float step);

}  // namespace

float earthAngle = 0.0f;  // the earth's angle around the sun, degrees
float moonAngle = 0.0f;   // the moon's angle around the earth, degrees

namespace {

const NamedObject sun = body("Солнце", "Solntse", "Sun", 1);
const NamedObject earth = body("Земля", "Zemlya", "Earth", 4);
const NamedObject moon = body("Луна", "Luna", "Moon", 6);

}  // namespace

const ObjectList solarSystemObjectList = {3, {&sun, &earth, &moon}};

void resetSolarSystem() {
    earthAngle = 0.0f;
    moonAngle = 0.0f;
}

void resizeSolarSystem(int width, int height) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    endProjection();
}

void renderSolarSystem() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSolarSystem();
    glFlush();
}

void drawSolarSystem() {
    const GLfloat lightPos[] = {0.0f, 0.0f, 0.0f, 1.0f};  // at the origin of the sun's frame

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();  // no identity loaded: the pop below restores the one resize loaded
        glTranslatef(0.0f, 0.0f, -sunDistance);

        glDisable(GL_LIGHTING);  // the sun shines; it is not lit
        glColor3ub(255, 255, 0);
        markObject(sun);
        glutSolidSphere(sunRadius, sphereSlices, sphereStacks);
        glEnable(GL_LIGHTING);

        glRotatef(rotationX, 1.0f, 0.0f, 0.0f);
        glLightfv(GL_LIGHT0, GL_POSITION, lightPos);  // the tilt leaves the sun's centre in place
        markLight("drawSolarSystem", lightPos);

        drawSolarOrbit(earthOrbitRadius);
        glRotatef(earthAngle, 0.0f, 1.0f, 0.0f);
        glTranslatef(earthOrbitRadius, 0.0f, 0.0f);
        glColor3ub(0, 0, 255);
        markObject(earth);
        glutSolidSphere(earthRadius, sphereSlices, sphereStacks);

        drawSolarOrbit(moonOrbitRadius);
        glRotatef(moonAngle, 0.0f, 1.0f, 0.0f);
        glTranslatef(moonOrbitRadius, 0.0f, 0.0f);
        glColor3ub(200, 200, 200);
        markObject(moon);
        advanceMoonAngle();  // the moon is placed already
        glutSolidSphere(moonRadius, sphereSlices, sphereStacks);
    glPopMatrix();

    advanceEarthAngle();
    glutSwapBuffers();
}

void drawSolarOrbit(float radius) {
    glColor3ub(255, 255, 0);
    drawOrbit(radius);  // lit with the normal the last sphere left current
}

void advanceEarthAngle() { advanceOrbitAngle(earthAngle, earthStep); }
void advanceMoonAngle() { advanceOrbitAngle(moonAngle, moonStep); }

namespace {

// 0, step, ..., up to but never 360.
void advanceOrbitAngle(float& angle, float step) {
    angle += step;
    if (angle >= 360.0f) angle = 0.0f;
}

}  // namespace
