/*
 * Turns the calls a chain or projection states into OpenGL's own. Each one multiplies whichever
 * matrix is current, so the caller sets the matrix mode and the starting matrix first.
 */
#include "lab/stateful/chainCalls.h"

#include "platform/glHeaders.h"
#include "scenes/frameCalls.h"

void applyChain(const ChainPart& part) {
    for (int k = 0; k < part.length; ++k) {
        const ChainStep& step = part.steps[k];
        if (step.off) continue;
        const ChainAmount* a = step.amounts;
        switch (step.call) {
            case ChainCall::translate:
                glTranslatef(valueOf(a[0]), valueOf(a[1]), valueOf(a[2]));
                break;
            case ChainCall::rotate:
                glRotatef(valueOf(a[0]), valueOf(a[1]), valueOf(a[2]), valueOf(a[3]));
                break;
            // Takes its matrix from step.frame, which must point to a frame here; the amounts are
            // not read.
            case ChainCall::view: applyViewTransform(*step.frame); break;
            case ChainCall::ownRotation:
            case ChainCall::ownTranslate: break;  // the program's own matrix, not OpenGL's
        }
    }
}

void applyProjection(const ProjectionCall& call) {
    const double* a = call.arguments;
    // An ortho call fills six arguments, a perspective call only the first four.
    if (call.kind == ProjectionCall::ortho) {
        glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else {
        gluPerspective(a[0], a[1], a[2], a[3]);
    }
}
