// Three-component vectors and 4 x 4 matrices for the scenes that transform
// geometry themselves.
//
// Conventions:
//   - Mat44 is column-major, the layout glMultMatrixf takes: the element in
//     row r, column c is m[c * 4 + r]; elements 12, 13, 14 hold the translation.
//   - Vectors are column vectors, transformed as M * v.
//   - Angles are in radians.
//   - Values are stored as floats; sin, cos and sqrt run in double precision
//     and are rounded to float once.
//   - The result argument comes last; callers give it storage of its own.
//     transformPoint, rotateVector and cross read all their inputs before they
//     store anything, so even cross(a, b, a) is correct.
//
// This header holds no OpenGL.
#pragma once

typedef float Vec3[3];
typedef float Mat44[16];

constexpr double twoPi = 6.283185307179586;  // a whole turn, radians
constexpr double radiansPerDegree = 0.017453292519943295;  // pi / 180
constexpr double degreesPerRadian = 57.29577951308232;     // 180 / pi

extern const Mat44 identityMatrix;

void setIdentity(Mat44 result);

// Rotation by angle about the axis (x, y, z) through the origin, counter-
// clockwise seen from the tip of the axis: the matrix glRotatef builds. The
// axis may have any length; an axis that is exactly zero gives the identity.
void makeRotation(float angle, float x, float y, float z, Mat44 result);

// result = a * b: b applied first, as glMultMatrixf(b) after a.
void multiplyMatrices(const Mat44 a, const Mat44 b, Mat44 result);

// The inverse of any invertible matrix, a projection included, in double
// precision rounded once; false, and result untouched, when it has none.
bool invertMatrix(const Mat44 m, Mat44 result);
// The same in double throughout, column-major, for a result read in double.
bool invertMatrixDouble(const double m[16], double result[16]);

// The whole affine matrix, translation included, applied to a point.
void transformPoint(const Vec3 point, const Mat44 matrix, Vec3 result);

// Only the upper-left 3 x 3 part applied, for directions.
void rotateVector(const Vec3 vector, const Mat44 matrix, Vec3 result);

// result = a x b, right-handed.
void cross(const Vec3 a, const Vec3 b, Vec3 result);

float lengthSquared(const Vec3 v);
float length(const Vec3 v);
void scaleVector(Vec3 v, float factor);

// Scales v to unit length. v must not be the zero vector.
void normalize(Vec3 v);
