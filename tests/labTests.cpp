// The lab in-process, on real GL: what it notes of every frame against what
// OpenGL holds and against the product of the calls it shows; paused frames
// against the running frames they name, pictures and pages; the light; the
// elements marked as changed; the chain of a selected object call by call;
// its panes; and the pictures and calls of a frame with notes taken against
// the viewer's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/pure/chainMatrices.h"
#include "lab/pure/matrixPage.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/matrixNotes.h"
#include "platform/glHeaders.h"
#include "scenes/atomScenes.h"
#include "scenes/frameCalls.h"
#include "scenes/notes.h"
#include "scenes/solarSystem.h"
#include "scenes/sphereWorld.h"
#include "scenes/torusScene.h"
#include "scenes/viewAngles.h"
#include "tests/affine.h"
#include "tests/labHarness.h"
#include "tests/pageReading.h"

namespace {

using Lab = harness::LabTest;

// The product of a noted object's chain, with the arguments noted, composed
// in double precision apart from the camera, which GLU's gluLookAt places.
Affine chainProduct(const ObjectNote& note) {
    Affine m = identity();
    for (int k = 0; k < note.stepCount; ++k) {
        const float* a = note.arguments[k];
        switch (note.steps[k].call) {
            case ChainCall::translate: m = m * translation(a[0], a[1], a[2]); break;
            case ChainCall::rotate: m = m * rotation(a[0], a[1], a[2], a[3]); break;
            case ChainCall::view: {
                // GL's own camera: an eye at origin looking along forward.
                const ReferenceFrame& f = note.frame;
                glMatrixMode(GL_MODELVIEW);
                glPushMatrix();
                glLoadIdentity();
                gluLookAt(f.origin[0], f.origin[1], f.origin[2], f.origin[0] + f.forward[0],
                          f.origin[1] + f.forward[1], f.origin[2] + f.forward[2], f.up[0], f.up[1],
                          f.up[2]);
                Affine view;
                const std::vector<float> v = harness::modelviewMatrix();
                for (int e = 0; e < 16; ++e) view.m[e] = v[size_t(e)];
                glPopMatrix();
                m = m * view;
                break;
            }
            case ChainCall::ownRotation:
                m = m * rotation(a[0] * 180 / M_PI, a[1], a[2], a[3]);
                break;
            case ChainCall::ownTranslate: m = translation(a[0], a[1], a[2]) * m; break;
        }
    }
    return m;
}

using harness::noteNamed;

unsigned long long drawAndHash() {
    onLabDisplay();
    return harness::frameHash();
}

// Memory of the stack filled with a pattern no member is ever given, and
// given back: what a start builds next on the stack finds it there.
__attribute__((noinline)) void fillStack() {
    volatile unsigned char junk[1 << 19];
    for (size_t k = 0; k < sizeof junk; ++k) junk[k] = 0xA5;
}

TEST_F(Lab, AStartBeginsFromTheDeclaredStateWhateverTheMemoryHeld) {
    onLabMenu(5);
    onLabDisplay();
    labKey('c', false);  // a chain played, an object selected
    fillStack();
    harness::restartLab(harness::labDefaults());
    EXPECT_FALSE(lab.play.on);
    EXPECT_FALSE(lab.play.placed);
    EXPECT_EQ(-1, lab.play.object);
    EXPECT_EQ(-1, lab.selection.object);
    EXPECT_FALSE(lab.exercises.start.hasProjection);
    EXPECT_EQ(0, lab.page.layout.pixelSize) << "a layout not made yet";
    EXPECT_TRUE(lab.page.page.lines.empty());
    EXPECT_EQ(Typing::none, lab.typing);
    EXPECT_NE(0, lab.panes.scene) << "the window and its panes are kept";
}

TEST_F(Lab, EveryNotedMatrixIsWhatGlHoldsAndTheProductOfItsCalls) {
    const struct {
        int scene;
        float x, y;
        int keys;  // in scene 7: up-arrow presses, each followed by a left turn
        const char* labels[4];
        int spheres[4];  // the glutSolidSphere call that draws the object, or -1
    } cases[] = {
        {1, 30, -45, 0, {"Ядро", "Электрон 1", "Электрон 2", "Электрон 3"}, {0, 1, 2, 3}},
        {2, 20, 70, 0, {"Брусок"}, {-1}},
        {3, -15, 40, 0, {"Брусок"}, {-1}},
        {4, 0, 110, 0, {"Ядро", "Электрон 1", "Электрон 2", "Электрон 3"}, {0, 1, 2, 3}},
        {5, 35, 0, 0, {"Солнце", "Земля", "Луна"}, {0, 1, 2}},
        {6, 0, 0, 0, {"Тор"}, {-1}},
        {7, 0, 0, 4, {"Камера", "Малая сфера", "Тор"}, {-1, 50, -1}},
    };
    for (const auto& c : cases) {
        const std::string where = "scene " + std::to_string(c.scene);
        onLabMenu(c.scene);
        rotationX = c.x;
        rotationY = c.y;
        for (int k = 0; k < c.keys; ++k) {
            onSpecialKey(GLUT_KEY_UP, 0, 0);
            onSpecialKey(GLUT_KEY_LEFT, 0, 0);
        }
        for (int frame = 0; frame < 7; ++frame) onLabDisplay();  // angles away from 0
        harness::clearRecords();
        std::vector<harness::GlCall> begins;
        const std::vector<harness::GlCall> recorded = harness::recordCalls(onLabDisplay);
        for (const harness::GlCall& call : recorded)
            if (call.kind == harness::GlCall::Begin) begins.push_back(call);

        int labelled = 0;
        for (const char* label : c.labels) labelled += label != nullptr;
        ASSERT_EQ(labelled, lab.notes.shown.count) << where;
        EXPECT_EQ(c.scene, lab.notes.shown.scene);
        EXPECT_EQ(harness::projectionMatrix(),
                  std::vector<float>(lab.notes.shown.projection, lab.notes.shown.projection + 16))
            << where;
        for (int k = 0; k < labelled; ++k) {
            const ObjectNote& note = lab.notes.shown.objects[k];
            const std::string what = where + ", " + c.labels[k];
            EXPECT_STREQ(c.labels[k], note.object->label) << where;
            // The product of the calls shown is the matrix shown.
            expectMatrix(chainProduct(note), note.hasOwnMatrix ? note.ownMatrix : note.modelview,
                         1e-3, what);
            // And the matrix shown is the one the object is drawn under.
            if (c.spheres[k] >= 0) {
                ASSERT_LT(size_t(c.spheres[k]), harness::sphereCalls().size()) << what;
                for (int r = 0; r < 3; ++r)
                    EXPECT_EQ(harness::sphereCalls()[size_t(c.spheres[k])].centre[r],
                              note.modelview[12 + r])
                        << what;
            }
        }
        if (c.scene == 2 || c.scene == 3) {
            ASSERT_EQ(2u, begins.size());
            for (int e = 0; e < 16; ++e)
                EXPECT_EQ(begins[0].modelview[e], lab.notes.shown.objects[0].modelview[e]) << where;
        }
        if (c.scene == 6) {
            // OpenGL's stays the identity while the program's own matrix turns the vertices.
            expectMatrix(identity(), lab.notes.shown.objects[0].modelview, 0, where);
            const float* own = lab.notes.shown.objects[0].ownMatrix;
            const harness::GlCall* first = nullptr;
            for (const harness::GlCall& call : recorded)
                if (call.kind == harness::GlCall::Vertex) {
                    first = &call;
                    break;
                }
            ASSERT_NE(nullptr, first);
            // The first vertex is (0.5, 0, 0) in the torus's own coordinates.
            for (int r = 0; r < 3; ++r)
                EXPECT_NEAR(own[r] * 0.5 + own[12 + r], first->value[r], 1e-6) << where;
        }
        if (c.scene == 7) {
            // The camera's matrix is the one the grid is drawn under; the torus's, its strips'.
            ASSERT_EQ(41u, begins.size());
            for (int e = 0; e < 16; ++e) {
                EXPECT_EQ(begins[0].modelview[e], noteNamed("Камера")->modelview[e]) << where;
                EXPECT_EQ(begins[1].modelview[e], noteNamed("Тор")->modelview[e]) << where;
            }
            EXPECT_EQ(0, std::memcmp(&camera, &noteNamed("Камера")->frame, sizeof camera));
        }
    }
}

TEST_F(Lab, StackDepthsAndTheMoonsChainAsTheDesignBuildsThem) {
    onLabMenu(5);
    rotationX = 35;
    earthAngle = 125;
    moonAngle = 285;
    onLabDisplay();
    const ObjectNote* moon = noteNamed("Луна");
    ASSERT_NE(nullptr, moon);
    EXPECT_EQ(2, moon->stackDepth) << "inside the frame's one push";
    const float expected[6][4] = {{0, 0, -300, 0}, {35, 1, 0, 0},  {125, 0, 1, 0},
                                  {105, 0, 0, 0},  {285, 0, 1, 0}, {30, 0, 0, 0}};
    ASSERT_EQ(6, moon->stepCount);
    for (int k = 0; k < 6; ++k)
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(expected[k][a], moon->arguments[k][a]) << k << ", " << a;
    onLabMenu(1);
    onLabDisplay();
    EXPECT_EQ(1, noteNamed("Ядро")->stackDepth);
    EXPECT_EQ(2, noteNamed("Электрон 3")->stackDepth);
}

TEST_F(Lab, NotesChangeNeitherThePictureNorTheCalls) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        // The viewer's frame, in the viewer's window.
        stopNotes();
        stopCallRecorder();
        glutSetWindow(harness::viewerWindow);
        harness::restartViewer();
        onMenu(scene);
        for (int k = 0; k < 3; ++k) onDisplay();
        rotationX = 25;
        rotationY = -30;
        const std::vector<std::string> viewerCalls = harness::traceCalls(onDisplay);
        const unsigned long long viewerFrame = harness::frameHash();
        // The lab's, with notes taken, in its scene pane of the same size.
        harness::restartLab(harness::labDefaults());
        onLabMenu(scene);
        for (int k = 0; k < 3; ++k) onLabDisplay();
        rotationX = 25;
        rotationY = -30;
        const std::vector<std::string> labCalls = harness::traceCalls(onLabDisplay);
        EXPECT_GT(lab.notes.shown.count, 0) << where;
        EXPECT_EQ(viewerCalls, labCalls) << where;
        EXPECT_EQ(viewerFrame, harness::frameHash()) << where;
    }
}

