// What every scene's resize routine does, as one table: the viewport, where
// the projection puts the near and far planes, the top of the field of view
// or the orthographic half-extent, the mirrored atom volume, the zero-height
// guard, and no bound gone infinite at any window size.

#include <gtest/gtest.h>

#include <cmath>

#include "app/sceneTable.h"
#include "platform/glHeaders.h"
#include "tests/glHarness.h"

namespace {

using Projections = harness::ViewerTest;

struct Projection {
    int scene;
    bool orthographic;
    double size;  // half the shorter side (orthographic) or the vertical field of view in degrees
    double nearPlane, farPlane;  // distances in front of the eye; negative: behind it
    bool mirrored;               // +Y points down the screen
};

const Projection projections[] = {
    {1, true, 100, -200, 200, true}, {2, true, 120, -240, 240, false},
    {3, false, 60, 0.5, 400, false}, {4, false, 45, 1, 500, false},
    {5, false, 45, 1, 425, false},   {6, false, 35, 1, 50, false},
    {7, false, 35, 1, 50, false},
};

// An eye-space point through the projection matrix, divided by w.
struct Ndc {
    double x, y, z;
};
Ndc project(const std::vector<float>& p, double x, double y, double z) {
    double clip[4];
    for (int r = 0; r < 4; ++r) clip[r] = p[r] * x + p[4 + r] * y + p[8 + r] * z + p[12 + r];
    return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
}

TEST_F(Projections, EveryResizeRoutineInstallsItsVolumeAtEveryWindowSize) {
    const struct {
        int width, height;
    } sizes[] = {{300, 300}, {600, 300}, {300, 600}, {1, 1},    {300, 0},
                 {0, 300},   {0, 0},     {1, 0},     {4000, 3}, {2, 4000}};
    for (const Projection& c : projections) {
        for (const auto& size : sizes) {
            const std::string where = "scene " + std::to_string(c.scene) + " at " +
                                      std::to_string(size.width) + " x " +
                                      std::to_string(size.height);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glTranslatef(1, 2, 3);  // something for the routine to replace
            glMatrixMode(GL_TEXTURE);
            sceneNumbered(c.scene).resize(size.width, size.height);

            GLint viewport[4], mode;
            glGetIntegerv(GL_VIEWPORT, viewport);
            EXPECT_EQ(0, viewport[0]) << where;
            EXPECT_EQ(0, viewport[1]) << where;
            EXPECT_EQ(size.width, viewport[2]) << where;
            EXPECT_EQ(size.height == 0 ? 1 : size.height, viewport[3]) << where;
            glGetIntegerv(GL_MATRIX_MODE, &mode);
            EXPECT_EQ(GL_MODELVIEW, mode) << where;
            EXPECT_EQ(std::vector<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
                      harness::modelviewMatrix())
                << where;
            const std::vector<float> p = harness::projectionMatrix();
            for (float e : p) EXPECT_TRUE(std::isfinite(e)) << where;
            EXPECT_TRUE(harness::glErrors().empty()) << where;
            if (size.width == 0) continue;  // no area: nothing to see, any finite volume serves

            // Height 0 counts as 1.
            const double aspect = double(size.width) / (size.height == 0 ? 1 : size.height);
            const double tolerance = 1e-5;
            // The near and far planes map to depth -1 and +1.
            EXPECT_NEAR(-1, project(p, 0, 0, -c.nearPlane).z, tolerance) << where;
            EXPECT_NEAR(1, project(p, 0, 0, -c.farPlane).z, tolerance) << where;
            double top, right, at;  // the window's top and right edge in eye space, at depth -at
            if (c.orthographic) {
                // The shorter side spans -size to size.
                top = aspect > 1 ? c.size : c.size / aspect;
                right = aspect > 1 ? c.size * aspect : c.size;
                at = 0;
            } else {
                at = 10;
                top = at * std::tan(c.size / 2 * M_PI / 180);
                right = top * aspect;
            }
            const Ndc vTop = project(p, 0, top, -at), vRight = project(p, right, 0, -at);
            EXPECT_NEAR(c.mirrored ? -1 : 1, vTop.y, tolerance) << where;
            EXPECT_NEAR(0, vTop.x, tolerance) << where;
            EXPECT_NEAR(1, vRight.x, tolerance) << where;
            EXPECT_NEAR(0, vRight.y, tolerance) << where;
        }
    }
}

}  // namespace
