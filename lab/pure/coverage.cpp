/*
 * Turns the pixels counted beyond one edge into a percentage of the squeezed picture's pixels.
 */
#include "lab/pure/coverage.h"

int percentBeyond(const ObjectCoverage& object, Edge edge) {
    const int beyond = object.beyondEdge[int(edge)];
    if (beyond == 0 || object.squeezed == 0) return 0;
    const int percent = int((100.0 * beyond) / object.squeezed + 0.5);
    // 1 pixel of 1000 rounds to 0 and is reported as 1.
    return percent > 0 ? percent : 1;
}
