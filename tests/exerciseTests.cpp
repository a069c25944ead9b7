// What the README's class exercises say a picture shows, measured: the far
// plane of scene 3 brought in cuts the bar's far end out of the scene pane
// (the pane differs) and the outside view hatches it; scene 5's moon at
// frame 21 lies beyond the far plane, yet the scene pane is the same with a
// far plane that keeps it, since the sun hides it there: hidden, not clipped;
// a click on the Earth follows a point of its surface to the pixel clicked;
// the page counts the Moon hidden at frame 20 and cut off where hidden at
// 21; and the electron's chain played in both orders parts after the swap.

#include <gtest/gtest.h>

#include <cmath>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/chainMatrices.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/pointPath.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labEditing.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/outsidePane.h"
#include "lab/stateful/sceneCoverage.h"
#include "platform/glHeaders.h"
#include "scenes/viewAngles.h"
#include "tests/affine.h"
#include "tests/labHarness.h"

namespace {

using Exercise = harness::LabAtDesignSize;

// The scene pane's frame shown, drawn again with the projection's far plane at far.
unsigned long long frameWithFar(double far, int argument) {
    EXPECT_EQ(EditRefusal::none, setProjectionArgument(lab.edits, currentScene, argument, far)) << far;
    reissueProjection();
    onLabDisplay();
    return harness::frameHash();
}

// How many pixels of the outside pane carry the hatching's red.
int hatchedRed() {
    return harness::outsidePixelsOf(clippedRed);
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
    ASSERT_EQ(21, lab.notes.shown.frame);
    const ObjectNote* moon = harness::noteNamed("Луна");
    const ObjectNote* sun = harness::noteNamed("Солнце");
    ASSERT_NE(nullptr, moon);
    ASSERT_NE(nullptr, sun);
    PointPath moonPath, sunPath;
    followOrigin(*moon, lab.notes.shown.projection, lab.notes.shown.viewport, moonPath);
    followOrigin(*sun, lab.notes.shown.projection, lab.notes.shown.viewport, sunPath);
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

// Scene 5 paused at frame k.
void pausedSolarFrame(int k) {
    onLabMenu(5);
    labKey(' ', false);
    for (int n = 0; n <= k; ++n) labKey('n', false), onLabDisplay();
    ASSERT_EQ(k, lab.notes.shown.frame);
}

// Exercise 14: at frame 21 a click at (125, 149) from the pane's top left
// picks the Earth, at a point of its surface (radius 15; its polygons lie
// within 1.5 % inside the sphere); the far test holds by the least, and the
// point's pixel is the one clicked: row 300 - 1 - 149 = 150 from the bottom.
TEST_F(Exercise, FourteenAPointOfTheEarthClickedFollowedToItsPixel) {
    pausedSolarFrame(21);
    sceneClick(125, 149);
    const ObjectNote* earth = harness::noteNamed("Земля");
    ASSERT_NE(nullptr, earth);
    ASSERT_EQ(int(earth - lab.notes.shown.objects), lab.selection.object);
    const double* point = harness::pickedPoint();
    ASSERT_NE(nullptr, point);
    const double fromCentre = std::sqrt(point[0] * point[0] + point[1] * point[1] + point[2] * point[2]);
    EXPECT_LE(fromCentre, 15.0 + 1e-3);
    EXPECT_GE(fromCentre, 15.0 * 0.985);
    PointPath path;
    followPoint(*earth, point, lab.notes.shown.projection, lab.notes.shown.viewport, path);
    EXPECT_EQ(125, path.pixel[0]);
    EXPECT_EQ(150, path.pixel[1]);
    EXPECT_TRUE(path.inside);
    for (ClipPlane plane : {ClipPlane::left, ClipPlane::right, ClipPlane::bottom, ClipPlane::top,
                            ClipPlane::near})
        EXPECT_LT(path.margin[int(ClipPlane::far)], path.margin[int(plane)]) << int(plane);
    // The margin is in clip coordinates: the far plane must come in to the
    // point's depth, where the ray through the pixel's centre meets the Earth
    // (radius 15, at (105 cos 105°, 0, -300 - 105 sin 105°)), 386.47 from the
    // eye, some 38.5 in, not by the margin (the drawn sphere's polygons lie
    // within it, a tenth farther there). Half a unit nearer the test fails,
    // half a unit farther it holds.
    const double t = std::tan(22.5 * M_PI / 180);
    const double ray[3] = {(125.5 / 150 - 1) * t, (150.5 / 150 - 1) * t, -1};
    const double centre[3] = {105 * std::cos(105 * M_PI / 180), 0, -300 - 105 * std::sin(105 * M_PI / 180)};
    double a = 0, b = 0, c = -225;
    for (int k = 0; k < 3; ++k) {
        a += ray[k] * ray[k];
        b -= 2 * ray[k] * centre[k];
        c += centre[k] * centre[k];
    }
    const double depth = (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a);  // the nearer meeting, -z
    EXPECT_NEAR(386.47, depth, 0.01);
    for (const double far : {depth - 0.5, depth + 0.5}) {
        ASSERT_EQ(EditRefusal::none, setProjectionArgument(lab.edits, currentScene, 3, far));
        reissueProjection();
        onLabDisplay();
        followPoint(*harness::noteNamed("Земля"), point, lab.notes.shown.projection, lab.notes.shown.viewport, path);
        EXPECT_EQ(far > depth, path.margin[int(ClipPlane::far)] >= 0) << "far " << far;
    }
}

// Exercise 15: at frame 20 none of the Moon shows, the Sun hides most of it
// and lines the rest, and the outside view outlines it and hatches its far
// side, beyond the far plane, though the page counts no pixel cut: those
// faces turn away and are culled; at frame 21 the far plane cuts part of it
// off, all of that behind what is nearer.
TEST_F(Exercise, FifteenTheMoonHiddenAtFrame20AndCutOffWhereHiddenAt21) {
    pausedSolarFrame(20);
    EXPECT_GT(hatchedRed(), 0) << "its far side beyond the far plane, hatched";
    const int moon = int(harness::noteNamed("Луна") - lab.notes.shown.objects);
    const int sun = int(harness::noteNamed("Солнце") - lab.notes.shown.objects);
    FrameCoverage coverage;
    measureCoverage(frameShownCounted(), coverage);
    const ObjectCoverage& hidden = coverage.objects[moon];
    EXPECT_EQ(0, hidden.shown);
    EXPECT_GT(hidden.hiddenBy[sun], hidden.covered / 2) << "most of it behind the Sun";
    EXPECT_EQ(hidden.covered, hidden.hiddenBy[sun] + hidden.hiddenByUnnamed) << "the rest behind lines";
    EXPECT_EQ(0, hidden.cutByFar + hidden.cutByFarBehind) << "what is cut off turns away, culled";
    labKey('n', false);
    onLabDisplay();
    measureCoverage(frameShownCounted(), coverage);
    const ObjectCoverage& cut = coverage.objects[moon];
    EXPECT_GT(cut.cutByFarBehind, 0);
    EXPECT_EQ(0, cut.cutByFar) << "none of what the far plane cuts off would show";
}

// Exercise 16: scene 1 turned by 30 degrees about x and 40 about y; electron
// 2's products after each call, in the lesson's order and with the second
// and third calls swapped: the same after call 1, apart from call 2 on, and
// the electron ends elsewhere, as Rx Ry and Ry Rx differ.
TEST_F(Exercise, SixteenTheElectronsTwoOrdersPartAfterTheSwap) {
    onLabMenu(1);
    rotationX = 30;
    rotationY = 40;
    onLabDisplay();
    labKey(' ', false);
    onLabDisplay();
    for (int k = 0; k < 3; ++k) labKey('\t', false);
    const ObjectNote* electron = harness::noteNamed("Электрон 2");
    ASSERT_NE(nullptr, electron);
    Mat44 lesson[maxChainLength], swapped[maxChainLength];
    chainProducts(*electron, lesson);
    glutSetWindow(lab.panes.page);
    labSpecialKey(GLUT_KEY_DOWN, false, 0, 0);
    glutSetWindow(lab.panes.scene);
    ASSERT_EQ(1, lab.selection.call);
    labKey('x', false);
    onLabDisplay();
    electron = harness::noteNamed("Электрон 2");
    chainProducts(*electron, swapped);
    auto apart = [&](int call) {
        double most = 0;
        for (int e = 0; e < 16; ++e) most = std::fmax(most, std::fabs(lesson[call][e] - swapped[call][e]));
        return most;
    };
    EXPECT_LT(apart(0), 1e-6) << "after call 1";
    EXPECT_GT(apart(1), 0.1) << "after call 2";
    EXPECT_GT(apart(5), 1.0) << "where the electron ends";
    // The hand's figures for where it ends: T(0, 0, -100) Ry(40) Rx(30) Rz(120) Ry(a) T(-70, 0, 0).
    const double turn = electron->arguments[4][0];
    const Affine ends = translation(0, 0, -100) * turnY(40) * turnX(30) * turnZ(120) * turnY(turn) *
                        translation(-70, 0, 0);
    for (int e = 12; e < 15; ++e) EXPECT_NEAR(ends.m[e], swapped[5][e], 1e-3) << e;
}

}  // namespace