// Each object says how many calls place it, for an exercise file read before
// any frame is drawn: as many as the chain the lab learns from the calls.
TEST_F(Lab, EveryObjectIsPlacedByAsManyCallsAsItSays) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        onLabMenu(scene);
        onLabDisplay();
        ASSERT_GT(lab.notes.shown.count, 0) << scene;
        for (int k = 0; k < lab.notes.shown.count; ++k)
            EXPECT_EQ(lab.notes.shown.objects[k].object->calls, lab.notes.shown.objects[k].stepCount)
                << "scene " << scene << ", " << lab.notes.shown.objects[k].object->label;
    }
}

// What a reader takes from a page: every line's text, and for a matrix row
// its four elements with the marks of the changed ones.
std::vector<std::string> pageText(const Page& page, bool withTitle) {
    std::vector<std::string> lines;
    for (int k = 0; k < int(page.lines.size()); ++k) {
        const PageLine& line = page.lines[k];
        if (line.kind == PageLine::titleLine && !withTitle) continue;
        std::string text = line.text;
        if (line.kind == PageLine::matrixRow)
            for (int c = 0; c < 4; ++c)
                text += std::string(line.cells[c]) + (line.changed[c] ? "* " : " ");
        lines.push_back(text);
    }
    return lines;
}

struct Shown {
    unsigned long long picture;
    std::vector<std::string> page;  // without its title
    std::string title;
    int frame;
};

