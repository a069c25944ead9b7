#include "scenes/projection.h"

#include "app/glHeaders.h"

float windowAspect(int width, int height) {
    if (width == 0) width = 1;
    return static_cast<float>(double(width) / double(height));
}

void installPerspective(int width, int height, double fieldOfView, double nearPlane,
                        double farPlane) {
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, windowAspect(width, height), nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
