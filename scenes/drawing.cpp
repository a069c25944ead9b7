#include "scenes/drawing.h"

#include <cmath>

#include "scenes/lessonCalls.h"  // last: OpenGL's calls, as a watcher may see them

namespace {

constexpr float orbitEnd = 6.283f;  // radians; the loop stops short of 2 pi
constexpr float orbitStep = 0.1f;   // radians between ring vertices

}  // namespace

void drawOrbit(float radius) {
    glBegin(GL_LINE_LOOP);
        for (float t = 0.0f; t < orbitEnd; t += orbitStep) {
            const float x = static_cast<float>(std::sin(double(t))) * radius;
            const float z = static_cast<float>(std::cos(double(t))) * radius;
            glVertex3f(x, 0.0f, z);
        }
    glEnd();  // the loop closes the gap from t = 6.2 back to t = 0
}

void renderWireframe(void (*draw)()) {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
        glColor3ub(255, 255, 255);
        glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        draw();
    glPopAttrib();  // the clear colour the other scenes use, and filled polygons
    glFlush();
}
