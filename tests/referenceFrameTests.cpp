// The reference frame. Its viewing transform is checked against gluLookAt,
// the design's figures are checked as stated.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "math/referenceFrame.h"
#include "platform/glHeaders.h"
#include "scenes/frameCalls.h"
#include "tests/glHarness.h"

namespace {

using ReferenceFrames = harness::ViewerTest;

// What applyViewTransform multiplies into an identity modelview matrix.
std::vector<float> viewMatrixOf(const ReferenceFrame& frame) {
    // glMatrixMode is not undone by the pop, so the modelview matrix stays current afterwards. The
    // push and pop leave the caller's own matrix as it was.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    applyViewTransform(frame);
    std::vector<float> m = harness::modelviewMatrix();
    glPopMatrix();
    return m;
}

// The reference answer for viewMatrixOf. gluLookAt takes a point to look at rather than a
// direction, so the target is origin plus forward: for a reset frame, (0, 0, -1) seen from (0, 0,
// 0).
std::vector<float> lookAtMatrixOf(const ReferenceFrame& f) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(f.origin[0], f.origin[1], f.origin[2], f.origin[0] + f.forward[0],
              f.origin[1] + f.forward[1], f.origin[2] + f.forward[2], f.up[0], f.up[1], f.up[2]);
    std::vector<float> m = harness::modelviewMatrix();
    glPopMatrix();
    return m;
}

