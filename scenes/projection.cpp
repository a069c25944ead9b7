#include "scenes/projection.h"

#include "scenes/lessonCalls.h"  // last: OpenGL's calls, as a watcher may see them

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