Shown shownNow(bool paused) {
    static Page page;
    PageOptions options;
    options.paused = paused;
    composePage(lab.notes.shown, lab.notes.previous, lab.edits, options, page);
    return {harness::frameHash(), pageText(page, false), page.lines[0].text, lab.notes.shown.frame};
}

// The running lab's frames 0 to last of a scene, a right-arrow press before
// frame 2 (the bar's light then follows one frame late).
std::vector<Shown> runningFrames(int scene, int last) {
    LabOptions options = harness::labDefaults();
    options.scene = scene;
    harness::restartLab(options);
    std::vector<Shown> frames;
    for (int k = 0; k <= last; ++k) {
        if (k == 2) onLabSpecialKey(GLUT_KEY_RIGHT, 0, 0);
        onLabDisplay();
        frames.push_back(shownNow(false));
    }
    return frames;
}

TEST_F(Lab, APausedFrameIsTheRunningFrameItNames) {
    constexpr int last = 6;
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        const std::vector<Shown> running = runningFrames(scene, last);
        for (int k = 0; k <= last; ++k) EXPECT_EQ(k, running[size_t(k)].frame) << where;

        // Paused after frame 2, the first after the key, whose light lags a turn
        // behind: the picture, the page and the frame named stay frame 2's, however
        // often the pane is drawn again.
        const int at = 2;
        runningFrames(scene, at);
        onLabKey(' ', 0, 0);
        for (int again = 0; again < 3; ++again) {
            onLabDisplay();
            const Shown paused = shownNow(true);
            EXPECT_EQ(running[at].picture, paused.picture) << where << ", drawn again " << again;
            EXPECT_EQ(running[at].page, paused.page) << where;
            EXPECT_EQ(at, paused.frame) << where;
            EXPECT_EQ(running[at].title + ", пауза", paused.title) << where;
        }
        // n draws frame 3, as the running lab drew it.
        onLabKey('n', 0, 0);
        onLabDisplay();
        const Shown stepped = shownNow(true);
        EXPECT_EQ(running[at + 1].picture, stepped.picture) << where << ", after n";
        EXPECT_EQ(running[at + 1].page, stepped.page) << where << ", after n";
        EXPECT_EQ(at + 1, lab.frames.drawn[scene - 1] - 1) << where;
    }
}

// b and j show a frame drawn before exactly as the running lab drew it,
// picture and page with its marks, and the scene goes on from there: frame k
// after b is frame k - 1 as the running lab (and --frames k - 1) drew it.
TEST_F(Lab, BackAndJumpShowAFrameAsTheRunningLabDrewIt) {
    constexpr int last = 6;
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        const std::vector<Shown> running = runningFrames(scene, last);
        runningFrames(scene, last);
        onLabKey(' ', 0, 0);
        auto expectFrame = [&](int k, const std::string& how) {
            onLabDisplay();
            const Shown shown = shownNow(true);
            EXPECT_EQ(k, shown.frame) << where << ", " << how;
            EXPECT_EQ(running[size_t(k)].picture, shown.picture) << where << ", " << how;
            EXPECT_EQ(running[size_t(k)].page, shown.page) << where << ", " << how;
        };
        for (int k = last - 1; k >= 3; --k) {
            labKey('b', false);
            expectFrame(k, "b to frame " + std::to_string(k));
        }
        labKey('n', false);  // on from frame 3, as the running lab went on
        expectFrame(4, "n after b");
        // Back to 3 at least: the frame before is drawn again with the pose of
        // now, the arrow key's before frame 2, as the marks compare with it.
        for (int k : {6, 3, 5}) {
            labKey('j', false);
            for (char digit : std::to_string(k)) labKey(static_cast<unsigned char>(digit), false);
            if (k == 6) {
                static Page page;
                PageOptions options = pageOptions(Script::russian);
                composePage(lab.notes.shown, lab.notes.previous, lab.edits, options, page);
                EXPECT_NE(std::string::npos, page.lines[0].text.find("→ кадр [6_]")) << where;
            }
            labKey('\r', false);
            expectFrame(k, "j to frame " + std::to_string(k));
        }
        // A frame that a long run of frames would have to be drawn for is
        // refused, and the frame shown stays.
        for (const char* far : {"999999999", "3606"}) {
            labKey('j', false);
            for (const char* digit = far; *digit != 0; ++digit) labKey(*digit, false);
            labKey('\r', false);
            expectFrame(5, std::string("j to ") + far);
            static Page page;
            composePage(lab.notes.shown, lab.notes.previous, lab.edits, pageOptions(Script::russian), page);
            EXPECT_NE(std::string::npos, page.lines[0].text.find("Отказано: до этого кадра больше"))
                << where << ", " << far << ": " << page.lines[0].text;
        }
        EXPECT_TRUE(harness::glErrors().empty()) << where;
    }
}

