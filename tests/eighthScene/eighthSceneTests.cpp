// An eighth scene added to the table, and nothing of the lab changed: the
// lab shows it from the menu, learns its chain from its calls, pages its
// matrices as OpenGL holds them, edits its calls and its projection, prints
// it and reads the print back. The figures are the scene's own constants
// (tests/eighthScene/turntable.cpp): the cube 8 units in front of the eye,
// turned 5 degrees a frame, under gluPerspective(40, 1, 1, 20).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "lab/pure/chainFile.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "tests/affine.h"
#include "tests/labHarness.h"

namespace {

using EighthScene = harness::LabTest;

using harness::noteNamed;
using harness::onPage;
using harness::pageHas;

// Scene 8 shown from the menu, frames 0 to last drawn, and paused there.
void turntableAtFrame(int last) {
    onLabMenu(8);
    for (int k = 0; k <= last; ++k) onLabDisplay();
    labKey(' ', false);
    onLabDisplay();
}

// gluPerspective(fieldOfView, 1, 1, 20)'s elements, worked out by hand.
void expectPerspective(double fieldOfView, const float* projection) {
    const double f = 1.0 / std::tan(fieldOfView / 2 * 3.14159265358979 / 180);
    const double expected[16] = {f, 0, 0, 0, 0, f, 0, 0, 0, 0, 21.0 / -19.0, -1, 0, 0, 40.0 / -19.0, 0};
    for (int e = 0; e < 16; ++e) EXPECT_NEAR(expected[e], projection[e], 1e-5) << "element " << e;
}

TEST_F(EighthScene, TheTableHasItsRowAndTheLabDrawsItWithNoErrorAndNoStateLeft) {
    ASSERT_EQ(8, sceneCount);
    const harness::RenderState before = harness::renderState();
    turntableAtFrame(0);
    EXPECT_EQ(8, currentScene);
    EXPECT_EQ(8, lab.notes.shown.scene);
    ASSERT_EQ(1, lab.notes.shown.count) << "the cube, the one object it names";
    EXPECT_STREQ("Куб", lab.notes.shown.objects[0].object->label);
    EXPECT_TRUE(harness::glErrors().empty());
    EXPECT_TRUE(before == harness::renderState()) << "the frame leaves the render state as it found it";
    // The cube's face in the middle of the pane, its colour lit by nothing.
    const harness::Rgb centre = harness::framePixel(150, 150);
    EXPECT_EQ(230, centre.r);
    EXPECT_EQ(130, centre.g);
    EXPECT_EQ(40, centre.b);
    // The outside view draws it too.
    glutSetWindow(lab.panes.outside);
    onOutsideDisplay();
    glutSetWindow(lab.panes.scene);
    EXPECT_TRUE(harness::glErrors().empty());
}

TEST_F(EighthScene, ThePageShowsTheMatricesOpenGlHoldsAndTheCallsThatMadeThem) {
    turntableAtFrame(0);
    const ObjectNote* cube = noteNamed("Куб");
    ASSERT_NE(nullptr, cube);
    ASSERT_EQ(4, cube->stepCount) << "glTranslatef and three glRotatef, learned from the calls";
    expectMatrix(translation(0, 0, -8), cube->modelview, 1e-6, "frame 0");
    expectPerspective(40, lab.notes.shown.projection);
    EXPECT_TRUE(pageHas("glTranslatef(0, 0, -8)"));
    EXPECT_TRUE(pageHas("gluPerspective(40, 1, 1, 20)"));

    // Frame 3: the table turned by 15 degrees, and the call's argument with it.
    harness::restartLab(harness::labDefaults());
    turntableAtFrame(3);
    cube = noteNamed("Куб");
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ(3, lab.notes.shown.frame);
    expectMatrix(translation(0, 0, -8) * turnY(15), cube->modelview, 1e-5, "frame 3");
    EXPECT_TRUE(pageHas("glRotatef(15, 0, 1, 0)"));
}

TEST_F(EighthScene, ItsCallsAndItsProjectionAreEdited) {
    turntableAtFrame(3);
    onPage("T>>-10E");  // the cube's glTranslatef: z := -10
    const ObjectNote* cube = noteNamed("Куб");
    ASSERT_NE(nullptr, cube);
    expectMatrix(translation(0, 0, -10) * turnY(15), cube->modelview, 1e-5, "z edited");
    onPage("vvv<<45E");  // the turntable's angle shown as 45 at frame 3: turntableAngle + 30
    cube = noteNamed("Куб");
    expectMatrix(translation(0, 0, -10) * turnY(45), cube->modelview, 1e-5, "the angle edited");
    onPage("T60E");  // Tab past the one object: the projection, a field of view of 60 degrees
    expectPerspective(60, lab.notes.shown.projection);
    EXPECT_TRUE(harness::glErrors().empty());
}

TEST_F(EighthScene, WhatPPrintsReadsBackAsTheSameEdits) {
    turntableAtFrame(3);
    onPage("T>>-10E");
    onPage("vvv<<45E");
    const std::string printed = harness::printedByP();
    EXPECT_NE(std::string::npos, printed.find("8) Куб на поворотном столе")) << printed;
    EXPECT_NE(std::string::npos, printed.find("turntableAngle + 30")) << printed;
    std::vector<float> edited(lab.notes.shown.objects[0].modelview, lab.notes.shown.objects[0].modelview + 16);

    LabOptions options = harness::labDefaults();
    options.scene = 8;
    options.paused = true;
    options.frames = 3;
    harness::restartLab(options);
    static ChainEditsFile file;
    std::string why;
    ASSERT_TRUE(parseChainEdits(printed, 8, learnedChainOf, file, why)) << why << "\n" << printed;
    useStartEdits(&file);
    onLabDisplay();
    ASSERT_EQ(3, lab.notes.shown.frame);
    EXPECT_EQ(edited, std::vector<float>(lab.notes.shown.objects[0].modelview,
                                         lab.notes.shown.objects[0].modelview + 16));
}

}  // namespace
