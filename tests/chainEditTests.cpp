// Editing the chains and the projection in the lab, in-process on real GL:
// after each kind of edit (an argument typed or stepped, two calls swapped, a
// call switched off, a chain or everything put back) the modelview matrix GL
// holds where each object is drawn is the product of the edited calls, the
// objects after a shared part following it; the projection GL holds is the
// edited call's; what would be degenerate is refused with a note and no GL
// error; put back, the lab draws the lesson's calls and picture again.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/matrixPage.h"
#include "lab/pure/numberText.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labEditing.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "scenes/viewAngles.h"
#include "tests/affine.h"
#include "tests/labHarness.h"

namespace {

using ChainEdit = harness::LabTest;

using harness::noteNamed;
using harness::pageHas;

using harness::onPage;

// Scene 5 at frame 10, tilted by 35 degrees and paused: the Earth at 50
// degrees on its orbit, the Moon at 150 on its own.
void solarSystemAtFrameTen() {
    onLabMenu(5);
    rotationX = 35;
    for (int k = 0; k <= 10; ++k) onLabDisplay();
    labKey(' ', false);
    onLabDisplay();
}

const Affine sunPlace = translation(0, 0, -300);
const Affine tilt = turnX(35);
Affine earthPlace(double angle) { return turnY(angle) * translation(105, 0, 0); }
const Affine moonPlace = turnY(150) * translation(30, 0, 0);


TEST_F(ChainEdit, EachKindOfEditIsTheMatrixWhereEachObjectIsDrawnChildrenIncluded) {
    const struct {
        const char* what;
        const char* keys;  // after Tab Tab: the Earth selected, its first call
        Affine earth, moon;
        const char* shown;  // on the page
    } cases[] = {
        {"the Earth's turn typed as 80: earthAngle + 30", "vv80E",
         sunPlace * tilt * earthPlace(80), sunPlace * tilt * earthPlace(80) * moonPlace,
         "glRotatef(80 /* earthAngle + 30 */, 0, 1, 0)"},
        {"the Earth's turn stepped twice by ]", "vv]]",
         sunPlace * tilt * earthPlace(60), sunPlace * tilt * earthPlace(60) * moonPlace,
         "glRotatef(60 /* earthAngle + 10 */, 0, 1, 0)"},
        {"the Earth's translation moved before its turn", "vvx",
         sunPlace * tilt * translation(105, 0, 0) * turnY(50),
         sunPlace * tilt * translation(105, 0, 0) * turnY(50) * moonPlace,
         "glTranslatef(105, 0, 0)"},
        {"the tilt switched off", "vD", sunPlace * earthPlace(50),
         sunPlace * earthPlace(50) * moonPlace, "// glRotatef(35, 1, 0, 0)"},
        {"the orbit's radius typed as 150", "vvv150E",
         sunPlace * tilt * turnY(50) * translation(150, 0, 0),
         sunPlace * tilt * turnY(50) * translation(150, 0, 0) * moonPlace,
         "glTranslatef(150 /* было 105 */, 0, 0)"},
        {"an edit, then Backspace: the Earth's chain as in the lesson", "vv80EB",
         sunPlace * tilt * earthPlace(50), sunPlace * tilt * earthPlace(50) * moonPlace,
         "glRotatef(50, 0, 1, 0)"},
        {"three edits, then R: everything as in the lesson", "vv80EvxDR",
         sunPlace * tilt * earthPlace(50), sunPlace * tilt * earthPlace(50) * moonPlace,
         "glRotatef(50, 0, 1, 0)"},
    };
    for (const auto& c : cases) {
        harness::restartLab(harness::labDefaults());
        solarSystemAtFrameTen();
        onPage("TT");
        ASSERT_EQ(1, lab.selection.object);
        onPage(c.keys);
        const ObjectNote* sun = noteNamed("Солнце");
        const ObjectNote* earth = noteNamed("Земля");
        const ObjectNote* moon = noteNamed("Луна");
        ASSERT_TRUE(sun != nullptr && earth != nullptr && moon != nullptr) << c.what;
        EXPECT_EQ(10, lab.notes.shown.frame) << c.what << ": the paused frame, drawn again";
        expectMatrix(sunPlace, sun->modelview, 1e-3, std::string(c.what) + ", the Sun");
        expectMatrix(c.earth, earth->modelview, 1e-3, std::string(c.what) + ", the Earth");
        expectMatrix(c.moon, moon->modelview, 1e-3, std::string(c.what) + ", the Moon");
        EXPECT_TRUE(pageHas(c.shown)) << c.what << ": the page shows " << c.shown;
        EXPECT_TRUE(harness::glErrors().empty()) << c.what;
    }
}

TEST_F(ChainEdit, AnEditedAnimatedArgumentKeepsFollowingItsVariable) {
    onLabMenu(5);
    onLabDisplay();
    onPage("TTvv30E");  // earthAngle + 30 from frame 0 on
    for (int frame = 2; frame <= 6; ++frame) {
        onLabDisplay();
        const ObjectNote* earth = noteNamed("Земля");
        ASSERT_NE(nullptr, earth);
        expectMatrix(sunPlace * earthPlace(5.0 * lab.notes.shown.frame + 30), earth->modelview, 1e-3,
                     "frame " + std::to_string(lab.notes.shown.frame));
    }
}

TEST_F(ChainEdit, TheProjectionsArgumentsEditedAreTheMatrixGlHolds) {
    // Tab past every object selects the projection: scene 1 has four objects, scene 4 too.
    onLabMenu(1);
    onLabDisplay();
    onPage("TTTTT-50E");  // glOrtho(-50, 100, 100, -100, -200, 200)
    std::vector<float> p = harness::projectionMatrix();
    EXPECT_NEAR(2.0 / 150, p[0], 1e-6);
    EXPECT_NEAR(-50.0 / 150, p[12], 1e-6);
    EXPECT_NEAR(-0.01, p[5], 1e-7) << "the mirrored bottom and top as the lesson has them";
    EXPECT_TRUE(pageHas("glOrtho([-50 /* было -100 */], 100, 100, -100, -200, 200)"));

    onLabMenu(4);
    onLabDisplay();
    onPage("TTTTT90E");  // gluPerspective(90, 1, 1, 500)
    p = harness::projectionMatrix();
    EXPECT_NEAR(1.0, p[5], 1e-6) << "1 / tan(45 degrees)";
    EXPECT_NEAR(1.0, p[0], 1e-6);
    EXPECT_NEAR(-501.0 / 499, p[10], 1e-6);
    EXPECT_NEAR(-1000.0 / 499, p[14], 1e-5);
    onPage("B");  // Backspace: the lesson's 45 degrees
    EXPECT_NEAR(1 / std::tan(22.5 * M_PI / 180), harness::projectionMatrix()[5], 1e-5);
    EXPECT_TRUE(harness::glErrors().empty());
}

TEST_F(ChainEdit, DegenerateValuesAreRefusedWithALineAndNoGlError) {
    const struct {
        int scene;
        const char* keys;  // from the scene's start
        const char* note;
    } cases[] = {
        {1, "TTTTT>-100E", "Отказано: left = right или bottom = top"},   // right onto left
        {1, "TTTTT>>-100E", "Отказано: left = right или bottom = top"},  // bottom onto top
        {1, "TTTTT>>>>>-200E", "Отказано: near = far"},
        {4, "TTTTT>>0E", "Отказано: near <= 0 в перспективе"},
        {4, "TTTTT>>>1E", "Отказано: near = far"},
        {4, "TTTTT180E", "Отказано: угол обзора вне (0, 180)"},
        {4, "TTTTT>0E", "Отказано: aspect <= 0"},
        {1, "TTvv>>0E", "Отказано: ось поворота (0, 0, 0)"},  // Electron 1's turn about (0, 0, 0)
        {5, "TTvvv1.2.3E", "Отказано: не число"},
        // A value typed is read whole: no prefix of it, no other notation.
        {5, "TTvvv12abcE", "Отказано: не число"},
        {5, "TTvvv0x10E", "Отказано: не число"},
        {5, "TTvvv1,5E", "Отказано: не число"},
        {5, "TTvvv-infE", "Отказано: не число"},
        {5, "TTvvv-nanE", "Отказано: не число"},
        {5, "TTvvv1e39E", "Отказано: не число"},  // beyond a float
        {5, "TTvvv2eE", "Отказано: не число"},  // an exponent without digits
        {5, "TTvvv1e+E", "Отказано: не число"},
        {5, "TTvvv3\\E-E", "Отказано: не число"},
        {4, "TTTTT1e30E", "Отказано: угол обзора вне (0, 180)"},
        {1, "TTTTT>>1e300E", "Отказано: матрица не обратима во float: объёма видимости нет"},
    };
    for (const auto& c : cases) {
        const std::string what = "scene " + std::to_string(c.scene) + ", " + c.keys;
        harness::restartLab(harness::labDefaults());
        onLabMenu(c.scene);
        onLabDisplay();
        const std::vector<float> projection = harness::projectionMatrix();
        const std::vector<float> modelviews = [] {
            std::vector<float> all;
            for (int k = 0; k < lab.notes.shown.count; ++k)
                all.insert(all.end(), lab.notes.shown.objects[k].modelview,
                           lab.notes.shown.objects[k].modelview + 16);
            return all;
        }();
        labKey(' ', false);  // paused: the frame drawn again must be the same
        onLabDisplay();
        onPage(c.keys);
        EXPECT_TRUE(pageHas(c.note)) << what;
        EXPECT_EQ(projection, harness::projectionMatrix()) << what;
        for (int k = 0; k < lab.notes.shown.count; ++k)
            for (int e = 0; e < 16; ++e)
                EXPECT_EQ(modelviews[size_t(k * 16 + e)], lab.notes.shown.objects[k].modelview[e])
                    << what;
        EXPECT_TRUE(harness::glErrors().empty()) << what;
    }
}

// A whole call typed is read whole: its name, if written, must be the
// selected call's, every argument a number (a float's f allowed, as code
// writes it), as many as it takes.
TEST(CallText, IsReadWholeOrNotAtAll) {
    const struct {
        const char* text;
        const char* name;
        int count;
        CallTextProblem problem;
        std::vector<double> values;
    } cases[] = {
        {"glOrtho(-100, 100, -100, 100, -200, 200)", "glOrtho", 6, CallTextProblem::none,
         {-100, 100, -100, 100, -200, 200}},
        {"  glRotatef (90.0f, 1.0f, 0.0f, 0.0f);  ", "glRotatef", 4, CallTextProblem::none,
         {90, 1, 0, 0}},
        {"(1, 2.5, -3e1)", "glTranslatef", 3, CallTextProblem::none, {1, 2.5, -30}},
        {"1, 2, 3", "glTranslatef", 3, CallTextProblem::notANumber, {}},  // no parentheses
        {"makeRotation(0.5, 0, 1, 0, m)", "makeRotation", 4, CallTextProblem::none, {0.5, 0, 1, 0}},
        {"m[12], m[13], m[14] = 0, 0, -2.5", "m[12], m[13], m[14] =", 3, CallTextProblem::none,
         {0, 0, -2.5}},
        {"glTranslatef(1, 2, 3)", "glRotatef", 4, CallTextProblem::otherName, {}},
        {"gluPerspective(45, 1, 1, 500)", "glOrtho", 6, CallTextProblem::otherName, {}},
        {"glRotatef(1, 2, 3)", "glRotatef", 4, CallTextProblem::argumentCount, {}},
        {"(1, 2, 3, 4, 5)", "glRotatef", 4, CallTextProblem::argumentCount, {}},
        {"glRotatef(1, 2, x, 4)", "glRotatef", 4, CallTextProblem::notANumber, {}},
        {"glRotatef(1, 2, 3, 4", "glRotatef", 4, CallTextProblem::notANumber, {}},
        {"(1, 0x10, 3)", "glTranslatef", 3, CallTextProblem::notANumber, {}},
        {"(1, 1e39, 3)", "glTranslatef", 3, CallTextProblem::notANumber, {}},
        // The largest float as printed shortest, which rounds to it; the next
        // spelling up rounds to infinity.
        {"(3.4028235e38, 0, -3.4028235e38)", "glTranslatef", 3, CallTextProblem::none,
         {3.4028235e38, 0, -3.4028235e38}},
        {"(3.4028236e38, 0, 0)", "glTranslatef", 3, CallTextProblem::notANumber, {}},
        {"(1, 2e, 3)", "glTranslatef", 3, CallTextProblem::notANumber, {}},
        {"(1, 1e+, 3)", "glTranslatef", 3, CallTextProblem::notANumber, {}},
        {"(1, 3E-, 3)", "glTranslatef", 3, CallTextProblem::notANumber, {}},
        {"(1, , 3)", "glTranslatef", 3, CallTextProblem::notANumber, {}},
        {"(1, 2, 3) 4", "glTranslatef", 3, CallTextProblem::notANumber, {}},
        {"(1, 2, 3)(4)", "glTranslatef", 3, CallTextProblem::notANumber, {}},
    };
    for (const auto& c : cases) {
        std::vector<double> values;
        EXPECT_EQ(c.problem, parseCallText(c.text, c.name, c.count, values)) << c.text;
        if (c.problem == CallTextProblem::none) {
            EXPECT_EQ(c.values, values) << c.text;
        }
    }
}

// Enter with nothing typed begins the selected call whole: glOrtho's two y
// arguments swap in one edit, where one at a time the first is refused
// (bottom = top on the way); a rotation's axis turns from y to x at once.
TEST_F(ChainEdit, AWholeCallTypedReplacesAllItsArgumentsInOneEdit) {
    onLabMenu(1);
    onLabDisplay();
    labKey(' ', false);
    onPage("TTTTT>>-100E");  // one at a time: bottom := -100 meets top = -100
    EXPECT_TRUE(pageHas("Отказано: left = right или bottom = top"));
    harness::restartLab(harness::labDefaults());
    onLabMenu(1);
    onLabDisplay();
    labKey(' ', false);
    onPage("TTTTTE");
    EXPECT_TRUE(pageHas("[glOrtho(_]")) << "the call's name written, its arguments to come";
    onPage("-100, 100, -100, 100, -200, 200)E");
    EXPECT_FALSE(pageHas("Отказано"));
    EXPECT_TRUE(pageHas("glOrtho([-100], 100, -100 /* было 100 */, 100 /* было -100 */, -200, 200)"));
    const std::vector<float> p = harness::projectionMatrix();
    EXPECT_FLOAT_EQ(0.01f, p[5]) << "2 / (top - bottom): +y up now";
    EXPECT_FLOAT_EQ(0.0f, p[13]);
    EXPECT_FLOAT_EQ(0.01f, p[0]);

    // Электрон 3's glRotatef(90, 0, 1, 0) turned about x in one edit; one
    // argument at a time, y := 0 first would be a turn about (0, 0, 0).
    labKey(27, false);
    onPage("TTTTvvvv(90, 1, 0, 0)E");
    EXPECT_FALSE(pageHas("Отказано"));
    const ObjectNote* electron = noteNamed("Электрон 3");
    ASSERT_NE(nullptr, electron);
    EXPECT_EQ(1.0f, electron->arguments[4][1]);
    EXPECT_EQ(0.0f, electron->arguments[4][2]);
    EXPECT_EQ(0.0f, electron->arguments[4][3]);
    EXPECT_TRUE(harness::glErrors().empty());

    const struct {
        const char* keys;
        const char* note;
    } refused[] = {
        {"TTTTvvvv(90, 0, 0, 0)E", "Отказано: ось поворота (0, 0, 0)"},
        {"TTTTvvvv(90, 1, 0)E", "Отказано: не столько аргументов, сколько у вызова"},
        {"TTTTvvvv(90, 1, 0, zero)E", "Отказано: не число"},
        {"TTTTTE-100, -100, -100, 100, -200, 200)E", "Отказано: left = right или bottom = top"},
    };
    for (const auto& c : refused) {
        labKey(27, false);
        const std::vector<float> before = harness::projectionMatrix();
        onPage(c.keys);
        EXPECT_TRUE(pageHas(c.note)) << c.keys;
        EXPECT_EQ(before, harness::projectionMatrix()) << c.keys;
        electron = noteNamed("Электрон 3");
        EXPECT_EQ(1.0f, electron->arguments[4][1]) << c.keys << ": the call as it was";
    }
}

// However long, a typed value is read as a whole, and what a key would do
// otherwise (x swaps, p prints) is part of the value while it is typed.
TEST_F(ChainEdit, ATypedValueIsReadWhole) {
    const struct {
        const char* keys;
        const char* call;
    } cases[] = {
        {"TTvvv0000000000000000000000000000001E", "glTranslatef(1 /* было 105 */, 0, 0)"},
        {"TTvvv123456789012345678901234E", "glTranslatef(1.2345679e+23 /* было 105 */, 0, 0)"},
        {"TTvvv1e2E", "glTranslatef(100 /* было 105 */, 0, 0)"},
    };
    for (const auto& c : cases) {
        harness::restartLab(harness::labDefaults());
        onLabMenu(5);
        onLabDisplay();
        labKey(' ', false);
        onLabDisplay();
        onPage(c.keys);
        EXPECT_TRUE(pageHas(c.call)) << c.keys;
        EXPECT_FALSE(pageHas("Отказано")) << c.keys;
    }
}

// Edits that must leave the rest alone: x on a part's last call is refused
// and the chain stays; Backspace on one object puts back its chain only.
TEST_F(ChainEdit, RefusedAndPutBackEditsLeaveTheRestAsItWas) {
    onLabMenu(5);
    onLabDisplay();
    labKey(' ', false);
    onLabDisplay();
    const std::vector<float> before(lab.notes.shown.objects[1].modelview,
                                    lab.notes.shown.objects[1].modelview + 16);
    onPage("TTvvvx");  // the Earth's glTranslatef(105, 0, 0): the last call of its part
    EXPECT_TRUE(pageHas("Отказано: следующий вызов — из другой части цепочки"));
    EXPECT_EQ(before, std::vector<float>(lab.notes.shown.objects[1].modelview,
                                         lab.notes.shown.objects[1].modelview + 16));
    EXPECT_FALSE(anyEdits(lab.edits));

    // Scene 1: electron 1's ring turn, electron 2's and the projection's
    // left edge edited; Backspace on electron 2 puts back its chain only.
    onLabMenu(1);
    onLabDisplay();
    onPage("TTvvv]");          // electron 1's glRotatef(atomAngle, ...)
    onPage("\x1bTTTvvvv]");     // electron 2's glRotatef(atomAngle + 90, ...)
    onPage("\x1bTTTTT-90E");    // glOrtho(-90, ...)
    onPage("\x1bTTTB");         // Backspace on electron 2
    EXPECT_TRUE(pageHas("/* atomAngle + 5 */")) << "electron 1's edit stays";
    EXPECT_FALSE(pageHas("/* atomAngle + 95 */")) << "electron 2's is put back";
    EXPECT_TRUE(pageHas("glOrtho(-90")) << "the projection's edit stays";
}

// The lesson's own value typed again is no edit: no "было", nothing to put back.
TEST_F(ChainEdit, TheLessonsValueRetypedIsNoEdit) {
    for (const char* keys : {"TTTTT45E", "TTTTT50E45E", "TTvvv105E", "TTvvv100E105E", "TvDD"}) {
        harness::restartLab(harness::labDefaults());
        onLabMenu(keys[2] == 'v' || keys[1] == 'v' ? 5 : 4);
        onLabDisplay();
        labKey(' ', false);
        onLabDisplay();
        onPage(keys);
        EXPECT_FALSE(pageHas("было")) << keys;
        EXPECT_FALSE(anyEdits(lab.edits)) << keys;
    }
}

TEST_F(ChainEdit, ExtremeValuesDrawWithoutAnError) {
    const char* const keys[] = {"TTvv1000000E", "TTvvv1000000E", "TTvvv-1000000E",
                                "TTTT1000000E"};  // scene 5: a turn, a distance, the projection's angle
    for (const char* k : keys) {
        harness::restartLab(harness::labDefaults());
        onLabMenu(5);
        onLabDisplay();
        onPage(k);
        for (int frame = 0; frame < 3; ++frame) onLabDisplay();
        EXPECT_TRUE(harness::glErrors().empty()) << k;
    }
}

TEST_F(ChainEdit, SwappedTwiceOrPutBackTheLabDrawsTheLessonsCallsAndPicture) {
    const struct {
        int scene;
        const char* swap;  // selects a call and swaps it with the next
    } cases[] = {
        {1, "Tvx"},    // the nucleus's two turns
        {5, "TTvvx"},  // the Earth's turn and its step out to the orbit
    };
    for (const auto& c : cases) {
        const int scene = c.scene;
        const std::string where = "scene " + std::to_string(scene);
        harness::restartLab(harness::labDefaults());
        onLabMenu(scene);
        rotationX = 30;
        rotationY = -45;
        for (int k = 0; k < 5; ++k) onLabDisplay();
        labKey(' ', false);
        const std::vector<std::string> lesson = harness::traceCalls(onLabDisplay);
        const unsigned long long lessonPicture = harness::frameHash();

        onPage(c.swap);
        const unsigned long long swapped = harness::frameHash();
        EXPECT_NE(lessonPicture, swapped) << where << ": x changes the picture";
        onPage("x");
        EXPECT_EQ(lessonPicture, harness::frameHash()) << where << ": x again restores it";
        EXPECT_EQ(lesson, harness::traceCalls(onLabDisplay)) << where;

        onPage("vv5E^D>]]]R");
        EXPECT_EQ(lesson, harness::traceCalls(onLabDisplay)) << where << ": after R";
        EXPECT_EQ(lessonPicture, harness::frameHash()) << where << ": after R";
    }
}

}  // namespace

