/*
 * Finds where the first calls of a chain put an object, and how long its axes must be to look the
 * same size on screen. Both rest on chainProducts.
 */
#include "lab/pure/chainPlay.h"

#include <cmath>

#include "lab/pure/chainMatrices.h"

void playedPlacement(const ObjectNote& note, int calls, Mat44 result) {
    if (calls <= 0 || note.stepCount == 0) {
        setIdentity(result);
        return;
    }
    Mat44 products[maxChainLength];
    chainProducts(note, products);
    // More calls than the chain has count as the whole chain: 7 of 4 gives products[3].
    const int last = (calls < note.stepCount ? calls : note.stepCount) - 1;
    for (int e = 0; e < 16; ++e) result[e] = products[last][e];
}

float playedAxisLength(const ObjectNote& note, const float projection[16], const int viewport[4]) {
    // Where the whole chain puts the origin, and a unit along the eye's x from there.
    Mat44 mPlaced;
    playedPlacement(note, note.stepCount, mPlaced);
    auto windowX = [&](double dx, double& result) {
        double clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = projection[r] * (mPlaced[12] + dx) + projection[4 + r] * mPlaced[13] +
                      projection[8 + r] * mPlaced[14] + projection[12 + r];
        // At or behind the eye the division has no meaning, and the length falls back to 1.
        if (clip[3] <= 0.0) return false;
        result = (clip[0] / clip[3] + 1.0) / 2.0 * viewport[2];
        return true;
    };
    double x0 = 0.0, x1 = 0.0;
    if (!windowX(0.0, x0) || !windowX(1.0, x1) || std::fabs(x1 - x0) < 1e-9) return 1.0f;
    // If one unit spans 20 pixels, the axes become 40 / 20 = 2 units long.
    return float(playedAxisPixels / std::fabs(x1 - x0));
}

