// A point of an object followed through the whole pipeline, as OpenGL takes
// a vertex: the object's coordinates; after each call of its chain; the
// eye's; clip coordinates, with the six tests -w <= x, y, z <= w that keep
// it; normalized device coordinates after the division by w; window
// coordinates through the viewport and the depth range 0 to 1; the pixel.
// Worked in double from the frame's float matrices.
#pragma once

#include "lab/pure/frameNotes.h"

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

// A point of a noted object, in its own coordinates, through the frame's
// projection and viewport (x, y, width, height).
void followPoint(const ObjectNote& note, const double point[3], const float projection[16],
                 const int viewport[4], PointPath& result);
// Its origin, the point (0, 0, 0).
void followOrigin(const ObjectNote& note, const float projection[16], const int viewport[4],
                  PointPath& result);

// The eye-space point that the projection and viewport take to window
// coordinates window (x, y in pixels, depth 0 to 1): the way back of
// followPoint, as gluUnProject goes; false where the projection has no inverse.
bool eyePointAt(const double window[3], const float projection[16], const int viewport[4],
                double result[3]);

// The point of the object's own coordinates that its matrices (the
// program's own, then OpenGL's modelview) take to the eye-space point eye;
// false where they have no inverse.
bool objectPointOf(const ObjectNote& note, const double eye[3], double result[3]);
