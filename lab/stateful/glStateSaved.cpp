/*
 * Pushes state in the constructor and pops it in the destructor in reverse order, so scopes can
 * nest as long as the code between leaves the stacks balanced.
 */
#include "lab/stateful/glStateSaved.h"

GlStateSaved::GlStateSaved(GLbitfield saved, Matrices which)
    : attributes(saved), matrices(which == withMatrices) {
    if (matrices) {
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    if (attributes != 0) glPushAttrib(attributes);
}

GlStateSaved::~GlStateSaved() {
    if (attributes != 0) glPopAttrib();
    if (!matrices) return;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Set last, since popping each matrix needed a mode of its own.
    glMatrixMode(GLenum(mode));
}
