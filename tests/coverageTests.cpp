// What the scene pane shows of each object, and why not the rest, counted in
// its pixels, against the figures the scenes state: the moon of scene 5
// behind the sun at frame 20 (hidden, not clipped), and at frame 21 its far
// side cut off by the far plane where the sun hides it anyway; scene 3's far
// plane brought in cutting the bar's far end out of the picture; scene 2's
// bar at rest, whose back end faces away and is culled, as large as its front
// end; every object of every scene, beyond the viewport's edges where it lies.
// Counting raises no GL error and leaves the render state as it found it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/pointPath.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labEditing.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/sceneCoverage.h"
#include "platform/glHeaders.h"
#include "tests/affine.h"
#include "tests/glHarness.h"
#include "tests/labHarness.h"

namespace {

using Coverage = harness::LabAtDesignSize;
using harness::pageHas;

// The frame shown counted, as the paused lab counts it after drawing it.
FrameCoverage counted() {
    FrameCoverage coverage;
    measureCoverage(frameShownCounted(), coverage);
    EXPECT_TRUE(coverage.valid);
    return coverage;
}

int indexOf(const char* label) {
    const ObjectNote* note = harness::noteNamed(label);
    return note == nullptr ? -1 : int(note - lab.notes.shown.objects);
}

// Scene 5 paused at frame k.
void solarFrame(int k) {
    onLabMenu(5);
    labKey(' ', false);
    for (int n = 0; n <= k; ++n) labKey('n', false), onLabDisplay();
    ASSERT_EQ(k, lab.notes.shown.frame);
}

// The pixels a sphere of radius r with its centre at eye-space z covers
// under gluPerspective(45, 1, ...) in a 300-pixel pane: pi times the square
// of its radius on the screen, r f / |z| times half the pane.
double sphereDisc(double r, double z) {
    const double f = 1.0 / std::tan(22.5 * M_PI / 180);
    const double radius = r * f / std::fabs(z) * 150;
    return M_PI * radius * radius;
}

TEST_F(Coverage, TheMoonAtFrame20IsHiddenBehindTheSunNotClipped) {
    solarFrame(20);
    const int moon = indexOf("Луна"), sun = indexOf("Солнце");
    ASSERT_GE(moon, 0);
    ASSERT_GE(sun, 0);
    // Frame 20: the Earth at 20 x 5 = 100 degrees, the Moon at 20 x 15 = 300.
    const Affine placed = translation(0, 0, -300) * turnY(100) * translation(105, 0, 0) *
                          turnY(300) * translation(30, 0, 0);
    const FrameCoverage coverage = counted();
    const ObjectCoverage& m = coverage.objects[moon];
    EXPECT_NEAR(sphereDisc(6, placed.m[14]), m.covered, 0.1 * sphereDisc(6, placed.m[14]));
    EXPECT_EQ(0, m.shown);
    // All of it behind the sun, and where the earth's orbit crosses the sun, behind that line.
    EXPECT_EQ(m.covered, m.hiddenBy[sun] + m.hiddenByUnnamed);
    EXPECT_GT(m.hiddenBy[sun], m.covered * 3 / 4);
    EXPECT_EQ(0, m.cutByNear + m.cutByFar + m.cutByFarBehind) << "nothing of it clipped";
    for (int e = 0; e < 4; ++e) EXPECT_EQ(0, m.beyondEdge[e]) << e;
    const ObjectCoverage& s = coverage.objects[sun];
    EXPECT_NEAR(sphereDisc(15, -300), s.covered, 0.05 * sphereDisc(15, -300));
    EXPECT_EQ(s.covered, s.shown + s.hiddenByUnnamed) << "the sun in front of every object";
    EXPECT_LT(s.hiddenByUnnamed, s.covered / 10) << "a line one pixel wide";

    // The page says so, the moon selected; under the sun's heading nothing.
    for (int k = 0; k < 3; ++k) labKey('\t', false);
    ASSERT_EQ(moon, lab.selection.object);
    EXPECT_TRUE(pageHas("Что видно в окне сцены"));
    EXPECT_TRUE(pageHas("видно 0 пикс. из " + std::to_string(m.covered) + ", что он покрывает"));
    EXPECT_TRUE(pageHas("заслонено объектом «Солнце» (тест глубины): " +
                        std::to_string(m.hiddenBy[sun]) + " пикс."));
    EXPECT_TRUE(pageHas("заслонено тем, что без имени (орбиты, сетка, сферы мира): " +
                        std::to_string(m.hiddenByUnnamed) +
                        " пикс."));
    EXPECT_FALSE(pageHas("плоскость отсекает"));
    EXPECT_FALSE(pageHas("видно не всё: заслонено «Луна»"));
}

// Exercise 9: at frame 21 the moon's centre lies beyond the far plane, which
// cuts off its far side; but all of what it cuts off lies behind the sun.
TEST_F(Coverage, TheMoonAtFrame21IsCutByTheFarPlaneWhereTheSunHidesItAnyway) {
    solarFrame(21);
    const int moon = indexOf("Луна"), sun = indexOf("Солнце");
    const FrameCoverage coverage = counted();
    const ObjectCoverage& m = coverage.objects[moon];
    EXPECT_GT(m.cutByFarBehind, 0) << "its far side cut off";
    EXPECT_EQ(0, m.cutByFar) << "none of it would show";
    EXPECT_EQ(m.covered, m.hiddenBy[sun] + m.hiddenByUnnamed);
    EXPECT_EQ(0, m.shown);
    labKey('\t', false);  // the sun selected: the moon's one line under its heading
    EXPECT_TRUE(pageHas("видно не всё: заслонено «Солнце»; отсекает дальняя плоскость"));
}

// The Moon's why, frame by frame, from the figures: the Earth 5k degrees
// round the Sun (105 from it, the Sun 300 ahead), the Moon 15k round the
// Earth (30 from it). Its centre's pixel column and its radius of 6 in
// pixels, 150 f r / distance, against the Sun's 18.1 about column 150 and the
// Earth's, put it wholly behind the Earth at frames 3, 4, 41 and 42 and
// behind the Sun at 20 and 21, partly beside the Sun at 19 (161 to 172) and
// the Earth at 24 (86 to 97, the Earth from 88), behind the Earth at 22 and
// 23. The far plane lies 425 away: the Moon's centre lies beyond it at frames
// 21 (427.4) and 22 (428.2), so that it cuts its faces towards the eye; at 20
// (422.7) and 23 (424.7) it cuts only the far side, whose faces turn away and
// are culled, so that no pixel is lost. The near plane, 1 from the eye, cuts
// none of it: the Moon is never nearer than 270.
TEST_F(Coverage, TheMoonsWhyIsExactFrameByFrame) {
    const struct {
        int frame;
        bool partlyShown;
        const char* why;
    } cases[] = {
        {3, false, "видно не всё: заслонено «Земля»"},
        {4, false, "видно не всё: заслонено «Земля»"},
        {19, true, "видно не всё: заслонено «Солнце»"},
        {20, false, "видно не всё: заслонено «Солнце»"},
        {21, false, "видно не всё: заслонено «Солнце»; отсекает дальняя плоскость"},
        {22, false, "видно не всё: заслонено «Земля»; отсекает дальняя плоскость"},
        {23, false, "видно не всё: заслонено «Земля»"},
        {24, true, "видно не всё: заслонено «Земля»"},
        {41, false, "видно не всё: заслонено «Земля»"},
        {42, false, "видно не всё: заслонено «Земля»"},
    };
    onLabMenu(5);
    labKey(' ', false);
    int frame = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        while (frame < c.frame) labKey('n', false), onLabDisplay(), ++frame;
        const int moon = indexOf("Луна");
        const ObjectCoverage m = counted().objects[moon];
        EXPECT_EQ(c.partlyShown, m.shown > 0) << m.shown;
        EXPECT_EQ(0, m.cutByNear) << "never near the near plane";
        EXPECT_EQ(0, m.cutByFar) << "what the far plane cuts off lies behind what is nearer";
        labKey(27, false);
        labKey('\t', false);  // the Sun selected: the Moon's why in one line under its heading
        const Page& page = lab.page.page;
        layOutPage(500, 300);
        int heading = -1;
        for (int k = 0; k < int(page.lines.size()); ++k)
            if (page.lines[k].text.rfind("Луна — ", 0) == 0) heading = k;
        ASSERT_GE(heading, 0);
        ASSERT_LT(heading + 1, int(page.lines.size()));
        EXPECT_EQ(std::string("  ") + c.why, page.lines[size_t(heading + 1)].text);
        labKey(27, false);
    }
}

