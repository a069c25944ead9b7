/*
 * Turns a note's steps into matrices, first one by one in stepMatrix, then accumulated in
 * chainProducts. OpenGL's calls multiply on the right of the matrix so far, while the program's
 * own steps overwrite elements of it. Matrices run column by column, so a translation sits in
 * elements 12 to 14.
 */
#include "lab/pure/chainMatrices.h"

#include "math/referenceFrame.h"

namespace {


void translationMatrix(float x, float y, float z, Mat44 result) {
    setIdentity(result);
    result[12] = x;
    result[13] = y;
    result[14] = z;
}

}  // namespace

// The step's off flag is not looked at here; chainProducts handles it.
void stepMatrix(const ObjectNote& note, int step, Mat44 result) {
    const float* a = note.arguments[step];
    switch (note.steps[step].call) {
        case ChainCall::translate:
        case ChainCall::ownTranslate: translationMatrix(a[0], a[1], a[2], result); return;
        case ChainCall::rotate:
            makeRotation(float(a[0] * radiansPerDegree), a[1], a[2], a[3], result);
            return;
        case ChainCall::ownRotation: makeRotation(a[0], a[1], a[2], a[3], result); return;
        case ChainCall::view: {
            Mat44 mRotation, mTranslation;
            viewRotation(note.frame, mRotation);
            // The origin is subtracted first and the rotation follows, so a point at the frame's
            // origin lands on 0, 0, 0.
            translationMatrix(-note.frame.origin[0], -note.frame.origin[1], -note.frame.origin[2],
                              mTranslation);
            multiplyMatrices(mRotation, mTranslation, result);
            return;
        }
    }
}

void chainProducts(const ObjectNote& note, Mat44 products[maxChainLength]) {
    Mat44 mSoFar;
    setIdentity(mSoFar);
    for (int k = 0; k < note.stepCount; ++k) {
        Mat44 mStep;
        stepMatrix(note, k, mStep);
        if (note.steps[k].off) {
            // A step switched off multiplies by nothing.
            for (int e = 0; e < 16; ++e) products[k][e] = mSoFar[e];
        } else if (note.steps[k].call == ChainCall::ownTranslate) {
            // The program writes the translation into its matrix; nothing is multiplied.
            for (int e = 0; e < 16; ++e) products[k][e] = mSoFar[e];
            // Replaced, not added: (1, 0, 0) followed by (0, 2, 0) leaves (0, 2, 0).
            for (int e = 12; e < 15; ++e) products[k][e] = mStep[e];
        } else if (note.steps[k].call == ChainCall::ownRotation) {
            // Whatever the earlier steps built is dropped, a translation included.
            for (int e = 0; e < 16; ++e) products[k][e] = mStep[e];
        } else {
            multiplyMatrices(mSoFar, mStep, products[k]);
        }
        for (int e = 0; e < 16; ++e) mSoFar[e] = products[k][e];
    }
}
