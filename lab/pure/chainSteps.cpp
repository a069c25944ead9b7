/*
 * Runs the program's own steps of a part in order, reading each variable's value at the moment of
 * the call.
 */
#include "lab/pure/chainSteps.h"

#include "math/vectorMath.h"

void applyOwnChain(const ChainPart& part, Mat44 result) {
    setIdentity(result);
    for (int k = 0; k < part.length; ++k) {
        const ChainStep& step = part.steps[k];
        if (step.off) continue;
        const ChainAmount* a = step.amounts;
        switch (step.call) {
            case ChainCall::ownRotation:
                // This writes the whole matrix, so a translation step has to come after the
                // rotation to survive it.
                makeRotation(valueOf(a[0]), valueOf(a[1]), valueOf(a[2]), valueOf(a[3]), result);
                break;
            case ChainCall::ownTranslate:
                result[12] = valueOf(a[0]);
                result[13] = valueOf(a[1]);
                result[14] = valueOf(a[2]);
                break;
            case ChainCall::translate:
            case ChainCall::rotate:
            case ChainCall::view: break;  // OpenGL's, left to applyChain
        }
    }
}