// Exercise 8: scene 3 at rest keeps all of the bar; far brought in from 400
// to 350 cuts the far end out of the picture. What it cuts off is what a far
// plane that keeps everything adds, pixel for pixel.
TEST_F(Coverage, TheFarPlaneBroughtInCutsTheBarsFarEndOutOfThePicture) {
    onLabMenu(3);
    labKey(' ', false);
    onLabDisplay();
    const ObjectCoverage atRest = counted().objects[0];
    EXPECT_EQ(0, atRest.cutByFar + atRest.cutByFarBehind + atRest.cutByNear);
    EXPECT_EQ(atRest.covered, atRest.shown);
    ASSERT_EQ(EditRefusal::none, setProjectionArgument(lab.edits, currentScene, 3, 350));
    reissueProjection();
    onLabDisplay();
    const ObjectCoverage cut = counted().objects[0];
    EXPECT_GT(cut.cutByFar, 0);
    EXPECT_EQ(0, cut.cutByFarBehind) << "nothing else is drawn";
    EXPECT_EQ(0, cut.cutByNear) << "the near plane lies 0.5 from the eye, the bar's front end 200";
    EXPECT_EQ(atRest.covered, cut.covered + cut.cutByFar);
    labKey('\t', false);
    EXPECT_TRUE(pageHas("дальняя плоскость отсекает " + std::to_string(cut.cutByFar) +
                        " пикс., которые были бы видны"));
}

