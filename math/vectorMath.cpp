#include "math/vectorMath.h"

#include <cmath>

const Mat44 identityMatrix = {
    1.0f, 0.0f, 0.0f, 0.0f,  //
    0.0f, 1.0f, 0.0f, 0.0f,  //
    0.0f, 0.0f, 1.0f, 0.0f,  //
    0.0f, 0.0f, 0.0f, 1.0f,  //
};

void setIdentity(Mat44 result) {
    for (int i = 0; i < 16; ++i) result[i] = identityMatrix[i];
}

void makeRotation(float angle, float x, float y, float z, Mat44 result) {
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

void transformPoint(const Vec3 point, const Mat44 matrix, Vec3 result) {
    const float* m = matrix;
    const float* p = point;
    result[0] =
        static_cast<float>(double(m[0]) * p[0] + double(m[4]) * p[1] + double(m[8]) * p[2] + m[12]);
    result[1] =
        static_cast<float>(double(m[1]) * p[0] + double(m[5]) * p[1] + double(m[9]) * p[2] + m[13]);
    result[2] = static_cast<float>(double(m[2]) * p[0] + double(m[6]) * p[1] +
                                   double(m[10]) * p[2] + m[14]);
}

void rotateVector(const Vec3 vector, const Mat44 matrix, Vec3 result) {
    const float* m = matrix;
    const float* v = vector;
    result[0] = static_cast<float>(double(m[0]) * v[0] + double(m[4]) * v[1] + double(m[8]) * v[2]);
    result[1] = static_cast<float>(double(m[1]) * v[0] + double(m[5]) * v[1] + double(m[9]) * v[2]);
    result[2] =
        static_cast<float>(double(m[2]) * v[0] + double(m[6]) * v[1] + double(m[10]) * v[2]);
}

void cross(const Vec3 a, const Vec3 b, Vec3 result) {
    result[0] = static_cast<float>(double(a[1]) * b[2] - double(b[1]) * a[2]);
    result[1] = static_cast<float>(double(b[0]) * a[2] - double(a[0]) * b[2]);
    result[2] = static_cast<float>(double(a[0]) * b[1] - double(b[0]) * a[1]);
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

void normalize(Vec3 v) {
    const float factor = 1.0f / length(v);
    scaleVector(v, factor);
}
