// The atom scenes: pictures, projections, the ring and the electron angle.

#include <gtest/gtest.h>

#include <cmath>

#include "app/sceneState.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "scenes/atomScenes.h"
#include "scenes/drawing.h"
#include "scenes/viewAngles.h"
#include "tests/glHarness.h"

namespace {

const harness::Rgb red = {255, 0, 0};
const harness::Rgb yellow = {255, 255, 0};

using AtomScenes = harness::ViewerTest;

TEST_F(AtomScenes, FirstFramesShowNucleusAndElectronThreeWhereTheProjectionsPutThem) {
    // Electron 3 starts at (30, 51.96, 0) from the nucleus: below and right in
    // the mirrored orthographic view, above and right in perspective.
    const struct { int scene, electronX, electronY; } cases[] = {{1, 195, 72}, {4, 193, 225}};
    for (const auto& c : cases) {
        onMenu(c.scene);
        onDisplay();
        // Electron 2 starts at (0, 0, 70), right in front of the nucleus: the
        // nucleus shows as a red rim around it, centred in the window.
        EXPECT_EQ(0, harness::countNear(150, 150, 3, red, 0)) << "scene " << c.scene;
        const int rim = harness::countNear(150, 150, 16, red, 0);
        EXPECT_GE(rim, 150) << "scene " << c.scene;
        for (int dx : {-1, 1})
            for (int dy : {-1, 1})
                EXPECT_GE(harness::countNear(150 + 8 * dx, 150 + 8 * dy, 8, red, 0), rim / 5)
                    << "the rim is centred, scene " << c.scene;
        EXPECT_GE(harness::countNear(c.electronX, c.electronY, 2, yellow, 0), 20)
            << "scene " << c.scene;
        // Mirrored the other way only a ring's line crosses.
        EXPECT_LE(harness::countNear(c.electronX, 300 - c.electronY, 2, yellow, 0), 8)
            << "scene " << c.scene;
    }
}

TEST_F(AtomScenes, TenthFrameHasElectronThreeInFrontOfTheNucleus) {
    // At angle 90 electron 3 sits at (0, 0, 60), between the eye and the
    // nucleus, and electron 2 at (-35, 60.62, 0): left, and down the mirrored screen.
    for (int k = 0; k < 9; ++k) renderAtom();
    ASSERT_EQ(90.0f, atomAngle);
    renderAtom();
    EXPECT_EQ(0, harness::countNear(150, 150, 3, red, 0)) << "electron 3 covers the centre";
    EXPECT_EQ(9, harness::countNear(150, 155, 1, yellow, 0));
    EXPECT_EQ(9, harness::countNear(150, 145, 1, yellow, 0));
    EXPECT_GE(harness::countNear(98, 59, 2, yellow, 0), 20);
}

TEST_F(AtomScenes, RingIsALoopOfSixtyThreeVerticesStartingOnZ) {
    const std::vector<harness::GlCall> calls = harness::recordCalls([] { drawOrbit(90); });
    ASSERT_EQ(65u, calls.size());
    EXPECT_EQ(harness::GlCall::Begin, calls.front().kind);
    EXPECT_EQ(GLenum(GL_LINE_LOOP), calls.front().mode);
    EXPECT_EQ(harness::GlCall::End, calls.back().kind);
    EXPECT_EQ(0.0f, calls[1].value[0]);
    EXPECT_EQ(0.0f, calls[1].value[1]);
    EXPECT_EQ(90.0f, calls[1].value[2]);
    // The last vertex at t = 6.1999965; the loop's closing segment spans
    // 2 pi - 6.2, about 0.083 radian, against 0.1 for the others.
    const float* last = calls[63].value;
    EXPECT_NEAR(90 * std::sin(6.1999965), last[0], 1e-4);
    EXPECT_NEAR(90 * std::cos(6.1999965), last[2], 1e-4);
    const float gap = float(std::atan2(-last[0], last[2]));
    EXPECT_NEAR(0.0832, gap, 1e-3);
    // Every vertex on the circle, 0.1 radian after the one before, in the XZ plane.
    for (size_t k = 1; k <= 63; ++k) {
        ASSERT_EQ(harness::GlCall::Vertex, calls[k].kind);
        const float* v = calls[k].value;
        EXPECT_NEAR(90, std::hypot(v[0], v[2]), 1e-4) << "vertex " << k;
        EXPECT_EQ(0.0f, v[1]) << "vertex " << k;
        EXPECT_NEAR(0.1 * double(k - 1), std::atan2(v[0], v[2]) + (k > 32 ? 2 * M_PI : 0), 1e-5)
            << "vertex " << k;
    }
}

TEST_F(AtomScenes, EveryFrameDrawsThreeRingsOfSixtyThreeVertices) {
    // Fed back as line segments: a loop of n vertices gives n segments.
    for (int scene : {1, 4}) {
        onMenu(scene);
        const auto primitives = harness::captureFeedback(GL_3D, onDisplay);
        int lines = 0;
        for (const auto& p : primitives) lines += p.token == GL_LINE_TOKEN;
        EXPECT_EQ(3 * 63, lines) << "scene " << scene;
    }
}

TEST_F(AtomScenes, ElectronAngleTakesThirtySevenFramesPerTurnAndEachSceneKeepsItsOwn) {
    for (int frame = 1; frame <= 36; ++frame) {
        renderAtom();
        EXPECT_EQ(10.0f * frame, atomAngle);
    }
    renderAtom();
    EXPECT_EQ(0.0f, atomAngle) << "360 is kept for one frame, then 0, not 10";
    renderAtom();
    EXPECT_EQ(10.0f, atomAngle);
    EXPECT_EQ(0.0f, perspectiveAtomAngle);
    renderPerspectiveAtom();
    EXPECT_EQ(10.0f, perspectiveAtomAngle);
    EXPECT_EQ(10.0f, atomAngle);
}

TEST_F(AtomScenes, ViewAnglesTurnTheModel) {
    // Turned 90 degrees about X, the ring of electron 1 faces the viewer as a
    // circle of radius 90: 135 pixels from the centre in scene 1.
    rotationX = 90;
    onDisplay();
    EXPECT_GE(harness::countNear(150, 150 + 135, 2, yellow, 0), 1);
    EXPECT_GE(harness::countNear(150 - 135, 150, 2, yellow, 0), 1);
}

}  // namespace