// Scene 4's nucleus, of radius 10, brought to 10.5 in front of the eye: the
// near plane, 1 from the eye, cuts off the cap of it nearer than that, whose
// faces turn to the eye and would show; the far plane, 500 away, cuts
// nothing. All of what the near plane cuts off lies in front of all else.
TEST_F(Coverage, TheNearPlaneCutsTheNucleusBroughtUpToTheEye) {
    onLabMenu(4);
    labKey(' ', false);
    onLabDisplay();
    harness::onPage("T>>-10.5E");  // the nucleus's glTranslatef(0, 0, -10.5)
    ASSERT_FLOAT_EQ(-10.5f, lab.notes.shown.objects[0].modelview[14]);
    const ObjectCoverage nucleus = counted().objects[0];
    EXPECT_GT(nucleus.cutByNear, 0);
    EXPECT_EQ(0, nucleus.cutByFar + nucleus.cutByFarBehind);
    EXPECT_TRUE(pageHas("ближняя плоскость отсекает " + std::to_string(nucleus.cutByNear) +
                        " пикс., которые были бы видны"));
}

// Culling is named where it leaves out what would show. Scene 2 at rest: the
// walls edge on, the front end faces the eye and the back end away, each 100
// x 100 less the 70 x 70 hole, 5100 square units, at 300 / 240 pixels a
// unit: 7969 pixels, the back end wholly behind the front, so culling takes
// nothing from the picture. Scene 5's spheres likewise: their faces turned
// away lie behind their own faces towards the eye. Scene 6's wireframe torus:
// culling leaves out its far side's edges, which would show between the near
// side's, about as many.
TEST_F(Coverage, CullingIsNamedWhereItLeavesOutWhatWouldShow) {
    onLabMenu(2);
    labKey(' ', false);
    onLabDisplay();
    FrameCoverage coverage = counted();
    ASSERT_TRUE(coverage.culling);
    const ObjectCoverage bar = coverage.objects[0];
    const double end = 5100 * (300.0 / 240) * (300.0 / 240);
    EXPECT_NEAR(end, bar.covered, 0.02 * end);
    EXPECT_EQ(bar.covered, bar.shown);
    EXPECT_EQ(0, bar.turnedAway);
    labKey('\t', false);
    EXPECT_FALSE(pageHas("отброшены (GL_CULL_FACE)"));

    onLabMenu(5);
    onLabDisplay();
    coverage = counted();
    for (int k = 0; k < coverage.count; ++k) EXPECT_EQ(0, coverage.objects[k].turnedAway) << k;

    onLabMenu(6);
    onLabDisplay();
    const ObjectCoverage torus = counted().objects[0];
    EXPECT_GT(torus.turnedAway, torus.covered / 4);
    EXPECT_LT(torus.turnedAway, torus.covered * 2);
    labKey(27, false);
    labKey('\t', false);
    EXPECT_TRUE(pageHas("грани, обращённые от глаза, отброшены (GL_CULL_FACE), а были бы видны: " +
                        std::to_string(torus.turnedAway) + " пикс."));
}

