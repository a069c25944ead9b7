/*
 * Loads light 0 and the global ambient term, or only switches lighting off, for the scene about to
 * be drawn. Both presets write the same GL state, so each sets its own global ambient, diffuse and
 * position again.
 */
#include "app/lighting.h"

#include "platform/glHeaders.h"
#include "scenes/notes.h"

void configureLighting(bool enabled) {
    if (!enabled) {
        glDisable(GL_LIGHTING);
        return;
    }
    const GLfloat whiteLight[] = {0.45f, 0.45f, 0.45f, 1.0f};
    const GLfloat sourceLight[] = {0.25f, 0.25f, 0.25f, 1.0f};
    const GLfloat lightPos[] = {-50.0f, 25.0f, 250.0f, 0.0f};  // w 0: directional

    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, whiteLight);
    glLightfv(GL_LIGHT0, GL_AMBIENT, sourceLight);
    // A front face turned straight at the light gets 0.45 global + 0.25 ambient + 0.25 diffuse =
    // 0.95 of its glColor.
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sourceLight);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
    markLight("configureLighting", lightPos);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
}

void configureSolarLighting(bool enabled) {
    if (!enabled) {
        glDisable(GL_LIGHTING);
        return;
    }
    const GLfloat whiteLight[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat sourceLight[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat lightPos[] = {0.0f, 0.0f, 0.0f, 1.0f};  // w 1: a point light

    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, whiteLight);
    // 0.2 global + 0.8 diffuse already reaches 1.0, before light 0's ambient.
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sourceLight);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
    markLight("configureSolarLighting", lightPos);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
}