namespace {

TEST_F(ChainEdit, TheLessonsOutlineShowsBehindAnEditedPictureOnlyAndLeavesTheStateAsItWas) {
    for (int scene = 1; scene <= 7; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        harness::restartLab(harness::labDefaults());
        onLabMenu(scene);
        rotationX = 20;
        rotationY = 30;
        for (int k = 0; k < 3; ++k) onLabDisplay();
        labKey(' ', false);
        onLabDisplay();
        const unsigned long long lesson = harness::frameHash();
        const harness::RenderState state = harness::renderState();
        labKey('g', false);
        onLabDisplay();
        EXPECT_EQ(lesson, harness::frameHash()) << where << ": nothing edited, nothing outlined";
        // Tab past every object: the projection's first argument, a wider or narrower view.
        onPage((std::string(size_t(lab.notes.shown.count + 1), 'T') + "30E").c_str());
        const unsigned long long withOutline = harness::frameHash();
        labKey('g', false);
        onLabDisplay();
        const unsigned long long edited = harness::frameHash();
        EXPECT_NE(lesson, edited) << where << ": the edit shows";
        EXPECT_NE(edited, withOutline) << where << ": the outline shows behind it";
        EXPECT_TRUE(harness::renderState() == state) << where;
        EXPECT_TRUE(harness::glErrors().empty()) << where;
    }
}

}  // namespace