// Scene 7 at its start: the small sphere, 1 to the right of the torus and
// 2.5 ahead, has its centre at x = f / 2.5 = 1.27 in normalized coordinates
// (f = 1 / tan 17.5 degrees), its radius 0.1 spanning 1.14 to 1.40: wholly
// beyond the viewport's right edge. The torus, 0.5 across about the centre, lies within.
TEST_F(Coverage, TheSmallSphereOfSceneSevenLiesBeyondTheRightEdge) {
    onLabMenu(7);
    labKey(' ', false);
    onLabDisplay();
    const FrameCoverage coverage = counted();
    const int sphere = indexOf("Малая сфера"), torus = indexOf("Тор");
    ASSERT_GE(sphere, 0);
    ASSERT_GE(torus, 0);
    const ObjectCoverage& s = coverage.objects[sphere];
    EXPECT_EQ(0, s.covered);
    EXPECT_GT(s.squeezed, 0);
    EXPECT_EQ(s.squeezed, s.beyondEdge[int(Edge::right)]);
    EXPECT_EQ(100, percentBeyond(s, Edge::right));
    for (Edge e : {Edge::left, Edge::bottom, Edge::top}) EXPECT_EQ(0, s.beyondEdge[int(e)]);
    const ObjectCoverage& t = coverage.objects[torus];
    EXPECT_GT(t.covered, 0);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(0, t.beyondEdge[e]) << e;
    labKey('\t', false);
    labKey('\t', false);
    ASSERT_EQ(sphere, lab.selection.object);
    EXPECT_TRUE(pageHas("не покрывает ни одного пикселя окна"));
    EXPECT_TRUE(pageHas("за правым краем viewport (x <= w): 100 % его"));
}

