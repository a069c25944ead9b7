#include "scenes/projection.h"

#include "platform/glHeaders.h"

float beginProjection(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (width == 0) width = 1;
    return static_cast<float>(double(width) / double(height));
}

void endProjection() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void installPerspective(int width, int height, double fieldOfView, double nearPlane,
                        double farPlane) {
    if (height == 0) height = 1;
    const float aspect = beginProjection(width, height);
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    endProjection();
}
