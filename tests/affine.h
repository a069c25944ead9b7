// A column-major 4 x 4 matrix in double precision, for composing expected
// placements independently of the viewer's own float math, and comparisons
// of what GL or the program holds against it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

struct Affine {
    double m[16];
};

inline Affine identity() {
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

inline Affine operator*(const Affine& a, const Affine& b) {
    Affine c{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) c.m[col * 4 + row] += a.m[k * 4 + row] * b.m[col * 4 + k];
    return c;
}

inline Affine translation(double x, double y, double z) {
    Affine t = identity();
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

// Counter-clockwise by degrees about an axis, seen from the axis's tip.
inline Affine rotation(double degrees, double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    x /= length;
    y /= length;
    z /= length;
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
    return {{t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0,  //
             t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0,  //
             t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0,  //
             0, 0, 0, 1}};
}

inline Affine turnX(double degrees) {
    return rotation(degrees, 1, 0, 0);
}
inline Affine turnY(double degrees) {
    return rotation(degrees, 0, 1, 0);
}
inline Affine turnZ(double degrees) {
    return rotation(degrees, 0, 0, 1);
}

inline void expectPoint(const Affine& a, const float* actual, double tolerance,
                        const std::string& what) {
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(a.m[12 + r], actual[r], tolerance) << what << ", " << r;
}

inline void expectMatrix(const Affine& a, const float* actual, double tolerance,
                         const std::string& what) {
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(a.m[k], actual[k], tolerance) << what << ", element " << k;
}