// The nucleus moved up or down by its chain's first glTranslatef, past the
// top or the bottom edge, in scene 1's mirrored volume (eye +y is down the
// screen: glOrtho's bottom is +100) and scene 4's upright one. Scene 1: y =
// 150 at clip y = -1.5 w, beyond -w <= y; its radius of 10 spans 1.4 to 1.6
// of w, a third of that within the squeezed picture. Scene 4: 250 away,
// half the view's height is 250 tan 22.5 degrees = 103.6, so y = 200 lies
// at 1.93 w, radius 10 spanning 0.1 w.
TEST_F(Coverage, AnObjectBeyondTheTopOrTheBottomEdgeIsNamedByThatEdge) {
    const struct {
        int scene;
        const char* y;
        Edge edge;
        const char* said;
        const char* shortly;
    } cases[] = {
        {1, "150", Edge::bottom, "за нижним краем viewport (-w <= y): 100 % его", "за нижним краем"},
        {1, "-150", Edge::top, "за верхним краем viewport (y <= w): 100 % его", "за верхним краем"},
        {4, "200", Edge::top, "за верхним краем viewport (y <= w): 100 % его", "за верхним краем"},
        {4, "-200", Edge::bottom, "за нижним краем viewport (-w <= y): 100 % его", "за нижним краем"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + ", y = " + c.y);
        harness::restartLab(harness::labDefaults());
        onReshape(300, 300);
        onLabMenu(c.scene);
        labKey(' ', false);
        onLabDisplay();
        harness::onPage((std::string("T>") + c.y + "E").c_str());  // the nucleus's glTranslatef(0, y, -d)
        ASSERT_EQ(std::atof(c.y), lab.notes.shown.objects[0].modelview[13]);
        const ObjectCoverage nucleus = counted().objects[0];
        EXPECT_EQ(0, nucleus.covered);
        EXPECT_GT(nucleus.squeezed, 0);
        EXPECT_EQ(nucleus.squeezed, nucleus.beyondEdge[int(c.edge)]);
        for (Edge e : {Edge::left, Edge::right, Edge::bottom, Edge::top}) {
            if (e != c.edge) {
                EXPECT_EQ(0, nucleus.beyondEdge[int(e)]) << int(e);
            }
        }
        EXPECT_TRUE(pageHas(c.said));
        labKey('\t', false);  // electron 1 selected: the nucleus's reasons in a few words
        EXPECT_TRUE(pageHas(std::string("видно не всё: ") + c.shortly));
    }
}

// Every scene, counted at its first frame: no GL error, and the render state,
// the matrices and the viewport as they were.
TEST_F(Coverage, RaisesNoErrorAndLeavesTheStateAsItFoundIt) {
    for (int scene = 1; scene <= 7; ++scene) {
        onLabMenu(scene);
        labKey(' ', false);
        onLabDisplay();
        labKey(' ', false);
        ASSERT_TRUE(harness::glErrors().empty()) << scene;
        const harness::RenderState before = harness::renderState();
        const std::vector<float> projection = harness::projectionMatrix();
        const std::vector<float> modelview = harness::modelviewMatrix();
        GLint viewport[4], depthFunction = 0;
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
        const FrameCoverage coverage = counted();
        EXPECT_GT(coverage.count, 0) << scene;
        EXPECT_TRUE(harness::glErrors().empty()) << scene;
        EXPECT_TRUE(before == harness::renderState()) << scene;
        EXPECT_EQ(projection, harness::projectionMatrix()) << scene;
        EXPECT_EQ(modelview, harness::modelviewMatrix()) << scene;
        GLint after[4], depthAfter = 0;
        glGetIntegerv(GL_VIEWPORT, after);
        glGetIntegerv(GL_DEPTH_FUNC, &depthAfter);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(viewport[k], after[k]) << scene;
        EXPECT_EQ(depthFunction, depthAfter) << scene;
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << scene;
    }
}

}  // namespace

