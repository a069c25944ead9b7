// 7) Фантастический мир со сферами
//    (in the transliterated menu: "7) Fantasticheskiy mir so sferami")
//
// Sphere world: a small world seen through a movable camera. Fifty spheres
// stand scattered over a 40 x 40 ground grid; ahead of the camera's starting
// point a torus turns while a small sphere circles it the other way at twice
// the speed. Everything is drawn as white outlines on dark blue, unlit. The
// camera and the spheres are reference frames: the camera's frame is applied
// as a viewing transform, each sphere's as a model transform.
//
// Keys: up and down walk the camera forwards and backwards along its facing
// direction, left and right turn it about its up direction.

#include "scenes/sphereWorld.h"

#include <cstdlib>

#include "scenes/drawing.h"
#include "scenes/litTorus.h"
#include "scenes/notes.h"
#include "scenes/projection.h"
#include "scenes/lessonCalls.h"  // last: OpenGL's calls, as a watcher may see them

namespace {

constexpr int scatterCells = 400;          // lattice cells across the scattering square
constexpr float scatterSpacing = 0.1f;     // world units between lattice cells
constexpr GLdouble sphereRadius = 0.1f;    // world units; the float 0.1 handed to GLUT as a double
constexpr GLint sphereSlices = 13;
constexpr GLint sphereStacks = 26;
constexpr int gridHalfExtent = 20;         // world units, grid lines 1 apart
constexpr GLfloat gridHeight = -0.4f;      // world units below the camera's eye
constexpr GLfloat groupDistance = 2.5f;    // world units ahead of the start point
constexpr GLfloat orbitRadius = 1.0f;      // the small sphere's circle around the torus, world units
constexpr float torusRingRadius = 0.35f;   // world units, axis to the centre of the tube
constexpr float torusTubeRadius = 0.15f;   // world units
constexpr int torusRingSegments = 40;
constexpr int torusTubeSegments = 20;
constexpr float turnStep = 0.5f;           // degrees per frame drawn
constexpr float walkStep = 0.1f;           // world units per key press
constexpr float cameraTurn = 0.1f;         // radians per key press
constexpr GLdouble fieldOfView = 35.0;     // degrees, vertical
constexpr GLdouble nearPlane = 1.0;        // world units
constexpr GLdouble farPlane = 50.0;        // world units

// A coordinate on the scattering lattice, -20 to 19.9.
float scatterCoordinate() {
    const int n = std::rand() % scatterCells - scatterCells / 2;
    return static_cast<float>(n) * scatterSpacing;
}

}  // namespace

ReferenceFrame camera;                // the viewer; walked by moveCamera
ReferenceFrame spheres[sphereCount];  // where the spheres stand; laid out once
float worldAngle = 0.0f;              // the torus group's turn, degrees

namespace {

const NamedObject view = cameraObject("Камера", "Kamera", "Camera", 1);
const NamedObject smallSphere = body("Малая сфера", "Malaya sfera", "Small sphere", 4);
const NamedObject torus = body("Тор", "Tor", "Torus", 3);

}  // namespace

const ObjectList sphereWorldObjectList = {3, {&view, &smallSphere, &torus}};

void initSphereWorld() {
    resetFrame(camera);
    // rand() is never seeded: the same layout at every start.
    for (ReferenceFrame& sphere : spheres) {
        resetFrame(sphere);
        sphere.origin[0] = scatterCoordinate();
        sphere.origin[1] = 0.0f;
        sphere.origin[2] = scatterCoordinate();
    }
}

void resetSphereWorld() {
    resetFrame(camera);
    worldAngle = 0.0f;
}

void moveCamera(int key) {
    switch (key) {
        case GLUT_KEY_UP: advanceFrame(camera, walkStep); break;
        case GLUT_KEY_DOWN: advanceFrame(camera, -walkStep); break;
        case GLUT_KEY_LEFT: turnFrame(camera, cameraTurn); break;
        case GLUT_KEY_RIGHT: turnFrame(camera, -cameraTurn); break;
        default: break;
    }
}

void advanceWorldAngle() {
    worldAngle += turnStep;
    // Turns by a and a - 360 coincide, and so do the small sphere's by -2a and
    // -2a + 720; the bound keeps the float exact in a long run.
    if (worldAngle > 360.0f) worldAngle -= 360.0f;
}

void resizeSphereWorld(int width, int height) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    endProjection();
}

void renderSphereWorld() { renderWireframe(drawSphereWorld); }

void drawSphereWorld() {
    glPushMatrix();  // the view
        applyViewTransform(camera);
        markObject(view);
        drawFloorGrid();

        for (const ReferenceFrame& sphere : spheres) {
            glPushMatrix();
                applyModelTransform(sphere);
                glutSolidSphere(sphereRadius, sphereSlices, sphereStacks);
            glPopMatrix();
        }

        glPushMatrix();  // the torus group, placed in the world ahead of the start point
            glTranslatef(0.0f, 0.0f, -groupDistance);

            glPushMatrix();  // the small sphere: the other way round, twice as fast
                glRotatef(-2.0f * worldAngle, 0.0f, 1.0f, 0.0f);
                glTranslatef(orbitRadius, 0.0f, 0.0f);
                markObject(smallSphere);
                glutSolidSphere(sphereRadius, sphereSlices, sphereStacks);
            glPopMatrix();

            glRotatef(worldAngle, 0.0f, 1.0f, 0.0f);
            markObject(torus);
            drawLitTorus(torusRingRadius, torusTubeRadius, torusRingSegments, torusTubeSegments);
        glPopMatrix();
    glPopMatrix();

    advanceWorldAngle();
    glutSwapBuffers();
}

void drawFloorGrid() {
    glBegin(GL_LINES);
        for (int i = -gridHalfExtent; i <= gridHalfExtent; ++i) {
            const GLfloat x = static_cast<GLfloat>(i);
            const GLfloat extent = static_cast<GLfloat>(gridHalfExtent);
            glVertex3f(x, gridHeight, extent);   // parallel to z at this x
            glVertex3f(x, gridHeight, -extent);
            glVertex3f(extent, gridHeight, x);   // parallel to x at z = x
            glVertex3f(-extent, gridHeight, x);
        }
    glEnd();
}