#include <cstdio>

#include "lab/pure/chainFile.h"

namespace {

// What p prints: the page with every call as the calls issue it.
std::string printed() {
    static Page page;
    PageOptions options;
    options.forPrint = true;
    composePage(lab.notes.shown, lab.notes.previous, lab.edits, options, page);
    std::FILE* file = std::tmpfile();
    printPage(page, file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
    std::fclose(file);
    return text;
}

// Its lines but the matrices' rows, whose change marks depend on the frame before.
std::vector<std::string> callLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.find_first_not_of(" 0123456789.-e*") != std::string::npos) lines.push_back(line);
        line.clear();
    }
    return lines;
}

TEST_F(ChainEdit, WhatPPrintsLoadsBackAsTheSameEditsAndPicture) {
    const struct {
        int scene;
        const char* keys;
    } cases[] = {
        {1, "Tvx>>]]TvvD"},         // the nucleus's turns swapped, one axis stepped; a call off
        {5, "TTvv30EvvvTTTTT>0.8E"},  // the Earth's turn and the Moon's orbit; an aspect
        {6, "Tv-1.5E^]"},            // the torus's own translation and spin
        {7, "TTv2EvD"},              // the small sphere's group place and turn
        {2, "TT-200E>>>>>300E"},     // the orthographic bar's volume
    };
    for (const auto& c : cases) {
        const std::string where = "scene " + std::to_string(c.scene) + ", " + c.keys;
        harness::restartLab(harness::labDefaults());
        onLabMenu(c.scene);
        rotationX = 20;
        rotationY = -30;
        for (int k = 0; k < 4; ++k) onLabDisplay();
        labKey(' ', false);
        onLabDisplay();
        onPage(c.keys);
        const std::string text = printed();
        const unsigned long long picture = harness::frameHash();

        static ChainEditsFile file;
        std::string why;
        ASSERT_TRUE(parseChainEdits(text, 0, learnedChainOf, file, why)) << where << ": " << why << "\n" << text;
        EXPECT_EQ(c.scene, file.scene) << where;
        labKey('R', false);
        onLabDisplay();
        EXPECT_NE(picture, harness::frameHash()) << where << ": R undoes the edits";
        applyChainEdits(file, lab.edits);
        glutSetWindow(lab.panes.scene);
        onReshape(300, 300);  // the projection issued again, as a start with the file does
        onPage("");
        EXPECT_EQ(picture, harness::frameHash()) << where;
        const std::vector<std::string> before = callLines(text), after = callLines(printed());
        ASSERT_EQ(before.size(), after.size()) << where;
        for (size_t k = 0; k < before.size(); ++k) EXPECT_EQ(before[k], after[k]) << where;
    }
}

