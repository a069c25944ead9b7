#include "scenes/projection.h"

#include "platform/glHeaders.h"

ProjectionEditor projectionEditor = nullptr;  // the viewer issues the lesson's call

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
    applyProjection({ProjectionCall::perspective, {fieldOfView, aspect, nearPlane, farPlane}});
    endProjection();
}

void applyProjection(const ProjectionCall& lesson) {
    const ProjectionCall& call = projectionEditor == nullptr ? lesson : projectionEditor(lesson);
    const double* a = call.arguments;
    if (call.kind == ProjectionCall::ortho) {
        glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else {
        gluPerspective(a[0], a[1], a[2], a[3]);
    }
}
