// A point of an object followed through the whole pipeline, as OpenGL takes
// a vertex: the object's coordinates; after each call of its chain; the
// eye's; clip coordinates, with the six tests -w <= x, y, z <= w that keep
// it; normalized device coordinates after the division by w; window
// coordinates through the viewport and the depth range 0 to 1; the pixel.
// Worked in double from the frame's float matrices.
#pragma once

#include "lab/matrixNotes.h"

// The planes of the viewing volume, as the six clip tests name them.
enum class ClipPlane { left, right, bottom, top, near, far };

struct PointPath {
    double object[4];                    // (x, y, z, 1) in the object's coordinates
    int steps;                           // the calls of its chain
    double afterStep[maxChainLength][4];  // the point after each call: the product so far
    double eye[4];
    double clip[4];
    double margin[6];  // by ClipPlane: how far inside its test holds (w + x for left, w - x
                       // for right, ...), negative where it fails
    bool inside;       // every test held
    bool inFront;      // w > 0: the division by w means something
    double ndc[3];
    double window[3];  // x and y in pixels from the viewport's bottom left corner, depth 0 to 1
    int pixel[2];      // the pixel it falls in: column, row from the bottom
};

// The origin of a noted object (its point (0, 0, 0)) through the frame's
// projection and viewport (x, y, width, height).
void followOrigin(const ObjectNote& note, const float projection[16], const int viewport[4],
                  PointPath& result);
