// What the README's class exercises say a picture shows, measured: the far
// plane of scene 3 brought in cuts the bar's far end out of the scene pane
// (the pane differs) and the outside view hatches it; scene 5's moon at
// frame 21 lies beyond the far plane, yet the scene pane is the same with a
// far plane that keeps it, since the sun hides it there: hidden, not clipped.

#include <gtest/gtest.h>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/chainEdits.h"
#include "lab/lab.h"
#include "lab/labEditing.h"
#include "lab/labInput.h"
#include "lab/matrixNotes.h"
#include "lab/outsidePane.h"
#include "lab/pointPath.h"
#include "platform/glHeaders.h"
#include "tests/labHarness.h"

namespace {

using Exercise = harness::LabAtDesignSize;

// The scene pane's frame shown, drawn again with the projection's far plane at far.
unsigned long long frameWithFar(double far, int argument) {
    EXPECT_EQ(EditRefusal::none, setProjectionArgument(currentScene, argument, far)) << far;
    reissueProjection();
    onLabDisplay();
    return harness::frameHash();
}

// How many pixels of the outside pane carry the hatching's red.
int hatchedRed() {
    glutSetWindow(labPanes().outside);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    onOutsideDisplay();
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const harness::Rgb p = harness::framePixel(x, y);
            count += p.r == clippedRed[0] && p.g == clippedRed[1] && p.b == clippedRed[2];
        }
    glutSetWindow(labPanes().scene);
    return count;
}

// Exercise 8: scene 3 at rest; the far plane brought in from 400 to 350 cuts
// off the bar's far end: the scene pane changes and the outside view
// hatches it. At 400 nothing of the bar is clipped: 400 and 5000 draw the same.
TEST_F(Exercise, EightTheFarPlaneBroughtInCutsTheBarsFarEnd) {
    onLabMenu(3);
    labKey(' ', false);
    onLabDisplay();
    const unsigned long long lesson = harness::frameHash();
    EXPECT_EQ(0, hatchedRed()) << "at rest nothing lies beyond the far plane";
    EXPECT_EQ(lesson, frameWithFar(5000, 3)) << "a far plane that keeps everything";
    EXPECT_NE(lesson, frameWithFar(350, 3)) << "the far end cut out of the scene pane";
    EXPECT_GT(hatchedRed(), 0) << "and hatched in the outside view";
}

// Exercise 9: scene 5 at frame 21, the moon's centre beyond the far plane
// (its path says z <= w fails), yet the scene pane is the same with the far
// plane at 1000: where its centre falls the sun is drawn, nearer.
TEST_F(Exercise, NineTheMoonBeyondTheFarPlaneIsHiddenNotClipped) {
    onLabMenu(5);
    labKey(' ', false);
    for (int k = 0; k <= 21; ++k) labKey('n', false), onLabDisplay();
    ASSERT_EQ(21, frameNotes.frame);
    const ObjectNote* moon = harness::noteNamed("Луна");
    const ObjectNote* sun = harness::noteNamed("Солнце");
    ASSERT_NE(nullptr, moon);
    ASSERT_NE(nullptr, sun);
    PointPath moonPath, sunPath;
    followOrigin(*moon, frameNotes.projection, frameNotes.viewport, moonPath);
    followOrigin(*sun, frameNotes.projection, frameNotes.viewport, sunPath);
    EXPECT_LT(moonPath.margin[int(ClipPlane::far)], 0) << "the moon's centre beyond the far plane";
    // The sun in front of it: nearer in depth, its disc over the moon's pixel.
    EXPECT_LT(sunPath.window[2], moonPath.window[2]);
    const harness::Rgb drawn = harness::framePixel(moonPath.pixel[0], moonPath.pixel[1]);
    EXPECT_GT(drawn.r, 150) << "the sun's yellow where the moon's centre falls";
    EXPECT_GT(drawn.g, 150);
    EXPECT_LT(drawn.b, 100);
    const unsigned long long lesson = harness::frameHash();
    EXPECT_GT(hatchedRed(), 0) << "its far side hatched in the outside view";
    EXPECT_EQ(lesson, frameWithFar(1000, 3)) << "nothing of it clipped that the pane shows";
    EXPECT_EQ(0, hatchedRed()) << "with far 1000 nothing lies beyond";
}

}  // namespace