// A start takes a file's edits, not its pose, and says so: p at frame 5,
// turned by 10 degrees, loads at frame 0 with that said in one line.
TEST_F(ChainEdit, AFilesPoseIsSaidNotTaken) {
    onLabMenu(1);
    for (int k = 0; k <= 5; ++k) onLabDisplay();
    rotationX = 10;
    labKey(' ', false);
    onLabDisplay();
    ASSERT_EQ(5, lab.notes.shown.frame);
    onPage("Tv>]");  // an edit, so that the file has something to make
    static ChainEditsFile file;
    std::string why;
    ASSERT_TRUE(parseChainEdits(printed(), 0, learnedChainOf, file, why)) << why;
    EXPECT_EQ(5, file.printedFrame);
    EXPECT_EQ(10.0, file.printedRotationX);
    EXPECT_EQ("printed at frame 5, turned by 10 and 0 degrees: the lab starts with its edits at "
              "frame 0, unturned",
              poseNotTaken(file));
    ASSERT_TRUE(parseChainEdits("1) x — frame 0\nNucleus\n  glTranslatef(0, 0, -150)\n"
                                "  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
                                "  glRotatef(0 /* rotationY */, 0, 1, 0)\n",
                                0, learnedChainOf, file, why))
        << why;
    EXPECT_EQ("", poseNotTaken(file)) << "frame 0, unturned: nothing to say";
}