// A point through a column-major matrix read back from GL.
void applyMatrix(const std::vector<float>& m, const Vec3 p, Vec3 result) {
    // Row r of column c is m[4 * c + r], and the translation sits in m[12] to m[14]. The point
    // counts as having w = 1, and the bottom row is ignored, so this suits affine matrices only.
    // The result must not be the same array as p, because result[0] is written before p[0] is read
    // for the next row.
    for (int r = 0; r < 3; ++r)
        result[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

TEST_F(ReferenceFrames, ResetFrameHasTheStartValues) {
    ReferenceFrame frame;
    // Filling with a non-zero pattern first exposes a field that resetFrame leaves unwritten. The
    // memcmp below also fixes the layout, nine floats in the order origin, up, forward, and would
    // reject a negative zero.
    std::memset(&frame, 0x55, sizeof frame);
    resetFrame(frame);
    const float expected[9] = {0, 0, 0, 0, 1, 0, 0, 0, -1};
    EXPECT_EQ(0, std::memcmp(expected, &frame, sizeof expected));
}

TEST_F(ReferenceFrames, AdvanceMovesAlongForwardOnly) {
    ReferenceFrame frame;
    resetFrame(frame);
    advanceFrame(frame, 0.1f);
    EXPECT_EQ(0.0f, frame.origin[0]);
    EXPECT_EQ(0.0f, frame.origin[1]);
    EXPECT_EQ(-0.1f, frame.origin[2]);
    // A negative distance walks backwards without turning: from z = -0.1 the step of -0.2 along
    // forward -1 ends at +0.1.
    advanceFrame(frame, -0.2f);
    EXPECT_FLOAT_EQ(0.1f, frame.origin[2]);
    EXPECT_EQ(1.0f, frame.up[1]);
    EXPECT_EQ(-1.0f, frame.forward[2]);
}

TEST_F(ReferenceFrames, PositiveTurnSwingsForwardToTheLeft) {
    ReferenceFrame frame;
    resetFrame(frame);
    turnFrame(frame, 0.1f);
    // Angles are in radians. Turning (0, 0, -1) by a about +y gives (-sin a, 0, -cos a), here
    // about (-0.0998, 0, -0.995), and negative x is left for a viewer looking down -z.
    EXPECT_FLOAT_EQ(float(-std::sin(0.1)), frame.forward[0]);
    EXPECT_EQ(0.0f, frame.forward[1]);
    EXPECT_FLOAT_EQ(float(-std::cos(0.1)), frame.forward[2]);
    EXPECT_EQ(0.0f, frame.up[0]);
    EXPECT_EQ(1.0f, frame.up[1]);
    EXPECT_EQ(0.0f, frame.up[2]);
    EXPECT_EQ(0.0f, frame.origin[0]);

    advanceFrame(frame, 2.0f);
    EXPECT_FLOAT_EQ(float(-2 * std::sin(0.1)), frame.origin[0]);
    EXPECT_FLOAT_EQ(float(-2 * std::cos(0.1)), frame.origin[2]);
}

TEST_F(ReferenceFrames, ZeroUpDoesNotTurn) {
    ReferenceFrame frame;
    resetFrame(frame);
    // Reset leaves only this component of up non-zero, so clearing it leaves no axis to turn
    // about. Forward must then come through exactly, not as NaN from a division by zero length.
    frame.up[1] = 0.0f;
    turnFrame(frame, 1.0f);
    EXPECT_EQ(0.0f, frame.forward[0]);
    EXPECT_EQ(0.0f, frame.forward[1]);
    EXPECT_EQ(-1.0f, frame.forward[2]);
}

TEST_F(ReferenceFrames, TurnsUndoAndNeverDriftBeyondRounding) {
    std::mt19937 random(20261220);
    std::uniform_real_distribution<float> angles(-3.0f, 3.0f);
    ReferenceFrame frame;
    resetFrame(frame);
    for (int k = 0; k < 100; ++k) {
        const float a = angles(random);
        // A copy is needed because turnFrame changes forward in place. Each round compares against
        // its own start, so the tolerance covers one pair of turns and not the error gathered over
        // all rounds.
        Vec3 vBefore = {frame.forward[0], frame.forward[1], frame.forward[2]};
        turnFrame(frame, a);
        turnFrame(frame, -a);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(vBefore[c], frame.forward[c], 1e-6f);
        turnFrame(frame, a);  // wander on
    }

    resetFrame(frame);
    // 63 turns of 0.1 make 6.3 radians, just past a full turn of about 6.283. Up has to stay
    // exact, while forward may lose a little length to rounding.
    for (int k = 0; k < 63; ++k) turnFrame(frame, 0.1f);
    EXPECT_EQ(0.0f, frame.up[0]);
    EXPECT_EQ(1.0f, frame.up[1]);
    EXPECT_EQ(0.0f, frame.up[2]);
    EXPECT_NEAR(1.0f, length(frame.forward), 1e-5f);
}

TEST_F(ReferenceFrames, ResetFrameMatrixIsAHalfTurnAboutY) {
    ReferenceFrame frame;
    resetFrame(frame);
    Mat44 m;
    frameToMatrix(frame, m);
    // The columns are up x forward, up, forward and origin. With up (0, 1, 0) and forward (0, 0,
    // -1) the first is (-1, 0, 0), so x and z both flip.
    const float expected[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(expected[k], m[k]) << "element " << k;

    frame.origin[0] = 3.5f;
    frame.origin[2] = -7.25f;
    frameToMatrix(frame, m);
    const float moved[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 3.5f, 0, -7.25f, 1};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(moved[k], m[k]) << "element " << k;
}

TEST_F(ReferenceFrames, ModelTransformPutsLocalAxesOnTheFrame) {
    ReferenceFrame frame;
    resetFrame(frame);
    turnFrame(frame, 0.6f);
    advanceFrame(frame, 4.0f);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    applyModelTransform(frame);
    const std::vector<float> m = harness::modelviewMatrix();
    glPopMatrix();

    const Vec3 vLocalZ = {0, 0, 1}, vLocalY = {0, 1, 0}, vLocalX = {1, 0, 0}, vLocalO = {0, 0, 0};
    Vec3 v;
    // The local origin shows the translation alone. The axis points that follow carry it too,
    // which is why their expected values add frame.origin.
    applyMatrix(m, vLocalO, v);
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(frame.origin[c], v[c]);
    applyMatrix(m, vLocalZ, v);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(frame.origin[c] + frame.forward[c], v[c], 1e-6f);
    applyMatrix(m, vLocalY, v);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(frame.origin[c] + frame.up[c], v[c], 1e-6f);
    // local x = up x forward: with up +y and forward (-sin a, 0, -cos a), that is (-cos a, 0, sin
    // a).
    applyMatrix(m, vLocalX, v);
    EXPECT_NEAR(frame.origin[0] - std::cos(0.6), v[0], 1e-6);
    EXPECT_NEAR(frame.origin[2] + std::sin(0.6), v[2], 1e-6);
}

TEST_F(ReferenceFrames, ViewTransformOfAResetFrameChangesNothing) {
    ReferenceFrame frame;
    resetFrame(frame);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Starting from a matrix other than identity shows that the view transform multiplies the
    // current matrix instead of replacing it. The comparison has no tolerance.
    glTranslatef(1, 2, 3);
    glRotatef(30, 1, 1, 0);
    const std::vector<float> before = harness::modelviewMatrix();
    applyViewTransform(frame);
    EXPECT_EQ(before, harness::modelviewMatrix());
    glPopMatrix();
}

TEST_F(ReferenceFrames, ViewTransformAgreesWithGluLookAt) {
    std::mt19937 random(7);
    // Turns and steps accumulate, so the eye can end up to 60 units from the start. Up stays +y
    // and forward horizontal, so gluLookAt never gets an up vector parallel to the line of sight.
    std::uniform_real_distribution<float> angles(-1.0f, 1.0f), distances(-3.0f, 3.0f);
    ReferenceFrame frame;
    resetFrame(frame);
    for (int k = 0; k < 20; ++k) {
        turnFrame(frame, angles(random));
        advanceFrame(frame, distances(random));
        const std::vector<float> ours = viewMatrixOf(frame), theirs = lookAtMatrixOf(frame);
        for (int e = 0; e < 16; ++e)
            EXPECT_NEAR(theirs[e], ours[e], 2e-5f) << "step " << k << " element " << e;

        // The eye sits at origin and looks along forward.
        Vec3 v;
        applyMatrix(ours, frame.origin, v);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(0.0f, v[c], 1e-5f);
        // Eye space looks down -z, so a point one forward length ahead must land at (0, 0, -1).
        // This holds only while forward keeps unit length.
        const Vec3 vAhead = {frame.origin[0] + frame.forward[0], frame.origin[1] + frame.forward[1],
                             frame.origin[2] + frame.forward[2]};
        applyMatrix(ours, vAhead, v);
        EXPECT_NEAR(0.0f, v[0], 1e-5f);
        EXPECT_NEAR(0.0f, v[1], 1e-5f);
        EXPECT_NEAR(-1.0f, v[2], 1e-5f);
    }
}

}  // namespace