namespace {

using Picking = harness::LabAtDesignSize;

// A click on the scene pane at the pixel (column, row from the bottom).
void clickPixel(int column, int row) {
    sceneClick(column, glutGet(GLUT_WINDOW_HEIGHT) - 1 - row);
}

// The point picked, as the selection keeps it, followed through the frame.
PointPath pickedPath() {
    PointPath path;
    followPoint(lab.notes.shown.objects[lab.selection.object], harness::pickedPoint(), lab.notes.shown.projection,
                lab.notes.shown.viewport, path);
    return path;
}

// Scene 2 at rest: the front end at z = 100 faces the eye, 1.25 pixels a
// unit about the pane's centre. A click 53 pixels right of the centre picks
// the point of it under the pixel's centre: x = (203.5 - 150) / 1.25 = 42.8.
TEST_F(Picking, AClickOnTheBarsFrontEndPicksItsPointThere) {
    onLabMenu(2);
    labKey(' ', false);
    onLabDisplay();
    clickPixel(203, 150);
    ASSERT_EQ(0, lab.selection.object);
    const double* point = harness::pickedPoint();
    ASSERT_NE(nullptr, point);
    EXPECT_NEAR((203.5 - 150) / 1.25, point[0], 1e-4);
    EXPECT_NEAR(0.5 / 1.25, point[1], 1e-4);
    EXPECT_NEAR(100.0, point[2], 1e-3) << "on the front end";
    const PointPath path = pickedPath();
    EXPECT_EQ(203, path.pixel[0]);
    EXPECT_EQ(150, path.pixel[1]);
    EXPECT_TRUE(path.inside);
    EXPECT_TRUE(pageHas("Путь точки (42.8, 0.4, 100) объекта (щелчок в окне сцены) по конвейеру"));
    // Tab follows an object's origin again.
    labKey('\t', false);
    labKey('\t', true);
    EXPECT_EQ(nullptr, harness::pickedPoint());
    EXPECT_TRUE(pageHas("Путь точки (0, 0, 0) объекта по конвейеру"));
}

// Scene 5 at frame 21: where the moon's centre falls the sun is in front,
// and a click there picks the sun, at a point of its surface 15 from its
// centre, the pixel and gluProject agreeing.
TEST_F(Picking, AClickWhereTheMoonHidesPicksTheSunInFront) {
    solarFrame(21);
    const int moon = indexOf("Луна"), sun = indexOf("Солнце");
    PointPath moonPath;
    followOrigin(lab.notes.shown.objects[moon], lab.notes.shown.projection, lab.notes.shown.viewport, moonPath);
    clickPixel(moonPath.pixel[0], moonPath.pixel[1]);
    ASSERT_EQ(sun, lab.selection.object);
    const double* point = harness::pickedPoint();
    ASSERT_NE(nullptr, point);
    const double fromCentre = std::sqrt(point[0] * point[0] + point[1] * point[1] + point[2] * point[2]);
    // The polygons of 30 slices and 17 stacks lie within the sphere, within 1.5 % of it.
    EXPECT_LE(fromCentre, 15.0 + 1e-3);
    EXPECT_GE(fromCentre, 15.0 * 0.985);
    EXPECT_GT(point[2], 0) << "its side towards the eye";
    const PointPath path = pickedPath();
    EXPECT_EQ(moonPath.pixel[0], path.pixel[0]);
    EXPECT_EQ(moonPath.pixel[1], path.pixel[1]);
    double modelview[16], projection[16], x = 0, y = 0, z = 0;
    for (int k = 0; k < 16; ++k) {
        modelview[k] = lab.notes.shown.objects[sun].modelview[k];
        projection[k] = lab.notes.shown.projection[k];
    }
    ASSERT_EQ(GL_TRUE, gluProject(point[0], point[1], point[2], modelview, projection,
                                  lab.notes.shown.viewport, &x, &y, &z));
    EXPECT_NEAR(moonPath.pixel[0] + 0.5, x, 1e-3);
    EXPECT_NEAR(moonPath.pixel[1] + 0.5, y, 1e-3);
    EXPECT_NEAR(path.window[2], z, 1e-9);
    EXPECT_TRUE(path.inside);
}

// A click on the background or on lines picks nothing and leaves the selection.
TEST_F(Picking, AClickOnTheBackgroundKeepsTheSelection) {
    onLabMenu(2);
    labKey(' ', false);
    onLabDisplay();
    labKey('\t', false);
    clickPixel(5, 5);
    EXPECT_EQ(0, lab.selection.object);
    EXPECT_EQ(nullptr, harness::pickedPoint());
    EXPECT_TRUE(harness::glErrors().empty());
}

}  // namespace