// j typed while the scene runs: the lab pauses on the frame typed, and the
// frames that follow draw that frame again, as the running lab drew it.
TEST_F(Lab, JumpWhileRunningPausesOnTheFrameTyped) {
    constexpr int last = 6;
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        const std::vector<Shown> running = runningFrames(scene, last);
        runningFrames(scene, last);
        ASSERT_FALSE(lab.frames.paused) << where;
        labKey('j', false);
        labKey('3', false);
        labKey('\r', false);
        EXPECT_TRUE(lab.frames.paused) << where;
        for (int k = 0; k < 3; ++k) {
            onLabDisplay();
            const Shown shown = shownNow(true);
            EXPECT_EQ(3, shown.frame) << where << ", drawn " << k;
            EXPECT_EQ(running[3].picture, shown.picture) << where << ", drawn " << k;
        }
    }
}

TEST_F(Lab, FromAPausedStartFrameKIsTheRunningFrameK) {
    constexpr int last = 5;
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        LabOptions options = harness::labDefaults();
        options.scene = scene;
        harness::restartLab(options);
        std::vector<unsigned long long> running;
        for (int k = 0; k <= last; ++k) running.push_back(drawAndHash());

        options.paused = true;
        harness::restartLab(options);
        onLabDisplay();  // the window's first showing draws frame 0, the start state
        EXPECT_EQ(running[0], harness::frameHash()) << where << ", frame 0";
        EXPECT_EQ(0, lab.notes.shown.frame) << where;
        for (int k = 1; k <= last; ++k) {
            const unsigned long long before = harness::frameHash();
            onLabKey('n', 0, 0);
            onLabDisplay();
            EXPECT_EQ(running[size_t(k)], harness::frameHash()) << where << ", frame " << k;
            EXPECT_EQ(k, lab.notes.shown.frame) << where;
            if (scene != 2 && scene != 3) {  // the bars have no animation of their own
                EXPECT_NE(before, harness::frameHash()) << where << ": n changes the picture";
            }
            onLabDisplay();  // an exposure draws the same frame again
            EXPECT_EQ(running[size_t(k)], harness::frameHash()) << where << ", frame " << k;
        }
    }
}

TEST_F(Lab, PauseFreezesThePictureButTheArrowKeysStillTurnIt) {
    onLabMenu(1);
    onLabDisplay();
    onLabKey(' ', 0, 0);
    ASSERT_TRUE(lab.frames.paused);
    onLabDisplay();
    harness::clearRecords();
    const unsigned long long frozen = harness::frameHash();
    const float angle = atomAngle;
    for (int k = 0; k < 4; ++k) {
        onLabTimer(1);   // the timer asks for no frame while paused
        onLabDisplay();  // an exposure, say
        EXPECT_EQ(frozen, harness::frameHash());
        EXPECT_EQ(angle, atomAngle);
    }
    onLabSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    onLabDisplay();
    EXPECT_NE(frozen, harness::frameHash()) << "turned by 5 degrees";
    EXPECT_EQ(angle, atomAngle) << "but not advanced";
    EXPECT_EQ(5.0f, lab.notes.shown.objects[0].arguments[2][0]) << "the page shows the turn";
    onLabKey(' ', 0, 0);
    EXPECT_FALSE(lab.frames.paused);
    onLabDisplay();
    EXPECT_EQ(angle + 10, atomAngle);
}

TEST_F(Lab, ResetStartsEachSceneAtItsFrameZeroAgain) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        onLabMenu(scene);
        onLabDisplay();
        const unsigned long long start = harness::frameHash();
        for (int k = 0; k < 5; ++k) {
            onLabSpecialKey(k % 2 == 0 ? GLUT_KEY_UP : GLUT_KEY_LEFT, 0, 0);
            onLabDisplay();
        }
        onLabKey('r', 0, 0);
        EXPECT_EQ(0.0f, rotationX);
        EXPECT_EQ(0.0f, rotationY);
        EXPECT_EQ(0, lab.frames.drawn[scene - 1]);
        onLabDisplay();
        EXPECT_EQ(0, lab.notes.shown.frame);
        if (scene != 2 && scene != 3) {  // whose light still follows the last frame's turn
            EXPECT_EQ(start, harness::frameHash()) << "scene " << scene << " as first drawn";
        }
    }
    EXPECT_EQ(0.0f, camera.origin[2]);
    EXPECT_EQ(-1.0f, camera.forward[2]);
}

