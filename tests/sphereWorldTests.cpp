// The sphere world: the layout, the first view, the camera walk and the
// circling sphere.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/sceneState.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "scenes/sphereWorld.h"
#include "scenes/viewAngles.h"
#include "tests/glHarness.h"

namespace {

const harness::Rgb white = {255, 255, 255};
const harness::Rgb darkBlue = {0, 0, 128};
const double tanHalfView = std::tan(17.5 * M_PI / 180);

class SphereWorld : public harness::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        onMenu(7);
    }
};

TEST_F(SphereWorld, FiftySpheresStandOnTheLatticeAtEyeHeight) {
    for (const ReferenceFrame& sphere : spheres) {
        for (int c : {0, 2}) {
            const float coordinate = sphere.origin[c];
            const int n = int(std::lround(coordinate * 10));
            EXPECT_GE(n, -200);
            EXPECT_LE(n, 199);
            EXPECT_EQ(float(n) * 0.1f, coordinate);
        }
        EXPECT_EQ(0.0f, sphere.origin[1]);
        EXPECT_EQ(1.0f, sphere.up[1]);
        EXPECT_EQ(-1.0f, sphere.forward[2]);
    }
    // Sphere i takes the generator's values 2i + 1 for x and 2i + 2 for z.
    std::srand(1);
    const int x0 = std::rand(), z0 = std::rand();
    EXPECT_EQ(float(x0 % 400 - 200) * 0.1f, spheres[0].origin[0]);
    EXPECT_EQ(float(z0 % 400 - 200) * 0.1f, spheres[0].origin[2]);
}