// p names an argument with a factor as it is made, and reads it back so.
TEST_F(ChainEdit, AFactorsCommentReadsBackAsWritten) {
    onLabMenu(7);
    for (int k = 0; k < 3; ++k) onLabDisplay();
    labKey(' ', false);
    onLabDisplay();
    onPage("TTvv[");  // the small sphere's glRotatef(-2 * worldAngle, ...), 5 degrees less
    const std::string text = printed();
    EXPECT_NE(std::string::npos, text.find("/* -2 * worldAngle - 5 */")) << text;
    auto sphere = [] {
        const ObjectNote* note = noteNamed("Малая сфера");
        return std::vector<float>(note->modelview, note->modelview + 16);
    };
    const std::vector<float> edited = sphere();
    static ChainEditsFile file;
    std::string why;
    ASSERT_TRUE(parseChainEdits(text, 0, learnedChainOf, file, why)) << why;
    labKey('R', false);
    onLabDisplay();
    EXPECT_NE(edited, sphere());
    applyChainEdits(file, lab.edits);
    onPage("");
    EXPECT_EQ(edited, sphere());
}

TEST_F(ChainEdit, BadChainFilesAreRefusedWithTheLineAndWhy) {
    const struct {
        std::string text;
        int sceneGiven;
        std::string why;
    } cases[] = {
        {"5) x\nЗемля — глубина стека 2\n  glTranslatef(0, 0, -300)\n", 0,
         "line 2: Earth's chain has 4 calls, the file gives 1"},
        {"5) x\nЗемля\n  glTranslatef(0, 0, -300)\n  glRotatef(35, 1, 0, 0)\n"
         "  glRotatef(0 /* earthAngle */, 0, 1, 0)\n  glTranslatef(105, 0, 0)\n", 0,
         "line 4: argument 1 follows rotationX: write /* rotationX */ after it"},
        {"5) x\nEarth — stack depth 2\n  glTranslatef(0, 0, -300)\n"
         "  glRotatef(0 /* rotationX */, 1, 0, 0)\n  glScalef(2, 2, 2)\n", 0,
         "line 5: glScalef is not a call of Earth's chain"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, abc)\n", 0, "line 3: \"abc\" is not a number"},
        {"1) x\nЯдро\n  glTranslatef(0, 0)\n", 0, "line 3: takes 3 arguments, not 2"},
        {"1) x\nЯдро\n  glRotatef(0, 0, 0, -100)\n  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
         "  glRotatef(0 /* rotationY */, 0, 1, 0)\n", 0,
         "line 3: argument 1 follows rotationX: write /* rotationX */ after it"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, -100)\n  glTranslatef(0, 0, -100)\n"
         "  glRotatef(0 /* rotationY */, 0, 1, 0)\n", 0,
         "line 4: not a call of Nucleus's chain at this place"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, -100)\n  glRotatef(0 /* rotationX */, 0, 0, 0)\n"
         "  glRotatef(0 /* rotationY */, 0, 1, 0)\n", 0, "line 4: a rotation about (0, 0, 0)"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, -100)\n  glRotatef(0 /* spinAngle */, 1, 0, 0)\n", 0,
         "line 4: \"spinAngle\" is none of the scenes' variables"},
        {"  glTranslatef(0, 0, -100)\n", 0, "line 1: a call outside any object's block"},
        {"5) x\n", 1, "line 1: the edits are of scene 5, the lab shows scene 1"},
        {"1) x\nПроекция — gluPerspective(45, 1, 1, 500)\n", 0,
         "line 2: scene 1 projects with glOrtho"},
        {"4) x\nProjection — gluPerspective(45, 1, 0, 500)\n", 0,
         "line 2: refused: near <= 0 in a perspective"},
        {"2) x\nProjection — glOrtho(-120, -120, -120, 120, -240, 240)\n", 0,
         "line 2: refused: left = right or bottom = top"},
        {"5) x\nЛуна\n  glTranslatef(0, 0, -300)\n  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
         "  glRotatef(0 /* earthAngle */, 0, 1, 0)\n  glTranslatef(105, 0, 0)\n"
         "  glRotatef(0 /* moonAngle */, 0, 1, 0)\n  glTranslatef(30, 0, 0)\n"
         "Земля\n  glTranslatef(0, 0, -300)\n  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
         "  glRotatef(0 /* earthAngle */, 0, 1, 0)\n  glTranslatef(99, 0, 0)\n", 0,
         "line 12: the calls it shares with line 5 are not the same"},
        // Numbers beyond a float, and projections whose matrix GL or the
        // outside view could not use.
        {"1) x\nЯдро\n  glTranslatef(0, 0, 1e39)\n  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
         "  glRotatef(0 /* rotationY */, 0, 1, 0)\n", 0,
         "line 3: argument 3: \"1e39\" lies beyond a float's range"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, 100000000000000000000000000000000000000000000000000)\n"
         "  glRotatef(0 /* rotationX */, 1, 0, 0)\n  glRotatef(0 /* rotationY */, 0, 1, 0)\n", 0,
         "line 3: argument 3: \"1" + std::string(39, '0') + "…\" lies beyond a float's range"},
        {"5) x\nЗемля\n  glTranslatef(0, 0, -300)\n  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
         "  glRotatef(0 /* earthAngle + 1e39 */, 0, 1, 0)\n  glTranslatef(105, 0, 0)\n", 0,
         "line 5: argument 1: an offset beyond a float's range"},
        {"1) x\nProjection — glOrtho(-1e-300, 1e-300, 100, -100, -200, 200)\n", 0,
         "line 2: refused: no inverse in float: the matrix has no viewing volume"},
        {"1) x\nProjection — glOrtho(-1e300, 1e300, 100, -100, -200, 200)\n", 0,
         "line 2: refused: no inverse in float: the matrix has no viewing volume"},
        {"4) x\nProjection — gluPerspective(45, 1, 1e300, 1e301)\n", 0,
         "line 2: refused: no inverse in float: the matrix has no viewing volume"},
        {"4) x\nProjection — gluPerspective(45, 1, 1, 0)\n", 0,
         "line 2: refused: no inverse in float: the matrix has no viewing volume"},
        {"4) x\nProjection — gluPerspective(45, 1, 1e-30, 1e300)\n", 0,
         "line 2: refused: no inverse in float: the matrix has no viewing volume"},
        // Numbers read whole: no prefix, no other notation.
        {"1) x\nЯдро\n  glTranslatef(0, 0, 12abc)\n", 0, "line 3: \"12abc\" is not a number"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, 0x10)\n", 0, "line 3: \"0x10\" is not a number"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, 2e)\n", 0, "line 3: \"2e\" is not a number"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, 1e+)\n", 0, "line 3: \"1e+\" is not a number"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, 3E-)\n", 0, "line 3: \"3E-\" is not a number"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, inf)\n", 0, "line 3: \"inf\" is not a number"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, nan)\n", 0, "line 3: \"nan\" is not a number"},
        {"1) x\nЯдро\n  glTranslatef(0, 0, 1,5)\n", 0, "line 3: takes 3 arguments, not 4"},
        {"6) x\nТор\n  makeRotation(0 /* 0.0m75 * torusAngle */, 0, 1, 0, m)\n", 0,
         "line 3: \"0.0m75\" before * is not a number"},
        {"5) x\nЛуна\n  glTranslatef(0, 0, -300)\n  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
         "  glRotatef(0 /* earthAngle */, 0, 1, 0)\n  glTranslatef(105, 0, 0)\n"
         "  glRotatef(0 /* 2 * moonAngle */, 0, 1, 0)\n  glTranslatef(30, 0, 0)\n", 0,
         "line 7: argument 1 follows moonAngle: write /* moonAngle */ after it"},
        // What a call line is, strictly.
        {"1) x\nProjection — glOrtho(-100, 100, 100, -100, -200, 200) oops\n", 0,
         "line 2: \"oops\" after the call"},
        {"4) x\nProjection — gluPerspectiv(45, 1, 1, 500)\n", 0,
         "line 2: gluPerspectiv is not a call of the lab's"},
        {"4) x\nЯдро\n  gluPerspective(45, 1, 1, 500)\n", 0,
         "line 3: the projection's call stands on its own heading, not indented under an "
         "object's"},
        {"5) x\nProjection — gluPerspective(45, 1, 1, 425)\nglRotatef(oops\n", 0,
         "line 3: glRotatef(...: no closing parenthesis"},
        {"7) x\nКамера\n  applyViewTransform(anything)\n", 0,
         "line 3: applyViewTransform views from the scene's camera, not \"anything\""},
        {"1) x\nЯдро\n  glTranslatef(0, 0, " + std::string(500, '7') + ")\n", 0,
         "line 3: \"7777777777777777777777777777777777777777…\" lies beyond a float's range"},
        // Nothing to edit.
        {"", 0, "no object's chain and no projection in it: nothing to edit"},
        {"1) x\nsome notes\n  with a matrix row 1 0 0 0\n", 0,
         "no object's chain and no projection in it: nothing to edit"},
    };
    for (const auto& c : cases) {
        static ChainEditsFile file;
        std::string why;
        EXPECT_FALSE(parseChainEdits(c.text, c.sceneGiven, learnedChainOf, file, why)) << c.text;
        EXPECT_EQ(c.why, why) << c.text;
    }
}

