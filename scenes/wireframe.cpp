#include "scenes/wireframe.h"

#include "app/glHeaders.h"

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
