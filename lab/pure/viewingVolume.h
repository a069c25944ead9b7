// The viewing volume of a projection, as the outside view draws it: read from
// the projection matrix alone, so that any projection is shown as it is,
// glOrtho's box and gluPerspective's frustum alike, a mirrored one included.
#pragma once

#include "math/vectorMath.h"

struct ViewingVolume {
    // The eight corners in eye coordinates: the inverse of the projection
    // applied to the clip-space cube's corners (x, y, z each -1 or +1),
    // corner k at x = bit 0, y = bit 1, z = bit 2 of k (set: +1). Corners 0 to
    // 3 lie on the near plane, 4 to 7 on the far plane.
    Vec3 corners[8];
    // The six planes bounding it in eye coordinates, a, b, c, d with
    // a x + b y + c z + d >= 0 inside: left, right, bottom, top, near, far.
    double planes[6][4];
    Vec3 centre;  // the middle of the eight corners
    float radius;  // from the centre to the farthest corner
};

// False when the projection has no inverse.
bool viewingVolume(const Mat44 projection, ViewingVolume& result);

// Whether an eye-space point lies inside the volume, within tolerance
// (relative to the volume's size).
bool insideVolume(const ViewingVolume& volume, const Vec3 point, double tolerance);

// The twelve edges, as pairs of corner indices.
extern const int volumeEdges[12][2];