// The rows of the matrix after the page's line index: the next four matrix rows.
std::vector<std::vector<double>> rowsAfter(const Page& page, int index) {
    std::vector<std::vector<double>> rows;
    for (int k = index + 1; k < int(page.lines.size()) && rows.size() < 4; ++k)
        if (page.lines[k].kind == PageLine::matrixRow) rows.push_back(cellValues(page.lines[k]));
    return rows;
}

// A change too small for the compact form is still a change, and the first
// frame after a scene switch has no frame before it to differ from.
TEST_F(Lab, AnyChangeIsMarkedAndNoneOnAScenesFirstFrame) {
    onLabMenu(5);
    onLabDisplay();
    static FrameNotes before;
    before = lab.notes.shown;
    before.objects[1].modelview[12] += 0.0004f;  // the Earth's x, a little elsewhere
    static Page page;
    composePage(lab.notes.shown, before, lab.edits, PageOptions{}, page);
    const int earth = lineStarting(page, "Земля — ");
    ASSERT_GE(earth, 0);
    int marked = 0;
    for (int k = earth + 1; k < int(page.lines.size()) && page.lines[k].kind != PageLine::headingLine; ++k)
        for (bool changed : page.lines[k].changed) marked += changed ? 1 : 0;
    EXPECT_EQ(1, marked) << "the one element that moved by 0.0004";

    onLabMenu(2);
    onLabDisplay();
    composePage(lab.notes.shown, lab.notes.previous, lab.edits, PageOptions{}, page);
    for (int k = 0; k < int(page.lines.size()); ++k)
        for (bool changed : page.lines[k].changed) EXPECT_FALSE(changed) << page.lines[k].text;
}

TEST_F(Lab, ElementsThatChangedSinceTheFrameBeforeAreMarked) {
    // Exercise 1: scene 5, paused; n once. The Earth turns about y and moves on
    // its orbit: the cosines, sines and the x and z of its place change.
    LabOptions options = harness::labDefaults();
    options.scene = 5;
    options.paused = true;
    harness::restartLab(options);
    onLabDisplay();
    onLabKey('n', 0, 0);
    onLabDisplay();
    static Page page;
    PageOptions pageOptions;
    composePage(lab.notes.shown, lab.notes.previous, lab.edits, pageOptions, page);
    const bool earthMarks[4][4] = {
        {true, false, true, true}, {false, false, false, false},
        {true, false, true, true}, {false, false, false, false}};
    const int earth = lineStarting(page, "Земля — ");
    const int sun = lineStarting(page, "Солнце — ");
    ASSERT_GE(earth, 0);
    ASSERT_GE(sun, 0);
    int row = 0;
    for (int k = earth + 1; k < int(page.lines.size()) && row < 4; ++k) {
        if (page.lines[k].kind != PageLine::matrixRow) continue;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(earthMarks[row][c], page.lines[k].changed[c]) << "row " << row << ", column " << c;
        ++row;
    }
    for (int k = sun + 1; k < earth; ++k)
        for (bool changed : page.lines[k].changed) EXPECT_FALSE(changed) << "the sun stays";
    // The same marks in print.
    const std::vector<std::string> printed = printedLines(page);
    const int earthPrinted = indexStarting(printed, "Земля — ");
    ASSERT_GE(earthPrinted, 0);
    row = 0;
    for (size_t k = size_t(earthPrinted) + 1; k < printed.size() && row < 4; ++k) {
        if (!isPrintedRow(printed[k])) continue;
        const std::vector<bool> marks = printedMarks(printed[k]);
        ASSERT_EQ(4u, marks.size()) << printed[k];
        for (int c = 0; c < 4; ++c) EXPECT_EQ(earthMarks[row][c], marks[size_t(c)]) << printed[k];
        ++row;
    }
    // Drawn again, nothing is new: the marks stay those of the step.
    onLabDisplay();
    composePage(lab.notes.shown, lab.notes.previous, lab.edits, pageOptions, page);
    EXPECT_TRUE(page.lines[lineStarting(page, "Земля — ") + 5].changed[0]);
}

// m, o and f while paused show the frame again at another size, or none: its
// marks stay those of the step from the frame before, in every pane size.
TEST_F(Lab, HidingThePageTheOutsideViewOrFillingTheScreenKeepsTheMarks) {
    LabOptions options = harness::labDefaults();
    options.scene = 5;
    options.paused = true;
    harness::restartLab(options);
    onLabDisplay();
    onLabKey('n', 0, 0);
    onLabDisplay();
    const auto earthMarks = [] {
        static Page page;
        composePage(lab.notes.shown, lab.notes.previous, lab.edits, PageOptions{}, page);
        std::vector<bool> marks;
        const int earth = lineStarting(page, "Земля — ");
        for (int k = earth + 1; earth >= 0 && k < int(page.lines.size()) && marks.size() < 16; ++k)
            if (page.lines[k].kind == PageLine::matrixRow)
                marks.insert(marks.end(), page.lines[k].changed, page.lines[k].changed + 4);
        return marks;
    };
    // The Earth's cosines, sines and place: rows 0 and 2, columns 0, 2 and 3.
    const std::vector<bool> stepped = {true, false, true, true, false, false, false, false,
                                       true, false, true, true, false, false, false, false};
    ASSERT_EQ(stepped, earthMarks());
    for (unsigned char key : {'m', 'm', 'o', 'o', 'f', 'f'}) {
        onLabKey(key, 0, 0);
        EXPECT_TRUE(harness::labWindowSettles()) << key;
        glutSetWindow(lab.panes.scene);
        onLabDisplay();
        EXPECT_EQ(1, lab.notes.shown.frame) << key;
        EXPECT_EQ(stepped, earthMarks()) << "after " << key;
    }
}