// p's text of every scene, edited, with bytes changed at random: whatever a
// mutation makes, the file is refused in one line or its edits made, and the
// frames drawn with them are finite and raise no GL error.
TEST_F(ChainEdit, MutatedFilesAreRefusedOrMadeNeverHalfTaken) {
    const struct {
        int scene;
        const char* keys;
    } sources[] = {{1, "Tvx>>]]TvvD"}, {5, "TTvv30EvvvTTTTT>0.8E"}, {6, "Tv-1.5E^]"},
                   {7, "TTv2EvD"},     {2, "TT-200E>>>>>300E"},    {3, "Tvv]"}};
    std::mt19937 random(2026122101);
    const char bytes[] = "0123456789.-+eE*/(), \n\tabcxyzm[]{}=\xD0\x9F\0";
    int refused = 0, made = 0;
    for (const auto& source : sources) {
        harness::restartLab(harness::labDefaults());
        onLabMenu(source.scene);
        for (int k = 0; k < 3; ++k) onLabDisplay();
        onPage(source.keys);
        const std::string text = printed();
        for (int round = 0; round < 150; ++round) {
            std::string mutated = text;
            for (int change = 1 + int(random() % 4); change > 0; --change) {
                const size_t at = random() % mutated.size();
                switch (random() % 3) {
                    case 0: mutated[at] = bytes[random() % (sizeof bytes - 1)]; break;
                    case 1: mutated.erase(at, 1 + random() % 3); break;
                    default: mutated.insert(at, 1, bytes[random() % (sizeof bytes - 1)]); break;
                }
            }
            static ChainEditsFile file;
            std::string why;
            if (!parseChainEdits(mutated, 0, learnedChainOf, file, why)) {
                ++refused;
                ASSERT_FALSE(why.empty()) << mutated;
                ASSERT_EQ(std::string::npos, why.find('\n')) << why;
                ASSERT_LE(why.size(), 200u) << why;
                continue;
            }
            ++made;
            harness::restartLab(harness::labDefaults());
            onLabMenu(file.scene);
            applyChainEdits(file, lab.edits);
            glutSetWindow(lab.panes.scene);
            onReshape(300, 300);
            for (int k = 0; k < 2; ++k) onLabDisplay();
            for (int k = 0; k < lab.notes.shown.count; ++k)
                for (float element : lab.notes.shown.objects[k].modelview)
                    ASSERT_TRUE(std::isfinite(element)) << mutated;
            for (float element : lab.notes.shown.projection) ASSERT_TRUE(std::isfinite(element)) << mutated;
            ASSERT_TRUE(harness::glErrors().empty()) << mutated;
        }
    }
    std::printf("%d mutated files refused, %d made\n", refused, made);
    EXPECT_GT(refused, 0);
    EXPECT_GT(made, 0);
}