TEST_F(SphereWorld, EachFrameDrawsTheFiftySpheresAndTheCirclingOne) {
    harness::clearRecords();
    onDisplay();
    const auto& drawn = harness::sphereCalls();
    ASSERT_EQ(51u, drawn.size());
    for (size_t i = 0; i < 51; ++i) {
        EXPECT_EQ(0.10000000149011612, drawn[i].radius);
        EXPECT_EQ(13, drawn[i].slices);
        EXPECT_EQ(26, drawn[i].stacks);
    }
    // The camera is where it started: eye space is world space.
    for (size_t i = 0; i < 50; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(spheres[i].origin[c], drawn[i].centre[c]) << i;
}

TEST_F(SphereWorld, SmallSphereCirclesTheTorusTheOtherWayTwiceAsFast) {
    for (float a : {0.0f, 30.0f, 45.0f, 90.0f, 135.0f, 359.5f}) {
        worldAngle = a;
        harness::clearRecords();
        onDisplay();
        const auto& small = harness::sphereCalls().at(50);
        const double twice = 2 * a * M_PI / 180;
        EXPECT_NEAR(std::cos(twice), small.centre[0], 1e-5) << a;
        EXPECT_NEAR(0, small.centre[1], 1e-6) << a;
        EXPECT_NEAR(-2.5 + std::sin(twice), small.centre[2], 1e-5) << a;
        EXPECT_EQ(a + 0.5f, worldAngle);
    }
}

TEST_F(SphereWorld, FirstViewShowsTheGridBelowAndTheTorusAhead) {
    onDisplay();
    auto isWhite = [](harness::Rgb p) { return p.r == 255 && p.g == 255 && p.b == 255; };
    // The grid line at z = -2 lies 0.4 below the eye, 0.2 / tan 17.5 of the
    // half height below the centre: row 54.8, across the whole window.
    const int row = int(150 - 0.4 / 2 / tanHalfView * 150);
    int across = 0;
    for (int x = 0; x < 300; ++x)
        across += isWhite(harness::framePixel(x, row)) || isWhite(harness::framePixel(x, row + 1));
    EXPECT_GE(across, 295);
    // Nearer lines are below the window; only the line x = 0 runs down the middle.
    for (int y = 5; y < row - 3; ++y)
        for (int x = 0; x < 300; ++x)
            if (std::abs(x - 150) > 3) {
                EXPECT_FALSE(isWhite(harness::framePixel(x, y))) << x << ", " << y;
            }
    // The torus 2.5 ahead faces the camera: its hole (0.2 across, 38 pixels)
    // shows the background above the horizon; the tube at 0.35 is outlined.
    EXPECT_EQ(0, harness::countNear(150, 165, 8, white, 0));
    EXPECT_EQ(17 * 17, harness::countNear(150, 165, 8, darkBlue, 0));
    const int tube = int(0.35 / 2.5 / tanHalfView * 150);
    EXPECT_GT(harness::countNear(150, 150 + tube, 6, white, 0), 10);
    EXPECT_GT(harness::countNear(150 - tube, 150, 6, white, 0), 10);
}

TEST_F(SphereWorld, UpAndDownWalkLeftAndRightTurn) {
    for (int k = 0; k < 10; ++k) onSpecialKey(GLUT_KEY_UP, 0, 0);
    EXPECT_NEAR(-1.0f, camera.origin[2], 1e-5f) << "ten presses, one grid spacing";
    EXPECT_EQ(0.0f, camera.origin[0]);
    for (int k = 0; k < 10; ++k) onSpecialKey(GLUT_KEY_DOWN, 0, 0);
    EXPECT_NEAR(0.0f, camera.origin[2], 1e-5f);

    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_FLOAT_EQ(float(std::sin(0.1)), camera.forward[0])
        << "right turns clockwise seen from above";
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_NEAR(0.0f, camera.forward[0], 1e-7f);

    // 63 turns of 0.1 are a little more than a full turn, walking on the way.
    for (int k = 0; k < 63; ++k) {
        onSpecialKey(GLUT_KEY_LEFT, 0, 0);
        onSpecialKey(GLUT_KEY_UP, 0, 0);
    }
    EXPECT_NEAR(-std::sin(6.3), camera.forward[0], 1e-4);
    EXPECT_NEAR(-std::cos(6.3), camera.forward[2], 1e-4);
    EXPECT_EQ(0.0f, camera.forward[1]);
    EXPECT_EQ(0.0f, camera.origin[1]) << "the eye stays at height 0";
    EXPECT_EQ(0.0f, camera.up[0]);
    EXPECT_EQ(1.0f, camera.up[1]);
    EXPECT_EQ(0.0f, camera.up[2]);
    EXPECT_EQ(0.0f, rotationX);
    EXPECT_EQ(0.0f, rotationY);

    const ReferenceFrame before = camera;
    moveCamera(GLUT_KEY_PAGE_UP);
    moveCamera(GLUT_KEY_F1);
    EXPECT_EQ(0, std::memcmp(&before, &camera, sizeof camera));
}

TEST_F(SphereWorld, WalkingMovesTheWorldTheOtherWay) {
    for (int k = 0; k < 10; ++k) onSpecialKey(GLUT_KEY_UP, 0, 0);
    harness::clearRecords();
    onDisplay();
    const auto& drawn = harness::sphereCalls();
    for (size_t i = 0; i < 50; ++i)
        EXPECT_NEAR(spheres[i].origin[2] + 1.0f, drawn[i].centre[2], 1e-4f) << i;
}

TEST_F(SphereWorld, LeavingAndComingBackKeepsCameraAndAngle) {
    onSpecialKey(GLUT_KEY_UP, 0, 0);
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    onDisplay();
    onDisplay();
    const ReferenceFrame before = camera;
    const float angle = worldAngle;
    onMenu(1);
    onDisplay();
    onMenu(7);
    EXPECT_EQ(0, std::memcmp(&before, &camera, sizeof camera));
    EXPECT_EQ(angle, worldAngle);
    EXPECT_EQ(1.0f, angle);
}

TEST_F(SphereWorld, GridHasFortyOneLinesEachWayAcrossTheWholeGround) {
    // For x from -20 to 20: (x, -0.4, 20) to (x, -0.4, -20), then (20, -0.4, x)
    // to (-20, -0.4, x); the outer lines included, though no first view shows them.
    const std::vector<harness::GlCall> calls = harness::recordCalls(drawFloorGrid);
    ASSERT_EQ(2u + 41 * 4, calls.size());
    EXPECT_EQ(harness::GlCall::Begin, calls.front().kind);
    EXPECT_EQ(GLenum(GL_LINES), calls.front().mode);
    EXPECT_EQ(harness::GlCall::End, calls.back().kind);
    for (int x = -20; x <= 20; ++x) {
        const float expected[4][3] = {{float(x), -0.4f, 20},
                                      {float(x), -0.4f, -20},
                                      {20, -0.4f, float(x)},
                                      {-20, -0.4f, float(x)}};
        for (int k = 0; k < 4; ++k) {
            const harness::GlCall& call = calls[size_t(1 + (x + 20) * 4 + k)];
            ASSERT_EQ(harness::GlCall::Vertex, call.kind);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(expected[k][c], call.value[c]) << "x " << x << ", vertex " << k;
        }
    }
}

}  // namespace