// Each step's product as GL builds it: the calls of the chain up to it issued
// on the modelview stack and read back.
std::vector<std::vector<float>> productsGlHolds(const ObjectNote& note) {
    std::vector<std::vector<float>> products;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (int k = 0; k < note.stepCount; ++k) {
        const float* a = note.arguments[k];
        switch (note.steps[k].call) {
            case ChainCall::translate: glTranslatef(a[0], a[1], a[2]); break;
            case ChainCall::rotate: glRotatef(a[0], a[1], a[2], a[3]); break;
            case ChainCall::view: applyViewTransform(note.frame); break;
            case ChainCall::ownRotation:
            case ChainCall::ownTranslate: break;  // the program's own, not GL's
        }
        products.push_back(harness::modelviewMatrix());
    }
    glPopMatrix();
    return products;
}

TEST_F(Lab, ASelectedObjectShowsEachCallsMatrixAndTheProductAfterIt) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        onLabMenu(scene);
        rotationX = 20;
        rotationY = -35;
        for (int k = 0; k < 4; ++k) onLabDisplay();
        for (int object = 0; object < lab.notes.shown.count; ++object) {
            labKey('\t', false);
            ASSERT_EQ(object, lab.selection.object) << where;
            const ObjectNote& note = lab.notes.shown.objects[object];
            const std::string what = where + ", " + note.object->label;
            Mat44 products[maxChainLength];
            chainProducts(note, products);
            const std::vector<std::vector<float>> gl = productsGlHolds(note);
            for (int k = 0; k < note.stepCount; ++k) {
                const ChainCall call = note.steps[k].call;
                if (call == ChainCall::ownRotation || call == ChainCall::ownTranslate) continue;
                for (int e = 0; e < 16; ++e)
                    EXPECT_NEAR(gl[size_t(k)][size_t(e)], products[k][e],
                                2e-5 * (1 + std::fabs(gl[size_t(k)][size_t(e)])))
                        << what << ", after call " << k << ", element " << e;
            }
            // The last product is the matrix the object is drawn under.
            const float* drawn = note.hasOwnMatrix ? note.ownMatrix : note.modelview;
            for (int e = 0; e < 16; ++e)
                EXPECT_NEAR(drawn[e], products[note.stepCount - 1][e],
                            2e-5 * (1 + std::fabs(drawn[e])))
                    << what << ", element " << e;

            // The page shows, after each call, that call's matrix and the product, as values.
            static Page page;
            PageOptions options;
            options.expanded = object;
            composePage(lab.notes.shown, lab.notes.previous, lab.edits, options, page);
            int call = 0;
            for (int k = 0; k < int(page.lines.size()); ++k) {
                if (page.lines[k].object != object || page.lines[k].kind != PageLine::captionLine ||
                    page.lines[k].text.find("произведение") == std::string::npos)
                    continue;
                const std::vector<std::vector<double>> rows = rowsAfter(page, k);
                ASSERT_EQ(4u, rows.size()) << what;
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c)
                        expectShown(products[call][c * 4 + r], rows[size_t(r)][size_t(c)],
                                    what + ", product after call " + std::to_string(call));
                ++call;
            }
            EXPECT_EQ(note.stepCount, call) << what;
        }
        labKey('\t', false);
        EXPECT_EQ(-1, lab.selection.object) << where;
        EXPECT_TRUE(lab.selection.projection) << where << ": Tab past the last selects the projection";
        labKey('\t', false);
        EXPECT_FALSE(lab.selection.projection) << where << ": and then nothing";
        EXPECT_EQ(-1, lab.selection.object) << where;
    }
}

TEST_F(Lab, TheLightAsGivenTheMatrixItWentThroughAndWhereGlKeepsIt) {
    const GLfloat directional[4] = {-50, 25, 250, 0};
    const GLfloat atTheOrigin[4] = {0, 0, 0, 1};
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        onLabMenu(scene);
        rotationX = 30;
        rotationY = 40;
        onLabDisplay();
        const std::vector<float> firstFrameEnd = harness::modelviewMatrix();
        onLabSpecialKey(GLUT_KEY_RIGHT, 0, 0);  // rotationY 45 from the next frame on
        onLabDisplay();
        const bool bar = scene == 2 || scene == 3;
        if (!bar && scene != 5) {
            EXPECT_EQ(0, lab.notes.shown.lightCount) << where << ": unlit";
            continue;
        }
        ASSERT_EQ(bar ? 1 : 2, lab.notes.shown.lightCount) << where;
        for (int k = 0; k < lab.notes.shown.lightCount; ++k) {
            const LightNote& light = lab.notes.shown.lights[k];
            // Where GL keeps it is the matrix times the position given.
            for (int r = 0; r < 4; ++r) {
                double eye = 0;
                for (int c = 0; c < 4; ++c) eye += double(light.modelview[c * 4 + r]) * light.given[c];
                EXPECT_NEAR(eye, light.eye[r], 1e-3 * (1 + std::fabs(eye))) << where << ", " << r;
            }
        }
        GLfloat held[4];
        glGetLightfv(GL_LIGHT0, GL_POSITION, held);
        const LightNote& last = lab.notes.shown.lights[lab.notes.shown.lightCount - 1];
        for (int r = 0; r < 4; ++r) EXPECT_EQ(held[r], last.eye[r]) << where << ": as GL holds it";
        if (bar) {
            // The preset placed the light under the frame before's turn: one frame late.
            EXPECT_STREQ("configureLighting", last.setBy);
            for (int e = 0; e < 16; ++e)
                EXPECT_EQ(firstFrameEnd[size_t(e)], last.modelview[e]) << where << ", " << e;
            EXPECT_NE(0, std::memcmp(last.modelview, lab.notes.shown.objects[0].modelview, 64))
                << where << ": not the bar's own matrix";
            for (int c = 0; c < 4; ++c) EXPECT_EQ(directional[c], last.given[c]);
        } else {
            // The preset's at the eye, then the scene's own at the sun.
            EXPECT_STREQ("configureSolarLighting", lab.notes.shown.lights[0].setBy);
            EXPECT_STREQ("drawSolarSystem", lab.notes.shown.lights[1].setBy);
            const float eye0[4] = {0, 0, 0, 1}, eye1[4] = {0, 0, -300, 1};
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(atTheOrigin[c], lab.notes.shown.lights[1].given[c]);
                EXPECT_NEAR(eye0[c], lab.notes.shown.lights[0].eye[c], 1e-4);
                EXPECT_NEAR(eye1[c], lab.notes.shown.lights[1].eye[c], 1e-3);
            }
        }
    }
}

