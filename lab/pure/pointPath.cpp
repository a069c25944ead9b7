/*
 * Takes a point forward from object coordinates to a pixel, and back again in two stages.
 * followPoint applies the object's own matrix, the modelview and the projection, then divides by w
 * and maps to the viewport. Going back, the eye point that eyePointAt finds is what objectPointOf
 * expects, and both report false where a matrix cannot be inverted or w comes out 0.
 */
#include "lab/pure/pointPath.h"

#include <cmath>

#include "lab/pure/chainMatrices.h"
#include "math/vectorMath.h"

namespace {

// result = m * v, m column-major float, in double.
void transformed(const float* m, const double v[4], double result[4]) {
    for (int r = 0; r < 4; ++r) {
        result[r] = 0.0;
        for (int c = 0; c < 4; ++c) result[r] += double(m[c * 4 + r]) * v[c];
    }
}

// result = a * b, column-major, in double.
void multipliedInDouble(const double a[16], const double b[16], double result[16]) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            result[c * 4 + r] = 0.0;
            for (int k = 0; k < 4; ++k) result[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
        }
}

}  // namespace

bool eyePointAt(const double window[3], const float projection[16], const int viewport[4],
                double result[3]) {
    double mProjection[16], mInverse[16];
    for (int e = 0; e < 16; ++e) mProjection[e] = projection[e];
    // The viewport's width and height are divisors below, so an empty viewport is refused along
    // with a projection that cannot be inverted.
    if (viewport[2] <= 0 || viewport[3] <= 0 || !invertMatrixDouble(mProjection, mInverse))
        return false;
    // Undoes the viewport mapping: with a viewport at 0 and 300 wide, window x 225 gives 2 * 225 /
    // 300 - 1 = 0.5, and depth 0.5 gives 0.
    const double ndc[4] = {2.0 * (window[0] - viewport[0]) / viewport[2] - 1.0,
                           2.0 * (window[1] - viewport[1]) / viewport[3] - 1.0,
                           2.0 * window[2] - 1.0, 1.0};
    double eye[4];
    for (int r = 0; r < 4; ++r) {
        eye[r] = 0.0;
        for (int c = 0; c < 4; ++c) eye[r] += mInverse[c * 4 + r] * ndc[c];
    }
    if (eye[3] == 0.0) return false;
    for (int k = 0; k < 3; ++k) result[k] = eye[k] / eye[3];
    return true;
}

bool objectPointOf(const ObjectNote& note, const double eye[3], double result[3]) {
    double mPlaced[16], mOwn[16], mBoth[16], mInverse[16];
    for (int e = 0; e < 16; ++e) {
        mPlaced[e] = note.modelview[e];
        // Without a matrix of its own the object gets the identity: elements 0, 5, 10 and 15 are
        // the diagonal.
        mOwn[e] = note.hasOwnMatrix ? note.ownMatrix[e] : (e % 5 == 0 ? 1.0 : 0.0);
    }
    // The own matrix stands on the right, so it acts on the point first, in the same order as
    // followPoint.
    multipliedInDouble(mPlaced, mOwn, mBoth);
    if (!invertMatrixDouble(mBoth, mInverse)) return false;
    const double v[4] = {eye[0], eye[1], eye[2], 1.0};
    double object[4];
    for (int r = 0; r < 4; ++r) {
        object[r] = 0.0;
        for (int c = 0; c < 4; ++c) object[r] += mInverse[c * 4 + r] * v[c];
    }
    if (object[3] == 0.0) return false;
    for (int k = 0; k < 3; ++k) result[k] = object[k] / object[3];
    return true;
}

void followOrigin(const ObjectNote& note, const float projection[16], const int viewport[4],
                  PointPath& result) {
    const double origin[3] = {0.0, 0.0, 0.0};
    followPoint(note, origin, projection, viewport, result);
}

void followPoint(const ObjectNote& note, const double point[3], const float projection[16],
                 const int viewport[4], PointPath& result) {
    result = PointPath{};
    for (int k = 0; k < 3; ++k) result.object[k] = point[k];
    result.object[3] = 1.0;
    // The program's own matrix moves the vertices before OpenGL's modelview does.
    double placed[4] = {point[0], point[1], point[2], 1.0};
    if (note.hasOwnMatrix) transformed(note.ownMatrix, result.object, placed);
    Mat44 products[maxChainLength];
    chainProducts(note, products);
    result.steps = note.stepCount;
    // Each product already holds the calls before it, so it is applied to the original point and
    // not to the previous step's result.
    for (int s = 0; s < note.stepCount; ++s) transformed(products[s], result.object, result.afterStep[s]);
    transformed(note.modelview, placed, result.eye);
    transformed(projection, result.eye, result.clip);
    const double w = result.clip[3];
    for (int axis = 0; axis < 3; ++axis) {
        // With w = 5 and x = 3 the margins are 8 and 2; with x = -6 they are -1 and 11, so the
        // left test fails.
        result.margin[2 * axis] = w + result.clip[axis];      // -w <= c
        result.margin[2 * axis + 1] = w - result.clip[axis];  // c <= w
    }
    result.inside = true;
    // A margin of exactly 0 still counts as inside.
    for (double margin : result.margin) result.inside = result.inside && margin >= 0.0;
    result.inFront = w > 0.0;
    // Behind the eye the eye and clip coordinates and the margins are filled in, but ndc, window
    // and pixel keep the zeros set at the start, so check inFront before using them.
    if (!result.inFront) return;
    for (int axis = 0; axis < 3; ++axis) result.ndc[axis] = result.clip[axis] / w;
    result.window[0] = viewport[0] + (result.ndc[0] + 1.0) / 2.0 * viewport[2];
    result.window[1] = viewport[1] + (result.ndc[1] + 1.0) / 2.0 * viewport[3];
    result.window[2] = (result.ndc[2] + 1.0) / 2.0;
    // Far outside the window a pixel is only a direction: kept within an int.
    for (int k = 0; k < 2; ++k)
        result.pixel[k] = int(std::floor(std::fmax(-1e9, std::fmin(1e9, result.window[k]))));
}
