// Vectors and matrices. The rotation is checked against the matrix glRotatef
// leaves on the modelview stack; the other figures are the design's own.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "math/vectorMath.h"
#include "platform/glHeaders.h"
#include "tests/glHarness.h"

namespace {

using MakeRotation = harness::ViewerTest;

constexpr float quarterTurn = 1.5707963705062866f;  // the float nearest pi / 2

// The matrix glRotatef builds for the same rotation, angle in degrees.
void glRotation(float degrees, float x, float y, float z, Mat44 result) {
    // Works on a pushed matrix, so the caller's modelview survives, and reads the result before
    // the pop discards it. The matrix mode is left at GL_MODELVIEW.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotatef(degrees, x, y, z);
    glGetFloatv(GL_MODELVIEW_MATRIX, result);
    glPopMatrix();
}

// Distance in units in the last place, for floats of one sign.
int ulpDistance(float a, float b) {
    // Equality comes first because 0 and -0 compare equal though their bits differ.
    if (a == b) return 0;
    // Bit patterns of opposite signs lie far apart, so such a pair counts as equal within 1e-7 and
    // otherwise gets 2^30, beyond any tolerance used here.
    if ((a < 0) != (b < 0)) return std::abs(a - b) < 1e-7f ? 0 : 1 << 30;
    // Neighbouring floats of one sign have consecutive bit patterns: 1.0f is 0x3f800000 and the
    // next float up is 0x3f800001, a distance of 1.
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    return std::abs(ia - ib);
}

struct RotationCase {
    float degrees, x, y, z;
};

TEST_F(MakeRotation, AgreesWithGlRotateForAxesOfAnyLengthAndSign) {
    // Several axes are not of unit length, such as (3, 4, 12) with length 13. glRotatef normalises
    // its axis, so makeRotation must do so too to agree.
    const RotationCase cases[] = {
        {90, 0, 0, 1},     {90, 0, 1, 0},     {30, 1, 0, 0},       {-45, 0, 1, 0},
        {120, 0, 0, 1},    {-120, 0, 0, 1},   {37.5f, 1, 1, 1},    {200, 0, -3, 0},
        {10, 2, -1, 0.5f}, {359, -1, -1, -1}, {1.5f, 0, 0.25f, 0}, {75, 3, 4, 12},
    };
    for (const RotationCase& c : cases) {
        Mat44 mOurs, mGl;
        // makeRotation takes radians, so the angle is multiplied by pi / 180, while glRotatef gets
        // the degrees unchanged.
        makeRotation(c.degrees * 0.017453292519943295f, c.x, c.y, c.z, mOurs);
        glRotation(c.degrees, c.x, c.y, c.z, mGl);
        for (int k = 0; k < 16; ++k) {
            // Near zero a few ulps of a small value mean nothing: compare absolutely.
            const bool close =
                std::abs(mOurs[k] - mGl[k]) <= 3e-7f || ulpDistance(mOurs[k], mGl[k]) <= 4;
            EXPECT_TRUE(close) << "angle " << c.degrees << " axis (" << c.x << ", " << c.y << ", "
                               << c.z << ") element " << k << ": " << mOurs[k] << " vs " << mGl[k];
        }
    }
}

TEST_F(MakeRotation, AxisLengthDoesNotMatterBitForBit) {
    Mat44 mUnit, mLong;
    makeRotation(0.7f, 0, 1, 0, mUnit);
    makeRotation(0.7f, 0, 2, 0, mLong);
    // Dividing by a length of 1 or 2 is exact in binary, so the bytes can be compared. Unlike ==,
    // memcmp also tells 0 from -0.
    EXPECT_EQ(0, std::memcmp(mUnit, mLong, sizeof(Mat44)));
}

// A zero axis has no direction and no length to divide by; the result must be the identity for all
// eight sign combinations, not NaNs.
TEST_F(MakeRotation, ZeroAxisInAnySignIsTheIdentity) {
    const float zeros[] = {0.0f, -0.0f};
    for (float x : zeros)
        for (float y : zeros)
            for (float z : zeros) {
                Mat44 m;
                std::memset(m, 0x7f, sizeof m);  // garbage that must be overwritten
                makeRotation(1.0f, x, y, z, m);
                for (int k = 0; k < 16; ++k) EXPECT_EQ(identityMatrix[k], m[k]) << "element " << k;
            }
}

TEST_F(MakeRotation, QuarterTurnsMoveTheAxesWhereTheRightHandRuleSays) {
    Mat44 m;
    Vec3 v;
    const Vec3 vX = {1, 0, 0};
    makeRotation(quarterTurn, 0, 0, 1, m);
    transformPoint(vX, m, v);
    // The float lies slightly above pi / 2, so its cosine is a tiny negative number. The tolerance
    // of 1e-13 is tight enough to reject a plain 0.
    EXPECT_NEAR(-4.371139e-8f, v[0], 1e-13f);  // cos of the float nearest pi / 2
    EXPECT_FLOAT_EQ(1.0f, v[1]);
    EXPECT_EQ(0.0f, v[2]);

    const Vec3 vZ = {0, 0, 1};
    makeRotation(quarterTurn, 0, 1, 0, m);
    transformPoint(vZ, m, v);
    EXPECT_FLOAT_EQ(1.0f, v[0]);
    EXPECT_EQ(0.0f, v[1]);
    EXPECT_NEAR(0.0f, v[2], 1e-7f);
}

TEST_F(MakeRotation, HasNoTranslationAndAnAffineBottomRow) {
    const RotationCase cases[] = {{33, 1, 2, 3}, {-170, 0, 0, -1}, {0, 5, 0, 0}};
    for (const RotationCase& c : cases) {
        Mat44 m;
        // Filling the matrix first exposes any element that makeRotation fails to write.
        std::memset(m, 0x7f, sizeof m);
        makeRotation(c.degrees, c.x, c.y, c.z, m);
        // Matrices are stored by columns as in GL: 3, 7 and 11 belong to the bottom row, and 12 to
        // 14 hold the translation.
        for (int k : {3, 7, 11, 12, 13, 14}) EXPECT_EQ(0.0f, m[k]) << "element " << k;
        EXPECT_EQ(1.0f, m[15]);
    }
}

TEST(TransformPoint, AppliesTranslationWhileRotateVectorIgnoresIt) {
    Mat44 m;
    makeRotation(quarterTurn, 0, 0, 1, m);
    m[12] = 4;
    m[13] = -5;
    m[14] = 6;
    m[3] = m[7] = m[11] = 9;  // never read: no fourth coordinate
    m[15] = 3;

    const Vec3 vOrigin = {0, 0, 0};
    Vec3 v;
    // The origin shows the translation alone. If the bottom row were used, w would be 3, and
    // dividing by it would give 4/3 for x instead of 4.
    transformPoint(vOrigin, m, v);
    EXPECT_EQ(4.0f, v[0]);
    EXPECT_EQ(-5.0f, v[1]);
    EXPECT_EQ(6.0f, v[2]);

    const Vec3 vX = {2, 0, 0};
    // The quarter turn about z takes (2, 0, 0) to (0, 2, 0); adding (4, -5, 6) gives (4, -3, 6).
    transformPoint(vX, m, v);
    EXPECT_NEAR(4.0f, v[0], 1e-6f);
    EXPECT_FLOAT_EQ(-3.0f, v[1]);
    EXPECT_EQ(6.0f, v[2]);

    rotateVector(vX, m, v);
    EXPECT_NEAR(0.0f, v[0], 1e-6f);
    EXPECT_FLOAT_EQ(2.0f, v[1]);
    EXPECT_EQ(0.0f, v[2]);
}

TEST(Cross, IsRightHandedWithTheFirstArgumentOnTheLeft) {
    const Vec3 vX = {1, 0, 0}, vY = {0, 1, 0};
    Vec3 v;
    cross(vX, vY, v);
    EXPECT_EQ(0.0f, v[0]);
    EXPECT_EQ(0.0f, v[1]);
    EXPECT_EQ(1.0f, v[2]);
    // Swapping the arguments negates the product, which pins down their order.
    cross(vY, vX, v);
    EXPECT_EQ(0.0f, v[0]);
    EXPECT_EQ(0.0f, v[1]);
    EXPECT_EQ(-1.0f, v[2]);

    const Vec3 a = {2, 3, 4}, b = {5, 6, 7};  // (3*7 - 6*4, 5*4 - 2*7, 2*6 - 5*3)
    cross(a, b, v);
    EXPECT_EQ(-3.0f, v[0]);
    EXPECT_EQ(6.0f, v[1]);
    EXPECT_EQ(-3.0f, v[2]);
}

TEST(Aliasing, AResultMayShareStorageWithAnInput) {
    // The same results as into separate storage, bit for bit.
    Mat44 m;
    // The slanted axis leaves no zero in the rotation part, so each output component depends on
    // all three inputs and an input overwritten too early changes the result.
    makeRotation(0.7f, 0.3f, 1.0f, -0.2f, m);
    m[12] = 1.5f;
    m[13] = -2.0f;
    m[14] = 0.25f;
    const Vec3 a = {2, 3, 4}, b = {5, 6, 7};
    Vec3 vSeparate, vShared;

    transformPoint(a, m, vSeparate);
    std::memcpy(vShared, a, sizeof(Vec3));
    transformPoint(vShared, m, vShared);
    EXPECT_EQ(0, std::memcmp(vSeparate, vShared, sizeof(Vec3))) << "transformPoint";

    rotateVector(a, m, vSeparate);
    std::memcpy(vShared, a, sizeof(Vec3));
    rotateVector(vShared, m, vShared);
    EXPECT_EQ(0, std::memcmp(vSeparate, vShared, sizeof(Vec3))) << "rotateVector";

    cross(a, b, vSeparate);  // (-3, 6, -3)
    std::memcpy(vShared, a, sizeof(Vec3));
    // All inputs must be read before the first component is stored. Were x written as -3 at once,
    // y would come out as 4*5 - (-3)*7 = 41 instead of 6.
    cross(vShared, b, vShared);
    EXPECT_EQ(0, std::memcmp(vSeparate, vShared, sizeof(Vec3))) << "cross(a, b, a)";
    // The previous call left its product in vShared, so the input is loaded again.
    std::memcpy(vShared, b, sizeof(Vec3));
    cross(a, vShared, vShared);
    EXPECT_EQ(0, std::memcmp(vSeparate, vShared, sizeof(Vec3))) << "cross(a, b, b)";
    // Two equally wrong results would still match each other, so the shared one is also checked
    // against the known product.
    EXPECT_EQ(-3.0f, vShared[0]);
    EXPECT_EQ(6.0f, vShared[1]);
    EXPECT_EQ(-3.0f, vShared[2]);
}

TEST(Length, MeasuresScalesAndNormalises) {
    Vec3 v = {3, 4, 0};
    EXPECT_EQ(25.0f, lengthSquared(v));
    EXPECT_EQ(5.0f, length(v));
    // Works in place: (3, 4, 0) is divided by 5. As 0.6 and 0.8 have no exact float, those two
    // checks allow a few ulps.
    normalize(v);
    EXPECT_FLOAT_EQ(0.6f, v[0]);
    EXPECT_FLOAT_EQ(0.8f, v[1]);
    EXPECT_EQ(0.0f, v[2]);

    Vec3 w = {1, -2, 0.5f};
    // Also in place. Doubling and changing sign are exact in floating point, so the results are
    // compared exactly.
    scaleVector(w, -2);
    EXPECT_EQ(-2.0f, w[0]);
    EXPECT_EQ(4.0f, w[1]);
    EXPECT_EQ(-1.0f, w[2]);
}

}  // namespace