// m, o, f, + and - in any order: after each, the window is the size the
// panes shown imply (the scene pane 300 x 300, the page 500 beside it, the
// outside view 300 under it) and each pane is where that size puts it; in
// full screen the scene pane is square; at the end everything is as it began.
TEST_F(Lab, AnyOrderOfMOFPlusMinusComesBack) {
    const int startWidth = lab.window.width, startHeight = lab.window.height;
    const PaneLayout start = lab.panes.layout;
    const bool startPage = lab.panes.pageShown, startOutside = lab.panes.outsideShown;
    std::mt19937 random(20261221);
    const unsigned char keys[] = {'m', 'o', 'f', '+', '-'};
    for (int press = 0; press < 200; ++press) {
        const unsigned char key = keys[random() % 5];
        glutSetWindow(random() % 2 == 0 ? lab.panes.scene : lab.panes.page);
        labKey(key, false);
        const std::string at = "press " + std::to_string(press) + ": " + char(key);
        const int width = lab.window.width, height = lab.window.height;
        if (lab.panes.fullScreen) {
            EXPECT_EQ(glutGet(GLUT_SCREEN_WIDTH), width) << at;
            EXPECT_EQ(glutGet(GLUT_SCREEN_HEIGHT), height) << at;
            EXPECT_EQ(lab.panes.layout.scene.width, lab.panes.layout.scene.height) << at << ": square";
        } else {
            EXPECT_EQ(300 + (lab.panes.pageShown ? 500 : 0), width) << at;
            EXPECT_EQ(300 * (lab.panes.outsideShown ? 2 : 1), height) << at;
            EXPECT_EQ(300, lab.panes.layout.scene.width) << at;
            EXPECT_EQ(300, lab.panes.layout.scene.height) << at;
        }
        PaneLayout expected;
        layoutPanes(width, height, lab.panes.pageShown, lab.panes.outsideShown, lab.panes.fullScreen, expected);
        EXPECT_EQ(0, std::memcmp(&expected, &lab.panes.layout, sizeof expected)) << at;
    }
    glutSetWindow(lab.panes.scene);
    if (lab.panes.fullScreen) labKey('f', false);
    if (lab.panes.pageShown != startPage) labKey('m', false);
    if (lab.panes.outsideShown != startOutside) labKey('o', false);
    const int width = lab.window.width, height = lab.window.height;
    EXPECT_EQ(startWidth, width);
    EXPECT_EQ(startHeight, height);
    EXPECT_EQ(0, std::memcmp(&start, &lab.panes.layout, sizeof start));
}

// The window system answers each size asked for in its own time: answers
// that come after the next key asked for another size are the lab's own, not
// a user's new size, and the panes keep their sizes whatever the order.
TEST_F(Lab, LateAnswersToTheSizesAskedForAreNoUsersSize) {
    ASSERT_TRUE(harness::labWindowSettles());
    for (const std::string keys : {"mo", "om", "momo", "omom", "fmf", "mfo"}) {
        for (char key : keys) labKey(static_cast<unsigned char>(key), false);  // no answer between
        EXPECT_TRUE(harness::labWindowSettles()) << keys;
        if (!lab.panes.fullScreen) {
            EXPECT_EQ(300, lab.panes.layout.scene.width) << keys;
            EXPECT_EQ(300, lab.panes.layout.scene.height) << keys;
        }
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            labKey(static_cast<unsigned char>(*key), false);
        EXPECT_TRUE(harness::labWindowSettles()) << keys;
        const int width = lab.window.width, height = lab.window.height;
        EXPECT_EQ(800, width) << keys << ": back as it began";
        EXPECT_EQ(600, height) << keys;
        EXPECT_EQ(300, lab.panes.layout.scene.width) << keys;
    }
}

