// The wireframe torus: the vertex stream, the picture, culling, the restored
// state and the bounded spin.

#include <gtest/gtest.h>

#include <cmath>

#include "app/sceneState.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "scenes/torusScene.h"
#include "scenes/viewAngles.h"
#include "tests/glHarness.h"

namespace {

// Drives the torus scene through the shell's handlers and checks it at three levels: the recorded
// GL calls, the feedback primitives and the finished pixels. The fixture selects menu entry 6
// before a test body runs, and the geometry tests expect the spin angle to be 0 at that point.
// Since a displayed frame advances that angle, the order and number of onDisplay calls are part of
// what the later tests measure.
const harness::Rgb darkBlue = {0, 0, 128};
// 35 degrees at distance 2.5: 150 / (2.5 tan 17.5) = 190.3 pixels a unit.
const double pixelsPerUnit = 150 / (2.5 * std::tan(17.5 * M_PI / 180));

class TorusScene : public harness::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        onMenu(6);
    }
};

TEST_F(TorusScene, SendsFortyStripsOfFortyTwoVerticesStartingOnTheOuterEquator) {
    const std::vector<harness::GlCall> calls = harness::recordCalls(drawTorusScene);
    int strips = 0, inStrip = 0;
    for (const harness::GlCall& call : calls) {
        if (call.kind == harness::GlCall::Begin) {
            EXPECT_EQ(GLenum(GL_TRIANGLE_STRIP), call.mode);
            inStrip = 0;
        } else if (call.kind == harness::GlCall::Vertex) {
            // The recorded vertices already carry the transform. For example, strip 10 has theta =
            // pi/2 and must open at (0, 0.5, -2.5).
            if (inStrip == 0) {
                // At angle 0 the transform only moves the torus to z = -2.5.
                const double theta = strips * 2 * M_PI / 40;
                EXPECT_NEAR(0.5 * std::cos(theta), call.value[0], 1e-6) << "strip " << strips;
                EXPECT_NEAR(0.5 * std::sin(theta), call.value[1], 1e-6) << "strip " << strips;
                EXPECT_FLOAT_EQ(-2.5f, call.value[2]);
            }
            ++inStrip;
        } else if (call.kind == harness::GlCall::End) {
            EXPECT_EQ(42, inStrip) << "strip " << strips;
            ++strips;
        } else {
            ADD_FAILURE() << "no normals or texture coordinates";
        }
    }
    EXPECT_EQ(40, strips);
}

TEST_F(TorusScene, AtAngleZeroTheRingFacesTheViewer) {
    onDisplay();
    // The hole (inner edge 0.2 from the centre) and the outside (beyond 0.5)
    // show the dark blue; the tube at 0.35 is outlined in white.
    const double inner = 0.2 * pixelsPerUnit, outer = 0.5 * pixelsPerUnit;
    int whiteInTube = 0, tubePixels = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            const double d = std::hypot(x + 0.5 - 150, y + 0.5 - 150);
            const harness::Rgb p = harness::framePixel(x, y);
            const bool blue = p.r == darkBlue.r && p.g == darkBlue.g && p.b == darkBlue.b;
            // Two pixels on either side of both edges are left unjudged, because edge lines may
            // cover them. With edges at 38.1 and 95.2 pixels, blue is required below 36.1 and
            // beyond 97.2, and white is counted between 40.1 and 93.2.
            if (d < inner - 2 || d > outer + 2) {
                EXPECT_TRUE(blue) << x << ", " << y;
            } else if (d > inner + 2 && d < outer - 2) {
                ++tubePixels;
                whiteInTube += p.r == 255 && p.g == 255 && p.b == 255;
            }
        }
    EXPECT_GT(whiteInTube, tubePixels / 10);
}

TEST_F(TorusScene, CullingKeepsTheSideFacingTheViewer) {
    // Filled polygons in feedback: those kept lie in front of the plane of the
    // ring's centre (window depth of z = -2.5), never behind it.
    const float centreDepth = [] {
        // Window depth is not linear in distance, so the reference is measured by sending one
        // point through the same projection. Its x of 0.35 does not affect the depth.
        const auto point = harness::captureFeedback(GL_3D, [] {
            glBegin(GL_POINTS);
            glVertex3f(0.35f, 0, -2.5f);
            glEnd();
        });
        return point.at(0).vertices.at(0).z;
    }();
    const auto kept = harness::captureFeedback(GL_3D, drawTorusScene);
    glDisable(GL_CULL_FACE);
    const auto all = harness::captureFeedback(GL_3D, drawTorusScene);
    glEnable(GL_CULL_FACE);
    // A strip of 42 vertices makes 40 triangles, so 40 strips give 1600. An exact match also shows
    // that clipping drops none.
    EXPECT_EQ(1600u, all.size());
    EXPECT_LT(kept.size(), all.size());
    EXPECT_GT(kept.size(), 600u);
    for (const auto& p : kept) {
        float z = 0;
        // Averages the vertex depths, so a triangle may straddle the centre plane as long as its
        // mean is not behind it.
        for (const auto& v : p.vertices) z += v.z / p.vertices.size();
        EXPECT_LE(z, centreDepth + 1e-6f);
    }
}

TEST_F(TorusScene, FrameRestoresPolygonModeAndClearColourButLeavesWhite) {
    onDisplay();
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(GL_FILL, mode[0]);
    EXPECT_EQ(GL_FILL, mode[1]);
    GLfloat clear[4], colour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // Blue is 0 here although the frame was cleared to 128, so the scene's clear colour must be
    // put back after use.
    EXPECT_EQ(0.0f, clear[2]);
    EXPECT_EQ(1.0f, clear[3]);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(1.0f, colour[0]);
    EXPECT_EQ(1.0f, colour[1]);
    EXPECT_EQ(1.0f, colour[2]);
    EXPECT_TRUE(harness::framePixel(5, 5).b == 128) << "cleared to dark blue";
}

TEST_F(TorusScene, SpinsOneAndAHalfDegreesAFrameAndReaches360Exactly) {
    for (int frame = 1; frame <= 240; ++frame) onDisplay();
    // 1.5 and its multiples up to 360 are exact in a float, so 240 additions leave no rounding
    // error and strict equality holds. The angle wraps on the step after 360, not on reaching it.
    EXPECT_EQ(360.0f, torusAngle);
    onDisplay();
    EXPECT_EQ(1.5f, torusAngle) << "past 360 the angle comes round again";
}

TEST_F(TorusScene, ArrowKeysOnlyAddAFrame) {
    onDisplay();
    const float angle = torusAngle;
    // Drops the earlier records so that the count below covers the key press alone.
    harness::clearRecords();
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(-5.0f, rotationY);
    EXPECT_EQ(1, harness::redisplayCount());
    onDisplay();
    // The key press itself must not step the spin: one display after it adds a single 1.5.
    EXPECT_EQ(angle + 1.5f, torusAngle);
}

}  // namespace
