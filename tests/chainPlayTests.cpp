// Scene 1's electron 2 chain played call by call (c): after each call its
// axes are drawn where the product of the calls so far puts them, worked by
// hand from the scene's figures in double, and probed in the scene pane's
// pixels; with the two view rotations swapped (x) the axes take the other
// order's path. The page selects the call whose product it shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/pure/frameNotes.h"
#include "lab/pure/matrixPage.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "scenes/viewAngles.h"
#include "tests/affine.h"
#include "tests/glHarness.h"
#include "tests/labHarness.h"

namespace {

using ChainPlayed = harness::LabAtDesignSize;

// Scene 1's glOrtho(-100, 100, 100, -100, -200, 200) in a 300 x 300 pane:
// 1.5 pixels a unit, y mirrored.
void pixelOf(const Affine& placed, double x, double y, double z, int& column, int& row) {
    const double eyeX = placed.m[0] * x + placed.m[4] * y + placed.m[8] * z + placed.m[12];
    const double eyeY = placed.m[1] * x + placed.m[5] * y + placed.m[9] * z + placed.m[13];
    column = int(std::floor((eyeX / 100 + 1) / 2 * 300));
    row = int(std::floor((-eyeY / 100 + 1) / 2 * 300));
}

// Whether a pixel within one of (column, row) has exactly the colour.
bool colourNear(int column, int row, harness::Rgb colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const harness::Rgb p = harness::framePixel(column + dx, row + dy);
            if (p.r == colour.r && p.g == colour.g && p.b == colour.b) return true;
        }
    return false;
}

// How far the pixel (column, row) lies from the segment from a to b, in pixels.
double pixelsFromSegment(double column, double row, const double a[2], const double b[2]) {
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? ((column - a[0]) * dx + (row - a[1]) * dy) / lengthSquared : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(column - (a[0] + t * dx), row - (a[1] + t * dy));
}

// The axes of a placement in the pane: each axis three quarters along its
// 40-pixel length (26.7 units at 1.5 pixels a unit) in its colour, where it
// does not point at the eye and no axis drawn after it (y after x, z after
// both) crosses it there.
void expectAxesAt(const Affine& placed, const std::string& where) {
    const double length = 40 / 1.5;
    const harness::Rgb colours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    int ends[4][2];
    pixelOf(placed, 0, 0, 0, ends[3][0], ends[3][1]);
    for (int axis = 0; axis < 3; ++axis) {
        double v[3] = {0, 0, 0};
        v[axis] = length;
        pixelOf(placed, v[0], v[1], v[2], ends[axis][0], ends[axis][1]);
    }
    const double origin[2] = {ends[3][0] + 0.5, ends[3][1] + 0.5};
    int probed = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double end[2] = {ends[axis][0] + 0.5, ends[axis][1] + 0.5};
        const double column = origin[0] + 0.75 * (end[0] - origin[0]);
        const double row = origin[1] + 0.75 * (end[1] - origin[1]);
        if (std::hypot(end[0] - origin[0], end[1] - origin[1]) < 13) continue;  // nearly end on
        bool crossed = false;
        for (int later = axis + 1; later < 3; ++later) {
            const double other[2] = {ends[later][0] + 0.5, ends[later][1] + 0.5};
            crossed = crossed || pixelsFromSegment(column, row, origin, other) < 3;
        }
        if (crossed) continue;
        ++probed;
        EXPECT_TRUE(colourNear(int(column), int(row), colours[axis]))
            << where << ", axis " << axis << " at " << int(column) << ", " << int(row);
    }
    EXPECT_GT(probed, 0) << where;
}

// The page highlights the product so far, as the student reads it: its
// four rows, each element within the page's three decimals of the figure.
void expectProductHighlighted(const Affine& placed, const std::string& where) {
    harness::pageHas("");  // the page composed as the pane shows it now
    std::vector<const PageLine*> rows;
    for (const PageLine& line : lab.page.page.lines)
        if (line.selected && line.kind == PageLine::matrixRow) rows.push_back(&line);
    ASSERT_EQ(4u, rows.size()) << where;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(placed.m[c * 4 + r], std::stod(rows[size_t(r)]->cells[c]), 6e-4)
                << where << ", row " << r << ", column " << c;
}

TEST_F(ChainPlayed, SceneOnesElectronTwoCallByCallInBothOrders) {
    onLabMenu(1);
    rotationX = 30;
    rotationY = 40;
    for (int k = 0; k <= 6; ++k) onLabDisplay();
    labKey(' ', false);
    onLabDisplay();
    for (int k = 0; k < 3; ++k) labKey('\t', false);
    const ObjectNote* electron = harness::noteNamed("Электрон 2");
    ASSERT_NE(nullptr, electron);
    ASSERT_EQ(2, lab.selection.object);
    ASSERT_EQ(6, electron->stepCount);
    const double turn = electron->arguments[4][0];  // its angle on the ring, as the page shows it

    for (bool swapped : {false, true}) {
        const std::string order = swapped ? "the view rotations swapped" : "the lesson's order";
        const Affine view = swapped ? turnY(40) * turnX(30) : turnX(30) * turnY(40);
        const Affine steps[6] = {translation(0, 0, -100),
                                 translation(0, 0, -100) * (swapped ? turnY(40) : turnX(30)),
                                 translation(0, 0, -100) * view,
                                 translation(0, 0, -100) * view * turnZ(120),
                                 translation(0, 0, -100) * view * turnZ(120) * turnY(turn),
                                 translation(0, 0, -100) * view * turnZ(120) * turnY(turn) *
                                     translation(-70, 0, 0)};
        for (int k = 1; k <= 6; ++k) {
            labKey('c', false);
            onLabDisplay();
            ASSERT_EQ(k - 1, lab.selection.call) << order;
            EXPECT_TRUE(harness::pageHas("c: объект там, куда ставят первые " + std::to_string(k) +
                                         " из 6 вызовов"))
                << order << ", call " << k;
            expectAxesAt(steps[k - 1], order + ", after call " + std::to_string(k));
            expectProductHighlighted(steps[k - 1], order + ", after call " + std::to_string(k));
        }
        // Once more: the lesson's picture, no axes.
        labKey('c', false);
        onLabDisplay();
        int column, row;
        pixelOf(steps[5], 0.75 * 40 / 1.5, 0, 0, column, row);
        EXPECT_FALSE(colourNear(column, row, {255, 0, 0})) << order << ": the play over";
        EXPECT_FALSE(harness::pageHas("c: объект там")) << order;
        if (!swapped) {
            // The second call selected and swapped with the third: rotate y, then x.
            labKey('\t', false);
            labKey('\t', true);
            glutSetWindow(lab.panes.page);  // over the page the arrows choose calls
            labSpecialKey(GLUT_KEY_DOWN, false, 0, 0);
            glutSetWindow(lab.panes.scene);
            ASSERT_EQ(1, lab.selection.call);
            labKey('x', false);
            onLabDisplay();
        }
    }
    EXPECT_TRUE(harness::glErrors().empty());
}

}  // namespace
