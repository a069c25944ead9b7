/*
 * Turns a frame into a local matrix and multiplies it into OpenGL's current one.
 */
#include "scenes/frameCalls.h"

#include "platform/glHeaders.h"

void applyModelTransform(const ReferenceFrame& frame) {
    Mat44 mTransform;
    frameToMatrix(frame, mTransform);
    glMultMatrixf(mTransform);
}

void applyViewTransform(const ReferenceFrame& frame) {
    Mat44 mMatrix;
    viewRotation(frame, mMatrix);
    glMultMatrixf(mMatrix);
    // Issued last, so it acts on vertices first: frame.origin moves to (0, 0, 0), then the
    // rotation applies.
    glTranslatef(-frame.origin[0], -frame.origin[1], -frame.origin[2]);
}
