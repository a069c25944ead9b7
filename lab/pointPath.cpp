#include "lab/pointPath.h"

#include <cmath>

#include "lab/chainMatrices.h"

namespace {

// result = m * v, m column-major float, in double.
void transformed(const float* m, const double v[4], double result[4]) {
    // result is cleared and summed while v is still being read, so the two must be different
    // arrays.
    for (int r = 0; r < 4; ++r) {
        result[r] = 0.0;
        for (int c = 0; c < 4; ++c) result[r] += double(m[c * 4 + r]) * v[c];
    }
}

}  // namespace

void followOrigin(const ObjectNote& note, const float projection[16], const int viewport[4],
                  PointPath& result) {
    result = PointPath{};
    result.object[3] = 1.0;
    // The program's own matrix moves the vertices before OpenGL's modelview does.
    double placed[4] = {0.0, 0.0, 0.0, 1.0};
    if (note.hasOwnMatrix) transformed(note.ownMatrix, result.object, placed);
    Mat44 products[maxChainLength];
    chainProducts(note, products);
    result.steps = note.stepCount;
    for (int s = 0; s < note.stepCount; ++s) transformed(products[s], result.object, result.afterStep[s]);
    transformed(note.modelview, placed, result.eye);
    transformed(projection, result.eye, result.clip);
    const double w = result.clip[3];
    for (int axis = 0; axis < 3; ++axis) {
        result.margin[2 * axis] = w + result.clip[axis];      // -w <= c
        result.margin[2 * axis + 1] = w - result.clip[axis];  // c <= w
    }
    result.inside = true;
    for (double margin : result.margin) result.inside = result.inside && margin >= 0.0;
    result.inFront = w > 0.0;
    if (!result.inFront) return;
    for (int axis = 0; axis < 3; ++axis) result.ndc[axis] = result.clip[axis] / w;
    result.window[0] = viewport[0] + (result.ndc[0] + 1.0) / 2.0 * viewport[2];
    result.window[1] = viewport[1] + (result.ndc[1] + 1.0) / 2.0 * viewport[3];
    result.window[2] = (result.ndc[2] + 1.0) / 2.0;
    // Far outside the window a pixel is only a direction: kept within an int.
    for (int k = 0; k < 2; ++k)
        result.pixel[k] = int(std::floor(std::fmax(-1e9, std::fmin(1e9, result.window[k]))));
}