// Bytes no text file holds, and the ends of line and the mark an editor may
// write: a NUL is refused at its line; a byte-order mark, CR LF and CR alone
// read as the file without them.
TEST_F(ChainEdit, AChainFilesBytesAreReadAsText) {
    const std::string nul =
        std::string("1) x\nЯдро\n  glTranslatef(") + std::string(1, '\0') + "150, 0, 0)\n";
    static ChainEditsFile file;
    std::string why;
    EXPECT_FALSE(parseChainEdits(nul, 0, learnedChainOf, file, why));
    EXPECT_EQ("line 3: a NUL byte: not a text file", why);

    const std::string lines = "1) x\nЯдро\n  glTranslatef(0, 0, -150)\n"
                              "  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
                              "  glRotatef(0 /* rotationY */, 0, 1, 0)\n";
    auto replaced = [](std::string text, const std::string& end) {
        std::string result;
        for (const char c : text) result += c == '\n' ? end : std::string(1, c);
        return result;
    };
    for (const std::string& text : {lines, "\xEF\xBB\xBF" + lines, replaced(lines, "\r\n"),
                                    replaced(lines, "\r")}) {
        ASSERT_TRUE(parseChainEdits(text, 0, learnedChainOf, file, why)) << why;
        EXPECT_EQ(1, file.scene);
        ASSERT_EQ(1, file.partCount) << "the nucleus's one part";
        EXPECT_EQ(-150.0f, file.parts[0].applied.steps[0].amounts[2].offset);
    }
    EXPECT_FALSE(parseChainEdits("\xEF\xBB\xBF" "1) x\nЯдро\n  glTranslatef(0, 0, abc)\n", 0, learnedChainOf, file, why));
    EXPECT_EQ("line 3: \"abc\" is not a number", why) << "the mark is not the problem";
}

}  // namespace

#include "platform/pageFont.h"

namespace {

// Where on the page pane a byte of a line's text is drawn: the middle of its glyph.
bool placeOfByte(int line, int byte, int& x, int& y) {
    const PageLayout& layout = lab.page.layout;
    const Page& page = lab.page.page;
    for (int b = 0; b < int(layout.boxes.size()); ++b) {
        const PageBox& box = layout.boxes[b];
        if (box.line != line || box.cell >= 0 || !box.shown || byte < box.start ||
            byte >= box.start + box.length)
            continue;
        int left, top;
        boxInPane(layout, box, left, top);
        const char* text = page.lines[line].text.c_str() + box.start;
        const float before = pageTextWidth(text, byte - box.start, layout.pixelSize);
        const float after = pageTextWidth(text, byte - box.start + 1, layout.pixelSize);
        x = left + int((before + after) / 2);
        y = top + box.height / 2;
        return true;
    }
    return false;
}

// Scene 1 paused, its page laid out in the page pane: the line of the
// projection's call, the byte in "-100" of glOrtho's left, and where it is drawn.
bool orthoLeftOnThePage(int& line, int& byte, int& x, int& y) {
    onLabMenu(1);
    onLabDisplay();
    labKey(' ', false);
    glutSetWindow(lab.panes.page);
    layOutPage(lab.panes.layout.page.width, lab.panes.layout.page.height);
    const Page& page = lab.page.page;
    for (int k = 0; k < int(page.lines.size()); ++k)
        if (page.lines[k].projection) line = k;
    if (line < 0) return false;
    const char* text = page.lines[line].text.c_str();
    byte = int(std::strstr(text, "glOrtho(") - text) + 9;
    return placeOfByte(line, byte, x, y);
}

TEST_F(ChainEdit, ADragOnAnArgumentChangesItFinerWithShift) {
    int line = -1, left = -1, x = 0, y = 0;
    ASSERT_TRUE(orthoLeftOnThePage(line, left, x, y));

    const unsigned long long lesson = harness::frameHash();
    pageClick(GLUT_LEFT_BUTTON, false, x, y);
    EXPECT_TRUE(lab.selection.projection);
    EXPECT_EQ(0, lab.selection.argument);
    onPageMotion(x + 25, y);  // five steps of 10: a tenth of the volume's 100
    onPageMouse(GLUT_LEFT_BUTTON, GLUT_UP, x + 25, y);
    onPageMotion(x + 80, y);  // the button is up: nothing more
    glutSetWindow(lab.panes.scene);
    onLabDisplay();
    EXPECT_NE(lesson, harness::frameHash()) << "the picture follows the drag";
    EXPECT_NEAR(2.0 / 150, harness::projectionMatrix()[0], 1e-6) << "glOrtho(-50, 100, ...)";

    glutSetWindow(lab.panes.page);
    layOutPage(lab.panes.layout.page.width, lab.panes.layout.page.height);
    ASSERT_TRUE(placeOfByte(line, left, x, y));
    pageClick(GLUT_LEFT_BUTTON, true, x, y);  // with Shift
    onPageMotion(x - 25, y);
    onPageMouse(GLUT_LEFT_BUTTON, GLUT_UP, x - 25, y);
    glutSetWindow(lab.panes.scene);
    onLabDisplay();
    EXPECT_NEAR(2.0 / 155, harness::projectionMatrix()[0], 1e-6) << "glOrtho(-55, 100, ...)";
    EXPECT_TRUE(harness::glErrors().empty());
}

// With nothing selected the editing keys have nothing to change: each
// leaves the picture as it was, from either pane, in every scene.
TEST_F(ChainEdit, TheEditKeysWithNothingSelectedChangeNothing) {
    for (int scene = 1; scene <= 7; ++scene) {
        onLabMenu(scene);
        onLabDisplay();
        if (!lab.frames.paused) labKey(' ', false);
        onLabDisplay();
        const unsigned long long shown = harness::frameHash();
        for (const int pane : {lab.panes.scene, lab.panes.page}) {
            glutSetWindow(pane);
            const unsigned char keys[] = {'[', ']', '{', '}', 'x', 127, 8, '\r', '5'};
            for (const unsigned char key : keys) labKey(key, false);
            glutSetWindow(lab.panes.scene);
            onLabDisplay();
            EXPECT_EQ(shown, harness::frameHash()) << "scene " << scene;
        }
        EXPECT_EQ(-1, lab.selection.object) << "scene " << scene;
        EXPECT_FALSE(lab.selection.projection) << "scene " << scene;
    }
    EXPECT_TRUE(harness::glErrors().empty());
}

// Escape in the middle of a drag on an argument ends the drag: the motion
// after it edits nothing, and the value stays where the drag had put it.
TEST_F(ChainEdit, EscapeDuringADragEndsTheDrag) {
    int line = -1, left = -1, x = 0, y = 0;
    ASSERT_TRUE(orthoLeftOnThePage(line, left, x, y));

    pageClick(GLUT_LEFT_BUTTON, false, x, y);
    onPageMotion(x + 25, y);  // glOrtho(-50, 100, ...), as in the drag above
    labKey(27, false);        // Escape, the button still held
    EXPECT_FALSE(lab.selection.projection);
    onPageMotion(x + 80, y);
    onPageMotion(x - 300, y);
    onPageMouse(GLUT_LEFT_BUTTON, GLUT_UP, x - 300, y);
    glutSetWindow(lab.panes.scene);
    onLabDisplay();
    EXPECT_NEAR(2.0 / 150, harness::projectionMatrix()[0], 1e-6) << "glOrtho(-50, 100, ...)";
    EXPECT_TRUE(harness::glErrors().empty());
}

}  // namespace

