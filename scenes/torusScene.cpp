// 6) Каркасный тор - своя матрица
//    (in the transliterated menu: "6) Karkasnyy tor - svoya matritsa")
//
// Wireframe torus scene: a white wireframe torus on dark blue, spinning about
// the vertical axis. What it demonstrates is a transformation done by the
// viewer's own matrix instead of OpenGL's matrix stack: every frame builds a
// rotation with makeRotation, writes a translation into it and transforms
// every vertex on the CPU with transformPoint. The modelview matrix stays the
// identity; the vertices arrive in eye coordinates.
//
// Keys: the arrow keys change the view angles, which this scene does not use;
// the only effect is the extra frame, one more step of the spin.
//
// Only the side facing the viewer is outlined: the strips are wound so that
// back-face culling removes the far side.

#include "scenes/torusScene.h"

#include <cmath>

#include "math/vectorMath.h"
#include "scenes/drawing.h"
#include "scenes/notes.h"
#include "scenes/projection.h"
#include "scenes/lessonCalls.h"  // last: OpenGL's calls, as a watcher may see them

namespace {

constexpr float ringRadius = 0.35f;    // R, axis to the centre of the tube, eye-space units
constexpr float tubeRadius = 0.15f;    // r
constexpr int ringSegments = 40;
constexpr int tubeSegments = 20;
constexpr double ringStep = twoPi / ringSegments;  // radians
constexpr double tubeStep = twoPi / tubeSegments;  // radians
constexpr float torusCentreZ = -2.5f;              // eye space
constexpr float spinStep = 1.5f;                   // degrees per frame drawn
constexpr GLdouble fieldOfView = 35.0;             // degrees, vertical
constexpr GLdouble nearPlane = 1.0;                // eye-space units
constexpr GLdouble farPlane = 50.0;                // eye-space units

}  // namespace

float torusAngle = 0.0f;  // spin about the vertical axis, degrees

namespace {

const NamedObject torus = body("Тор", "Tor", "Torus", 2);

}  // namespace

const ObjectList torusObjectList = {1, {&torus}};

void resetTorusScene() { torusAngle = 0.0f; }

void resizeTorusScene(int width, int height) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    endProjection();  // the modelview matrix stays this identity: the vertices come in eye space
}

void renderTorusScene() { renderWireframe(drawTorusScene); }

void drawTorusScene() {
    // The program's own matrix: turn the torus about its centre, then move it
    // in front of the eye. OpenGL's modelview matrix stays the identity.
    Mat44 mTransform;
    makeRotation(torusAngle * radiansPerDegree, 0.0f, 1.0f, 0.0f, mTransform);
    mTransform[12] = 0.0f;  // the translation, elements 12 to 14
    mTransform[13] = 0.0f;
    mTransform[14] = torusCentreZ;
    markObject(torus, mTransform);

    Vec3 objectVertex;       // a vertex in the torus's own coordinates
    Vec3 transformedVertex;  // the same vertex in eye coordinates
    for (int i = 0; i < ringSegments; ++i) {
        const double theta0 = i * ringStep;
        const double theta1 = theta0 + ringStep;
        const float cos0 = static_cast<float>(std::cos(theta0));
        const float sin0 = static_cast<float>(std::sin(theta0));
        const float cos1 = static_cast<float>(std::cos(theta1));
        const float sin1 = static_cast<float>(std::sin(theta1));

        // Ring i before ring i + 1 in each pair winds the triangles counter-
        // clockwise seen from outside the torus.
        glBegin(GL_TRIANGLE_STRIP);
            for (int j = 0; j <= tubeSegments; ++j) {  // the last pair closes the tube
                const double phi = j * tubeStep;
                const float d = tubeRadius * static_cast<float>(std::cos(phi)) + ringRadius;
                const float z = static_cast<float>(std::sin(phi)) * tubeRadius;

                objectVertex[0] = cos0 * d;
                objectVertex[1] = sin0 * d;
                objectVertex[2] = z;
                transformPoint(objectVertex, mTransform, transformedVertex);
                glVertex3fv(transformedVertex);

                objectVertex[0] = cos1 * d;
                objectVertex[1] = sin1 * d;
                objectVertex[2] = z;
                transformPoint(objectVertex, mTransform, transformedVertex);
                glVertex3fv(transformedVertex);
            }
        glEnd();
    }

    advanceTorusAngle();
    glutSwapBuffers();
}

void advanceTorusAngle() {
    torusAngle += spinStep;
    // A turn by a and by a - 360 is the same picture; the bound keeps the
    // float exact, where an unbounded angle would stop growing in a long run.
    if (torusAngle > 360.0f) torusAngle -= 360.0f;
}
