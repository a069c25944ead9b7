/*
 * Builds, multiplies and inverts 4 x 4 matrices and applies them to points, directions and plain
 * vectors. The functions share no changing state: identityMatrix is constant, and each result goes
 * straight to the caller's array. Sums of products are formed in double and rounded to float at
 * the end, which keeps rounding error from building up inside a sum. The functions build on one
 * another: invertMatrix widens its input for invertMatrixDouble, and normalize goes through
 * length, which goes through lengthSquared.
 */
#include "math/vectorMath.h"

#include <cmath>
#include <utility>

const Mat44 identityMatrix = {
    1.0f, 0.0f, 0.0f, 0.0f,  //
    0.0f, 1.0f, 0.0f, 0.0f,  //
    0.0f, 0.0f, 1.0f, 0.0f,  //
    0.0f, 0.0f, 0.0f, 1.0f,  //
};

void setIdentity(Mat44 result) {
    for (int i = 0; i < 16; ++i) result[i] = identityMatrix[i];
}

// Scales the axis to unit length, then fills in the axis-angle formula column by column. For a
// quarter turn about (0, 0, 2) the axis becomes (0, 0, 1), s is 1 and c and t are about 0 and 1,
// so element 1 is 1 and element 4 is -1: local x goes to y, and y goes to -x.
void makeRotation(float angle, float x, float y, float z, Mat44 result) {
    // A zero axis has no direction and would make the divisions below 0 / 0.
    if (x == 0.0f && y == 0.0f && z == 0.0f) {
        setIdentity(result);
        return;
    }

    const float axisLengthSquared =
        static_cast<float>(double(x) * x + double(y) * y + double(z) * z);
    const float axisLength = static_cast<float>(std::sqrt(double(axisLengthSquared)));
    x /= axisLength;
    y /= axisLength;
    z /= axisLength;

    const float s = static_cast<float>(std::sin(double(angle)));
    const float c = static_cast<float>(std::cos(double(angle)));
    const float t = 1.0f - c;

    const float xx = x * x;
    const float yy = y * y;
    const float zz = z * z;
    const float xy = x * y;
    const float yz = y * z;
    const float zx = z * x;
    const float xs = x * s;
    const float ys = y * s;
    const float zs = z * s;

    // Each element is one product plus one term: formed in double, where the
    // product of two floats is exact, and rounded to float once.
    auto element = [](float a, float b, double term) {
        return static_cast<float>(double(a) * double(b) + term);
    };
    result[0] = element(t, xx, c);
    result[1] = element(t, xy, zs);
    result[2] = element(t, zx, -double(ys));
    result[3] = 0.0f;
    result[4] = element(t, xy, -double(zs));
    result[5] = element(t, yy, c);
    result[6] = element(t, yz, xs);
    result[7] = 0.0f;
    result[8] = element(t, zx, ys);
    result[9] = element(t, yz, -double(xs));
    result[10] = element(t, zz, c);
    result[11] = 0.0f;
    result[12] = 0.0f;
    result[13] = 0.0f;
    result[14] = 0.0f;
    result[15] = 1.0f;
}

// The element in row r, column c of a Mat44 is matrix[c * 4 + r]. Each result
// component is one sum formed in double and rounded to float once; all three
// are computed before any is stored, so the result may share storage with an
// input.

void multiplyMatrices(const Mat44 a, const Mat44 b, Mat44 result) {
    // Elements are stored while later sums still read a and b, so result must be neither of them.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += double(a[k * 4 + r]) * double(b[c * 4 + k]);
            result[c * 4 + r] = static_cast<float>(sum);
        }
}

// Row operations that turn the left half into the identity turn the right half into the inverse. m
// is copied first and result written last, so the two may share storage, and a false return leaves
// result as it was.
bool invertMatrixDouble(const double m[16], double result[16]) {
    // Gauss-Jordan elimination with partial pivoting on [m | I], row-major here.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Taking the largest remaining element as pivot keeps the factors small, and gets past a
        // zero on the diagonal that a row swap can cure.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // Only an exactly zero column counts as singular; a nearly singular matrix still returns
        // true, with large elements.
        if (a[pivot][c] == 0.0) return false;
        for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        // Copied out because the loop overwrites a[c][c] with 1 at k = c; the same holds for
        // factor below.
        const double scale = a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] /= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0.0) continue;
            const double factor = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= factor * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) result[c * 4 + r] = a[r][c + 4];
    return true;
}

// Rounds to float only after the whole elimination has succeeded, so result is untouched on
// failure.
bool invertMatrix(const Mat44 m, Mat44 result) {
    double mWide[16], mInverse[16];
    for (int e = 0; e < 16; ++e) mWide[e] = m[e];
    if (!invertMatrixDouble(mWide, mInverse)) return false;
    for (int e = 0; e < 16; ++e) result[e] = static_cast<float>(mInverse[e]);
    return true;
}

// The bottom row is not read and nothing is divided by w, so the matrix must be affine; a
// projection would give wrong points.
void transformPoint(const Vec3 point, const Mat44 matrix, Vec3 result) {
    const double px = point[0], py = point[1], pz = point[2];
    const float x =
        static_cast<float>(matrix[0] * px + matrix[4] * py + matrix[8] * pz + matrix[12]);
    const float y =
        static_cast<float>(matrix[1] * px + matrix[5] * py + matrix[9] * pz + matrix[13]);
    const float z =
        static_cast<float>(matrix[2] * px + matrix[6] * py + matrix[10] * pz + matrix[14]);
    result[0] = x;
    result[1] = y;
    result[2] = z;
}

// Leaves out elements 12 to 14, since moving an object does not change a direction. Any scale in
// the matrix does change the vector's length.
void rotateVector(const Vec3 vector, const Mat44 matrix, Vec3 result) {
    const double vx = vector[0], vy = vector[1], vz = vector[2];
    const float x = static_cast<float>(matrix[0] * vx + matrix[4] * vy + matrix[8] * vz);
    const float y = static_cast<float>(matrix[1] * vx + matrix[5] * vy + matrix[9] * vz);
    const float z = static_cast<float>(matrix[2] * vx + matrix[6] * vy + matrix[10] * vz);
    result[0] = x;
    result[1] = y;
    result[2] = z;
}

void cross(const Vec3 a, const Vec3 b, Vec3 result) {
    const double ax = a[0], ay = a[1], az = a[2];
    const double bx = b[0], by = b[1], bz = b[2];
    const float x = static_cast<float>(ay * bz - by * az);
    const float y = static_cast<float>(bx * az - ax * bz);
    const float z = static_cast<float>(ax * by - bx * ay);
    result[0] = x;
    result[1] = y;
    result[2] = z;
}

float lengthSquared(const Vec3 v) {
    return static_cast<float>(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
}

float length(const Vec3 v) {
    return static_cast<float>(std::sqrt(double(lengthSquared(v))));
}

void scaleVector(Vec3 v, float factor) {
    v[0] *= factor;
    v[1] *= factor;
    v[2] *= factor;
}

// For (3, 0, 4) the length is 5 and the factor 0.2, giving (0.6, 0, 0.8). A zero vector would make
// the factor infinite and the components NaN.
void normalize(Vec3 v) {
    const float factor = 1.0f / length(v);
    scaleVector(v, factor);
}