namespace {

TEST_F(ChainEdit, AnEditedProjectionThatAResizeMakesDegenerateFallsBackToTheLessonsWithANote) {
    onLabMenu(2);  // glOrtho(-120 * aspect, 120 * aspect, -120, 120, -240, 240) when wide
    onLabDisplay();
    onPage("TT150E");  // left at 150: mirrored, but not degenerate while right is 120
    EXPECT_NEAR(2.0 / (120 - 150), harness::projectionMatrix()[0], 1e-6);
    glutSetWindow(lab.panes.scene);
    onReshape(375, 300);  // right = 120 * 1.25 = 150 = left
    onLabDisplay();
    EXPECT_NEAR(2.0 / 300, harness::projectionMatrix()[0], 1e-6) << "the lesson's call";
    EXPECT_TRUE(pageHas("Отказано: left = right или bottom = top"));
    EXPECT_TRUE(harness::glErrors().empty());
    onReshape(300, 300);
    onLabDisplay();
    EXPECT_NEAR(2.0 / (120 - 150), harness::projectionMatrix()[0], 1e-6) << "the edit again";
    EXPECT_FALSE(pageHas("Отказано"));
}

}  // namespace

namespace {

// A refusal is said where the eye is: under the selected call, in view
// though the page is scrolled down to it, and in the fixed title; until the
// next key, or for a few seconds; never in what p prints.
TEST_F(ChainEdit, ARefusalIsSaidBesideTheCallAndInTheTitleForAWhile) {
    onLabMenu(1);
    onLabDisplay();
    labKey(' ', false);
    const char* why = "Отказано: ось поворота (0, 0, 0)";
    auto refuse = [] { onPage("TTTTvvvv>>0E"); };  // Электрон 3's glRotatef(90, 0, 1, 0) about y = 0
    auto lineOf = [](const char* text) {
        const Page& page = lab.page.page;
        for (int k = 0; k < int(page.lines.size()); ++k)
            if (page.lines[k].text.find(text) != std::string::npos &&
                page.lines[k].kind != PageLine::titleLine)
                return k;
        return -1;
    };
    refuse();
    layOutPage(500, 300);
    const Page& page = lab.page.page;
    const int said = lineOf(why);
    ASSERT_GT(said, 0);
    EXPECT_TRUE(page.lines[said - 1].selected) << page.lines[said - 1].text;
    EXPECT_TRUE(page.lines[said].refusal);
    EXPECT_NE(std::string::npos, page.lines[0].text.find(why)) << page.lines[0].text;
    bool inView = false;
    for (const PageBox& box : lab.page.layout.boxes)
        if (box.line == said && box.shown) inView = true;
    EXPECT_GT(lab.page.layout.scrollY, 0);
    EXPECT_TRUE(inView) << "the refusal in view beside its call";
    const std::string print = harness::printedByP();
    EXPECT_EQ(std::string::npos, print.find("Отказано")) << print;
    EXPECT_NE(std::string::npos, print.find("кадр")) << print;

    labKey('d', false);  // the next key, whatever it is
    layOutPage(500, 300);
    EXPECT_FALSE(pageHas("Отказано"));
    labKey('d', false);

    labKey(27, false);
    refuse();
    EXPECT_TRUE(pageHas(why));
    forgetRefusalAfterItsTime();
    EXPECT_TRUE(pageHas(why)) << "said for a few seconds";
    lab.selection.refusedAt -= refusalShownMs + 1;
    forgetRefusalAfterItsTime();
    EXPECT_FALSE(pageHas("Отказано")) << "and then no more";
}

// Keys faster than the frames: each edit reads the calls as the one before
// left them, and p prints them so, with no frame drawn between.
TEST_F(ChainEdit, ABurstOfEditsWithNoFrameBetweenReadsTheCallsAsTheyStand) {
    onLabMenu(1);
    labKey(' ', false);
    onLabDisplay();
    // The nucleus's two rotations swapped, and back; Электрон 1's step out to
    // its ring, 90, typed as 120.
    harness::pressOnPage("Tvx");
    harness::pressOnPage("xTvvvv120E");
    const std::string print = harness::printedByP();
    const size_t turns = print.find("  glRotatef(0 /* rotationX */, 1, 0, 0)\n"
                                    "  glRotatef(0 /* rotationY */, 0, 1, 0)\n");
    EXPECT_NE(std::string::npos, turns) << "the rotations in the lesson's order again\n" << print;
    EXPECT_NE(std::string::npos, print.find("  glTranslatef(120 /* было 90 */, 0, 0)\n")) << print;
    const ObjectNote* electron = noteNamed("Электрон 1");
    ASSERT_NE(nullptr, electron);
    EXPECT_NEAR(120.0, electron->arguments[4][0], 1e-6);
    EXPECT_TRUE(harness::glErrors().empty());
}

TEST_F(ChainEdit, ThePageScrollsToTheCallSelected) {
    onLabMenu(1);
    onLabDisplay();
    onPage("TTTTvvvvv");  // Электрон 3's last call, far down a page of 300 pixels
    layOutPage(500, 300);
    const PageLayout& layout = lab.page.layout;
    bool shown = false;
    for (int b = 0; b < int(layout.boxes.size()); ++b)
        if (lab.page.page.lines[layout.boxes[b].line].selected) shown = shown || layout.boxes[b].shown;
    EXPECT_GT(layout.scrollY, 0);
    EXPECT_TRUE(shown) << "the selected call is in view";
}

}  // namespace

namespace {

TEST_F(ChainEdit, MinusOverTheOutsideViewStillZoomsWithAnArgumentSelected) {
    onLabMenu(5);
    onLabDisplay();
    labKey(' ', false);  // paused at frame 0: the Earth at 0 degrees
    onPage("TTvv");  // the Earth's turn selected
    const float before = lab.outside.observer.distance;
    glutSetWindow(lab.panes.outside);
    labKey('-', false);
    glutSetWindow(lab.panes.scene);
    EXPECT_GT(lab.outside.observer.distance, before) << "farther";
    onPage("5E");
    EXPECT_TRUE(pageHas("glRotatef(5 /* earthAngle + 5 */, 0, 1, 0)")) << "no minus was typed";
}

}  // namespace
