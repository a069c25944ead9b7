// A selected object's origin followed through the pipeline, against numbers
// worked by hand from the scenes' figures in double: the moon of scene 5 at
// frame 21 (beyond the far plane, its near side still drawn), scene 1's
// mirrored y in normalized device coordinates; the window coordinates equal
// to gluProject's, the pixel where the object is drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/chainFile.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/pointPath.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labEditing.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "tests/affine.h"
#include "tests/labHarness.h"

namespace {

using PointFollowed = harness::LabAtDesignSize;
using harness::pageHas;

struct Expected {
    double eye[3];
    double clip[4];
    double ndc[3];
    double window[3];
};

// Through a gluPerspective(fieldOfView, aspect, near, far) and a viewport of
// width x height at (0, 0), as the design's formulas give it.
Expected throughPerspective(const Affine& placed, double fieldOfView, double aspect, double near,
                            double far, int width, int height) {
    Expected e{};
    for (int k = 0; k < 3; ++k) e.eye[k] = placed.m[12 + k];
    const double f = 1.0 / std::tan(fieldOfView / 2 * M_PI / 180);
    e.clip[0] = f / aspect * e.eye[0];
    e.clip[1] = f * e.eye[1];
    e.clip[2] = (far + near) / (near - far) * e.eye[2] + 2 * far * near / (near - far);
    e.clip[3] = -e.eye[2];
    for (int k = 0; k < 3; ++k) e.ndc[k] = e.clip[k] / e.clip[3];
    e.window[0] = (e.ndc[0] + 1) / 2 * width;
    e.window[1] = (e.ndc[1] + 1) / 2 * height;
    e.window[2] = (e.ndc[2] + 1) / 2;
    return e;
}


void expectWindowIsGluProjects(const ObjectNote& note, const PointPath& path) {
    double modelview[16], projection[16], x = 0, y = 0, z = 0;
    for (int k = 0; k < 16; ++k) {
        modelview[k] = note.modelview[k];
        projection[k] = lab.notes.shown.projection[k];
    }
    ASSERT_EQ(GL_TRUE, gluProject(0, 0, 0, modelview, projection, lab.notes.shown.viewport, &x, &y, &z));
    EXPECT_NEAR(x, path.window[0], 1e-6);
    EXPECT_NEAR(y, path.window[1], 1e-6);
    EXPECT_NEAR(z, path.window[2], 1e-9);
}

TEST_F(PointFollowed, TheMoonAtFrame21BeyondTheFarPlane) {
    onLabMenu(5);
    labKey(' ', false);
    for (int k = 0; k <= 21; ++k) labKey('n', false), onLabDisplay();
    ASSERT_EQ(21, lab.notes.shown.frame);
    const ObjectNote* moon = harness::noteNamed("Луна");
    ASSERT_NE(nullptr, moon);
    // Frame 21: the Earth at 21 x 5 = 105 degrees, the Moon at 21 x 15 = 315.
    const Affine placed = translation(0, 0, -300) * turnY(105) * translation(105, 0, 0) *
                          turnY(315) * translation(30, 0, 0);
    const Expected e = throughPerspective(placed, 45, 1, 1, 425, 300, 300);
    PointPath path;
    followOrigin(*moon, lab.notes.shown.projection, lab.notes.shown.viewport, path);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(e.eye[k], path.eye[k], 1e-3) << k;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(e.clip[k], path.clip[k], 1e-3) << k;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(e.ndc[k], path.ndc[k], 1e-5) << k;
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(e.window[k], path.window[k], 1e-3) << k;
    // After the chain's last call the point is where the modelview puts it.
    ASSERT_GT(path.steps, 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(e.eye[k], path.afterStep[path.steps - 1][k], 1e-3);
    // Beyond the far plane: only z <= w fails, by w - z.
    EXPECT_LT(e.eye[2], -425);
    EXPECT_FALSE(path.inside);
    EXPECT_NEAR(e.clip[3] - e.clip[2], path.margin[int(ClipPlane::far)], 1e-3);
    EXPECT_LT(path.margin[int(ClipPlane::far)], 0);
    for (ClipPlane plane : {ClipPlane::left, ClipPlane::right, ClipPlane::bottom, ClipPlane::top,
                            ClipPlane::near})
        EXPECT_GT(path.margin[int(plane)], 0) << int(plane);
    expectWindowIsGluProjects(*moon, path);

    // Its near side, within the volume, is drawn where the centre falls: the
    // moon's grey, not the black behind it.
    const harness::Rgb drawn = harness::framePixel(path.pixel[0], path.pixel[1]);
    EXPECT_GT(drawn.r + drawn.g + drawn.b, 60) << "at " << path.pixel[0] << ", " << path.pixel[1];

    // The page says so, the moon selected.
    for (int k = 0; k < 3; ++k) labKey('\t', false);
    ASSERT_EQ(2, lab.selection.object);
    EXPECT_TRUE(pageHas("Путь точки (0, 0, 0) объекта по конвейеру"));
    EXPECT_TRUE(pageHas("z <= w (дальняя): нет, за пределом на"));
    EXPECT_TRUE(pageHas("вне объёма; отсекает плоскость: дальняя"));
    EXPECT_TRUE(pageHas("пиксель (столбец, строка снизу) (" + std::to_string(path.pixel[0]) + ", " +
                        std::to_string(path.pixel[1]) + ")"));
    EXPECT_EQ(int(std::floor(e.window[0])), path.pixel[0]);
    EXPECT_EQ(int(std::floor(e.window[1])), path.pixel[1]);
}

// The numbers after the prefix in a line of text p printed: "(139, 150)" or
// ": нет, за пределом на 0.0113" read as numbers.
std::vector<double> numbersAfter(const std::string& printed, const std::string& prefix) {
    std::vector<double> numbers;
    const size_t at = printed.find(prefix);
    if (at == std::string::npos) return numbers;
    const size_t end = printed.find('\n', at);
    const std::string rest = printed.substr(at + prefix.size(), end - at - prefix.size());
    for (const char* c = rest.c_str(); *c != '\0';) {
        char* after = nullptr;
        const double value = std::strtod(c, &after);
        if (after != c && (c == rest.c_str() || !std::isalpha(static_cast<unsigned char>(c[-1])))) {
            numbers.push_back(value);
            c = after;
        } else {
            ++c;
        }
    }
    return numbers;
}

// p prints the page: with the Moon selected at frame 21, its point's path to
// its pixel and the far test failing, what the scene pane shows of it and
// why; with d every digit of them, the NDC z just above 1 that the compact
// form shows as 1. --chain reads past all of it.
TEST_F(PointFollowed, PPrintsTheSelectedObjectsPathCountsAndWhy) {
    onLabMenu(5);
    labKey(' ', false);
    for (int k = 0; k <= 21; ++k) labKey('n', false), onLabDisplay();
    const Affine placed = translation(0, 0, -300) * turnY(105) * translation(105, 0, 0) *
                          turnY(315) * translation(30, 0, 0);
    const Expected e = throughPerspective(placed, 45, 1, 1, 425, 300, 300);
    for (int k = 0; k < 3; ++k) labKey('\t', false);
    ASSERT_EQ(2, lab.selection.object);
    const std::string printed = harness::printedByP();
    const std::vector<double> pixel = numbersAfter(printed, "пиксель (столбец, строка снизу) ");
    ASSERT_EQ(2u, pixel.size()) << printed;
    EXPECT_EQ(std::floor(e.window[0]), pixel[0]);
    EXPECT_EQ(std::floor(e.window[1]), pixel[1]);
    EXPECT_EQ(139, pixel[0]);
    EXPECT_EQ(150, pixel[1]);
    const std::vector<double> far = numbersAfter(printed, "z <= w (дальняя): нет, за пределом на ");
    ASSERT_EQ(1u, far.size()) << printed;
    EXPECT_NEAR(e.clip[2] - e.clip[3], far[0], 5e-5);
    EXPECT_NE(std::string::npos, printed.find("вне объёма; отсекает плоскость: дальняя"));
    EXPECT_NE(std::string::npos, printed.find("Что видно в окне сцены"));
    EXPECT_NE(std::string::npos, printed.find("заслонено объектом «Солнце» (тест глубины): "));
    const std::vector<double> compactNdc = numbersAfter(printed, "NDC (после деления на w) ");
    ASSERT_EQ(3u, compactNdc.size()) << printed;
    EXPECT_EQ(1.0, compactNdc[2]) << "three decimals";
    static ChainEditsFile file;
    std::string why;
    EXPECT_TRUE(parseChainEdits(printed, 5, learnedChainOf, file, why)) << why;

    labKey('d', false);
    const std::string full = harness::printedByP();
    const std::vector<double> ndc = numbersAfter(full, "NDC (после деления на w) ");
    ASSERT_EQ(3u, ndc.size()) << full;
    EXPECT_NEAR(e.ndc[2], ndc[2], 1e-7);
    EXPECT_GT(ndc[2], 1.0) << "beyond the far plane";
    const std::vector<double> fullFar = numbersAfter(full, "z <= w (дальняя): нет, за пределом на ");
    ASSERT_EQ(1u, fullFar.size());
    EXPECT_NEAR(e.clip[2] - e.clip[3], fullFar[0], 1e-5);
    EXPECT_TRUE(parseChainEdits(full, 5, learnedChainOf, file, why)) << why;
}

// Scene 1's glOrtho(-100, 100, 100, -100, -200, 200): y up in the eye is
// down on the screen, and the normalized y says so with its sign.
TEST_F(PointFollowed, SceneOnesMirroredYInNormalizedCoordinates) {
    onLabMenu(1);
    for (int k = 0; k <= 6; ++k) onLabDisplay();  // frame 6: the electron off its start
    labKey(' ', false);
    onLabDisplay();
    const ObjectNote* electron = harness::noteNamed("Электрон 2");
    ASSERT_NE(nullptr, electron);
    ASSERT_EQ(6, electron->stepCount);
    const double turn = electron->arguments[4][0];  // its angle on the orbit, as the page shows it
    const Affine placed = translation(0, 0, -100) * turnZ(120) * turnY(turn) * translation(-70, 0, 0);
    PointPath path;
    followOrigin(*electron, lab.notes.shown.projection, lab.notes.shown.viewport, path);
    ASSERT_GT(std::fabs(placed.m[13]), 1.0) << "a point off the x axis";
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(placed.m[12 + k], path.eye[k], 1e-3) << k;
    EXPECT_NEAR(placed.m[12] / 100, path.ndc[0], 1e-6);
    EXPECT_NEAR(-placed.m[13] / 100, path.ndc[1], 1e-6) << "y mirrored";
    EXPECT_NEAR(-placed.m[14] / 200, path.ndc[2], 1e-6);
    EXPECT_NEAR((1 - placed.m[13] / 100) / 2 * 300, path.window[1], 1e-3);
    EXPECT_TRUE(path.inside);
    expectWindowIsGluProjects(*electron, path);
    // Drawn there: the electron's yellow.
    const harness::Rgb drawn = harness::framePixel(path.pixel[0], path.pixel[1]);
    EXPECT_GT(drawn.r, 150);
    EXPECT_GT(drawn.g, 150);
    EXPECT_LT(drawn.b, 100);
}

// Scene 1 in a pane of 900 x 500: its resize widens the volume to
// glOrtho(-180, 180, 100, -100, -200, 200), so an eye-space point (x, y)
// falls at window x = (x / 180 + 1) / 2 x 900 and, mirrored, y = (-y / 100
// + 1) / 2 x 500. Electron 2 off both axes tells the width from the height.
TEST_F(PointFollowed, InAWidePaneTheWindowCoordinatesUseTheViewportsWidthAndHeight) {
    onLabMenu(1);
    onReshape(900, 500);
    for (int k = 0; k <= 6; ++k) onLabDisplay();
    labKey(' ', false);
    onLabDisplay();
    const int viewport[4] = {0, 0, 900, 500};
    for (int k = 0; k < 4; ++k) ASSERT_EQ(viewport[k], lab.notes.shown.viewport[k]);
    const ObjectNote* electron = harness::noteNamed("Электрон 2");
    ASSERT_NE(nullptr, electron);
    const double turn = electron->arguments[4][0];
    const Affine placed = translation(0, 0, -100) * turnZ(120) * turnY(turn) * translation(-70, 0, 0);
    const double x = placed.m[12], y = placed.m[13];
    ASSERT_GT(std::fabs(y), 5.0) << "a point off the x axis";
    const double window[2] = {(x / 180 + 1) / 2 * 900, (-y / 100 + 1) / 2 * 500};
    PointPath path;
    followOrigin(*electron, lab.notes.shown.projection, lab.notes.shown.viewport, path);
    EXPECT_NEAR(window[0], path.window[0], 1e-3);
    EXPECT_NEAR(window[1], path.window[1], 1e-3);
    expectWindowIsGluProjects(*electron, path);
    // The pixel the page names, from the figures.
    for (int k = 0; k < 3; ++k) labKey('\t', false);
    ASSERT_EQ(2, lab.selection.object);
    EXPECT_TRUE(pageHas("пиксель (столбец, строка снизу) (" + std::to_string(int(std::floor(window[0]))) +
                        ", " + std::to_string(int(std::floor(window[1]))) + ")"));
}

// Scene 3 at rest with far brought in to 350: the middle of the bar's far
// end, (0, 0, -100) in the bar's coordinates, lies 400 from the eye. Through
// gluPerspective(60, 1, 0.5, 350) its clip z is 350.5 / 349.5 x 400 - 350 /
// 349.5 = 400.143 at w = 400: the far test fails, by 0.143.
TEST_F(PointFollowed, APointOfSceneThreesFarEndBeyondTheFarPlaneBroughtIn) {
    onLabMenu(3);
    labKey(' ', false);
    ASSERT_EQ(EditRefusal::none, setProjectionArgument(lab.edits, currentScene, 3, 350));
    reissueProjection();
    onLabDisplay();
    const ObjectNote* bar = harness::noteNamed("Брусок");
    ASSERT_NE(nullptr, bar);
    const double farEnd[3] = {0, 0, -100};
    PointPath path;
    followPoint(*bar, farEnd, lab.notes.shown.projection, lab.notes.shown.viewport, path);
    EXPECT_NEAR(-400, path.eye[2], 1e-3);
    const double z = 350.5 / 349.5 * 400 - 350 / 349.5;
    EXPECT_NEAR(z, path.clip[2], 1e-3);
    EXPECT_NEAR(400, path.clip[3], 1e-3);
    EXPECT_NEAR(400 - z, path.margin[int(ClipPlane::far)], 1e-3);
    EXPECT_FALSE(path.inside);
    for (ClipPlane plane : {ClipPlane::left, ClipPlane::right, ClipPlane::bottom, ClipPlane::top,
                            ClipPlane::near})
        EXPECT_GT(path.margin[int(plane)], 0) << int(plane);
}

}  // namespace