// The tests' window as the others expect it (800 x 600, every pane, out of
// full screen), however a test that sizes it itself ends.
struct WindowPutBack {
    ~WindowPutBack() {
        if (lab.panes.fullScreen) labKey('f', false);
        harness::restartLab(harness::labDefaults());
        glutSetWindow(lab.panes.window);
        glutReshapeWindow(800, 600);
        harness::labWindowSettles();
    }
};

// With the outside view left to the window's size, full screen on a screen
// of 900 x 600 or more shows it, and f again brings back the window as the
// user sized it, without it: the choice of before, not the full screen's.
TEST_F(Lab, FullScreenAndBackKeepsTheOutsideViewAsTheWindowHadIt) {
    LabOptions options = harness::labDefaults();
    options.outside = 0;
    harness::restartLab(options);
    const WindowPutBack putBack;
    glutSetWindow(lab.panes.window);
    glutReshapeWindow(790, 290);  // as a user would size it: too small for the outside view
    ASSERT_TRUE(harness::labWindowSettles());
    ASSERT_FALSE(lab.panes.outsideShown);
    const int startWidth = lab.window.width, startHeight = lab.window.height;
    ASSERT_EQ(790, startWidth);
    ASSERT_EQ(290, startHeight);
    ASSERT_GE(glutGet(GLUT_SCREEN_WIDTH), 900);
    ASSERT_GE(glutGet(GLUT_SCREEN_HEIGHT), 600);
    for (int round = 0; round < 2; ++round) {
        labKey('f', false);
        EXPECT_TRUE(harness::labWindowSettles());
        EXPECT_TRUE(lab.panes.outsideShown) << "the screen has room for it";
        labKey('f', false);
        EXPECT_TRUE(harness::labWindowSettles());
        const int width = lab.window.width, height = lab.window.height;
        EXPECT_EQ(startWidth, width) << round;
        EXPECT_EQ(startHeight, height) << round;
        EXPECT_FALSE(lab.panes.outsideShown) << round;
    }
}

// Full screen ended by the window system (a browser's Escape, a window
// manager's button), which gives the window back its size of before: the
// lab is out of full screen too, its panes as they were, and the next f
// makes it full screen again. The window starts at a user's size, so that
// no answer to an earlier test's sizes is still to come.
TEST_F(Lab, FullScreenEndedByTheWindowSystemEndsItForTheLab) {
    const WindowPutBack putBack;
    glutSetWindow(lab.panes.window);
    glutReshapeWindow(790, 590);
    ASSERT_TRUE(harness::labWindowSettles());
    const int startWidth = lab.window.width, startHeight = lab.window.height;
    ASSERT_EQ(790, startWidth);
    const PaneLayout start = lab.panes.layout;
    labKey('f', false);
    ASSERT_TRUE(harness::labWindowSettles());
    ASSERT_TRUE(lab.panes.fullScreen);
    glutSetWindow(lab.panes.window);
    glutReshapeWindow(startWidth, startHeight);
    EXPECT_TRUE(harness::labWindowSettles());
    EXPECT_FALSE(lab.panes.fullScreen);
    EXPECT_EQ(0, std::memcmp(&start, &lab.panes.layout, sizeof start)) << "the panes as they were";
    labKey('f', false);
    EXPECT_TRUE(harness::labWindowSettles());
    EXPECT_TRUE(lab.panes.fullScreen) << "f: full screen again";
    const int width = lab.window.width;
    EXPECT_EQ(glutGet(GLUT_SCREEN_WIDTH), width);
}

// A pane is not hidden while a button is held down over it (the toolkit
// would keep its grab on a hidden window); once the button is up, it is.
TEST_F(Lab, APaneUnderAHeldButtonStaysUntilTheButtonIsUp) {
    ASSERT_TRUE(lab.panes.pageShown && lab.panes.outsideShown);
    const struct {
        void (*mouse)(int, int, int, int);
        unsigned char key;
        const bool* shown;
    } cases[] = {{onPageMouse, 'm', &lab.panes.pageShown}, {onOutsideMouse, 'o', &lab.panes.outsideShown}};
    for (const auto& c : cases) {
        c.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
        labKey(c.key, false);
        EXPECT_TRUE(*c.shown) << c.key;
        c.mouse(GLUT_LEFT_BUTTON, GLUT_UP, 10, 10);
        labKey(c.key, false);
        EXPECT_FALSE(*c.shown) << c.key;
        labKey(c.key, false);
    }
    EXPECT_TRUE(lab.panes.pageShown && lab.panes.outsideShown);
}

TEST_F(Lab, ThePanesOfOneWindow) {
    EXPECT_NE(lab.panes.window, lab.panes.scene);
    EXPECT_NE(lab.panes.scene, lab.panes.page);
    for (int pane : {lab.panes.scene, lab.panes.page}) {
        glutSetWindow(pane);
        EXPECT_EQ(lab.panes.window, glutGet(GLUT_WINDOW_PARENT)) << "pane " << pane;
    }
    glutSetWindow(lab.panes.scene);
    EXPECT_EQ(300, glutGet(GLUT_WINDOW_WIDTH));
    EXPECT_EQ(300, glutGet(GLUT_WINDOW_HEIGHT));
    const PaneLayout& layout = lab.panes.layout;
    EXPECT_EQ(300, layout.scene.width);
    EXPECT_EQ(500, layout.page.width);
    EXPECT_EQ(300, layout.page.x) << "beside the scene";
}

}  // namespace
