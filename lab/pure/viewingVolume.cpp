/*
 * Works out the region a projection shows, in eye coordinates. The corners come from the inverse
 * matrix, the planes from the rows of the matrix itself, and the centre and radius from the
 * corners. insideVolume relies on those planes and that radius, so viewingVolume must have
 * returned true for the volume first.
 */
#include "lab/pure/viewingVolume.h"

#include <cmath>

// The two corners of a pair differ in one bit of their index, so the edge runs along one
// clip-space axis.
const int volumeEdges[12][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3},   // the near plane
                                {4, 5}, {6, 7}, {4, 6}, {5, 7},   // the far plane
                                {0, 4}, {1, 5}, {2, 6}, {3, 7}};  // from near to far

bool viewingVolume(const Mat44 projection, ViewingVolume& result) {
    Mat44 mInverse;
    if (!invertMatrix(projection, mInverse)) return false;
    for (int k = 0; k < 8; ++k) {
        const double clip[4] = {k & 1 ? 1.0 : -1.0, k & 2 ? 1.0 : -1.0, k & 4 ? 1.0 : -1.0, 1.0};
        double eye[4] = {0, 0, 0, 0};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) eye[r] += double(mInverse[c * 4 + r]) * clip[c];
        for (int r = 0; r < 3; ++r) result.corners[k][r] = float(eye[r] / eye[3]);
    }
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is a
    // sum or difference of the matrix's last row and another row.
    for (int bound = 0; bound < 6; ++bound) {
        // Bound 3, the top, has row 1 and sign -1, which gives w - y >= 0.
        const int row = bound / 2;
        const double sign = bound % 2 == 0 ? 1.0 : -1.0;
        for (int c = 0; c < 4; ++c)
            result.planes[bound][c] =
                double(projection[c * 4 + 3]) + sign * double(projection[c * 4 + row]);
    }
    for (int r = 0; r < 3; ++r) {
        double sum = 0;
        for (const Vec3& corner : result.corners) sum += corner[r];
        result.centre[r] = float(sum / 8);
    }
    double farthest = 0;
    for (const Vec3& corner : result.corners) {
        double squared = 0;
        for (int r = 0; r < 3; ++r) squared += double(corner[r] - result.centre[r]) * (corner[r] - result.centre[r]);
        if (squared > farthest) farthest = squared;
    }
    result.radius = float(std::sqrt(farthest));
    return true;
}

bool insideVolume(const ViewingVolume& volume, const Vec3 point, double tolerance) {
    for (const double* plane : volume.planes) {
        // The planes are stored unnormalized, so dividing by the normal's length turns the value
        // into a distance in eye units.
        const double length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        const double distance =
            (plane[0] * point[0] + plane[1] * point[1] + plane[2] * point[2] + plane[3]) / length;
        // With tolerance 0.01 and radius 50, a point up to 0.5 outside a plane still passes.
        if (distance < -tolerance * volume.radius) return false;
    }
    return true;
}
