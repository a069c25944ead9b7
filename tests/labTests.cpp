// The lab in-process, on real GL: what it notes of every frame against what
// OpenGL holds and against the product of the calls it shows; the pictures
// and calls of a frame with notes taken against the viewer's; pause, step and
// reset; the page text; and its command line.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/lab.h"
#include "lab/labOptions.h"
#include "lab/matrixNotes.h"
#include "lab/matrixPage.h"
#include "platform/glHeaders.h"
#include "scenes/atomScenes.h"
#include "scenes/notes.h"
#include "scenes/solarSystem.h"
#include "scenes/sphereWorld.h"
#include "scenes/torusScene.h"
#include "scenes/viewAngles.h"
#include "tests/affine.h"
#include "tests/glHarness.h"

namespace {

class Lab : public harness::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        LabOptions options;
        options.matrices = false;
        setUpLab(options);
        harness::clearRecords();
    }
    void TearDown() override {
        objectHandler = nullptr;  // the other suites test the viewer, which takes no notes
        ViewerTest::TearDown();
    }
};

// The product of a noted object's chain, with the arguments noted.
Affine chainProduct(const ObjectNote& note) {
    Affine m = identity();
    for (int k = 0; k < note.object->chainLength; ++k) {
        const float* a = note.arguments[k];
        switch (note.object->chain[k].call) {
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

const ObjectNote* noteNamed(const char* label) {
    for (int k = 0; k < frameNotes.count; ++k)
        if (std::strcmp(frameNotes.objects[k].object->label, label) == 0)
            return &frameNotes.objects[k];
    return nullptr;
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
        onMenu(c.scene);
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
        ASSERT_EQ(labelled, frameNotes.count) << where;
        EXPECT_EQ(c.scene, frameNotes.scene);
        EXPECT_EQ(harness::projectionMatrix(),
                  std::vector<float>(frameNotes.projection, frameNotes.projection + 16))
            << where;
        for (int k = 0; k < labelled; ++k) {
            const ObjectNote& note = frameNotes.objects[k];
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
                EXPECT_EQ(begins[0].modelview[e], frameNotes.objects[0].modelview[e]) << where;
        }
        if (c.scene == 6) {
            // OpenGL's stays the identity while the program's own matrix turns the vertices.
            expectMatrix(identity(), frameNotes.objects[0].modelview, 0, where);
            const float* own = frameNotes.objects[0].ownMatrix;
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
    onMenu(5);
    rotationX = 35;
    earthAngle = 125;
    moonAngle = 285;
    onLabDisplay();
    const ObjectNote* moon = noteNamed("Луна");
    ASSERT_NE(nullptr, moon);
    EXPECT_EQ(2, moon->stackDepth) << "inside the frame's one push";
    const float expected[6][4] = {{0, 0, -300, 0}, {35, 1, 0, 0},  {125, 0, 1, 0},
                                  {105, 0, 0, 0},  {285, 0, 1, 0}, {30, 0, 0, 0}};
    ASSERT_EQ(6, moon->object->chainLength);
    for (int k = 0; k < 6; ++k)
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(expected[k][a], moon->arguments[k][a]) << k << ", " << a;
    onMenu(1);
    onLabDisplay();
    EXPECT_EQ(1, noteNamed("Ядро")->stackDepth);
    EXPECT_EQ(2, noteNamed("Электрон 3")->stackDepth);
}

TEST_F(Lab, NotesChangeNeitherThePictureNorTheCalls) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        // The viewer's frame.
        objectHandler = nullptr;
        harness::restartViewer();
        onMenu(scene);
        for (int k = 0; k < 3; ++k) onDisplay();
        rotationX = 25;
        rotationY = -30;
        const std::vector<std::string> viewerCalls = harness::traceCalls(onDisplay);
        const unsigned long long viewerFrame = harness::frameHash();
        // The lab's, with notes taken.
        harness::restartViewer();
        LabOptions options;
        options.matrices = false;
        setUpLab(options);
        onMenu(scene);
        for (int k = 0; k < 3; ++k) onLabDisplay();
        rotationX = 25;
        rotationY = -30;
        const std::vector<std::string> labCalls = harness::traceCalls(onLabDisplay);
        EXPECT_GT(frameNotes.count, 0) << where;
        EXPECT_EQ(viewerCalls, labCalls) << where;
        EXPECT_EQ(viewerFrame, harness::frameHash()) << where;
    }
}

TEST_F(Lab, PauseFreezesThePictureButTheArrowKeysStillTurnIt) {
    onMenu(1);
    onLabDisplay();
    onLabKey(' ', 0, 0);
    ASSERT_TRUE(labPaused());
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
    EXPECT_EQ(0, harness::redisplayCount());
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    onLabDisplay();
    EXPECT_NE(frozen, harness::frameHash()) << "turned by 5 degrees";
    EXPECT_EQ(angle, atomAngle) << "but not advanced";
    onLabKey(' ', 0, 0);
    EXPECT_FALSE(labPaused());
    onLabDisplay();
    EXPECT_EQ(angle + 10, atomAngle);
}

TEST_F(Lab, StepAdvancesEveryAnimatedSceneByExactlyOneFrame) {
    onLabKey(' ', 0, 0);
    const struct {
        int scene;
        const float* angle;
        float step;
    } cases[] = {{1, &atomAngle, 10}, {4, &perspectiveAtomAngle, 10}, {5, &earthAngle, 5},
                 {5, &moonAngle, 15}, {6, &torusAngle, 1.5f},         {7, &worldAngle, 0.5f}};
    for (const auto& c : cases) {
        onMenu(c.scene);
        onLabDisplay();
        const float before = *c.angle;
        const int frames = labFramesDrawn(c.scene);
        onLabKey('n', 0, 0);
        onLabDisplay();
        EXPECT_EQ(before + c.step, *c.angle) << "scene " << c.scene;
        EXPECT_EQ(frames + 1, labFramesDrawn(c.scene));
        onLabDisplay();
        onLabDisplay();
        EXPECT_EQ(before + c.step, *c.angle) << "scene " << c.scene << ": one step only";
    }
    onLabKey(' ', 0, 0);
    onLabKey('n', 0, 0);  // running: nothing to step
    const float before = worldAngle;
    onLabDisplay();
    EXPECT_EQ(before + 0.5f, worldAngle);
}

TEST_F(Lab, ResetRestoresEachScenesStartState) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        onMenu(scene);
        onLabDisplay();
        onLabDisplay();  // the bar's light follows the frame before
        const unsigned long long start = harness::frameHash();
        for (int k = 0; k < 5; ++k) {
            onSpecialKey(k % 2 == 0 ? GLUT_KEY_UP : GLUT_KEY_LEFT, 0, 0);
            onLabDisplay();
        }
        onLabKey('r', 0, 0);
        EXPECT_EQ(0.0f, rotationX);
        EXPECT_EQ(0.0f, rotationY);
        EXPECT_EQ(0, labFramesDrawn(scene));
        onLabDisplay();
        onLabDisplay();
        EXPECT_EQ(start, harness::frameHash()) << "scene " << scene << " as first drawn";
    }
    EXPECT_EQ(0.0f, camera.origin[2]);
    EXPECT_EQ(-1.0f, camera.forward[2]);
}

TEST_F(Lab, MatrixWindowClosesAndReopens) {
    const int scene = glutGetWindow();
    EXPECT_EQ(0, labMatrixWindow());
    onLabKey('m', 0, 0);
    EXPECT_NE(0, labMatrixWindow());
    EXPECT_EQ(scene, glutGetWindow()) << "the scene window stays current";
    onLabKey('m', 0, 0);
    EXPECT_EQ(0, labMatrixWindow());
    EXPECT_EQ(scene, glutGetWindow());
}

TEST_F(Lab, PageShowsTheProjectionCallTheMatricesAndTheLabels) {
    const struct {
        int scene, width, height;
        const char* projection;
    } cases[] = {
        {1, 300, 300, "glOrtho(-100, 100, 100, -100, -200, 200)"},
        {1, 600, 300, "glOrtho(-200, 200, 100, -100, -200, 200)"},
        {2, 300, 600, "glOrtho(-120, 120, -240, 240, -240, 240)"},
        {3, 300, 300, "gluPerspective(60, 1, 0.5, 400)"},
        {4, 300, 300, "gluPerspective(45, 1, 1, 500)"},
        {5, 400, 200, "gluPerspective(45, 2, 1, 425)"},
        {6, 300, 300, "gluPerspective(35, 1, 1, 50)"},
        {7, 300, 300, "gluPerspective(35, 1, 1, 50)"},
    };
    static Page page;
    for (const auto& c : cases) {
        onReshape(c.width, c.height);
        onMenu(c.scene);
        onLabDisplay();
        composePage(frameNotes, Script::russian, page);
        ASSERT_GT(page.count, 6);
        EXPECT_EQ(std::string("Проекция — ") + c.projection, page.lines[1].text)
            << "scene " << c.scene;
        EXPECT_EQ(PageLine::matrixRow, page.lines[2].kind);
    }
    onReshape(300, 300);
    onMenu(5);
    rotationX = -35;
    onLabKey(' ', 0, 0);
    onLabDisplay();
    composePage(frameNotes, Script::russian, page);
    EXPECT_STREQ("5) Система \"Солнце-Земля-Луна\" — кадр 1, пауза", page.lines[0].text);
    std::string all;
    for (int k = 0; k < page.count; ++k) all += std::string(page.lines[k].text) + "\n";
    for (const char* expected :
         {"Солнце — глубина стека 2\n", "Земля — глубина стека 2\n", "Луна — глубина стека 2\n",
          "  glRotatef(-35, 1, 0, 0)\n", "  glTranslatef(105, 0, 0)\n", "m[c·4 + r]"})
        EXPECT_NE(std::string::npos, all.find(expected)) << expected;
    composePage(frameNotes, Script::transliterated, page);
    EXPECT_STREQ("5) Sistema \"Solntse-Zemlya-Luna\" - kadr 1, pauza", page.lines[0].text);
    composePage(frameNotes, Script::english, page);
    EXPECT_STREQ("5) The \"Sun-Earth-Moon\" system - frame 1, paused", page.lines[0].text);
    for (int k = 0; k < page.count; ++k)
        for (const char* p = page.lines[k].text; *p != 0; ++p)
            EXPECT_LT((unsigned char)*p, 0x80)
                << "plain ASCII without Cyrillic: " << page.lines[k].text;
}

TEST(LabNumbers, ShowThreeDecimalsAndNoNegativeZero) {
    const struct {
        double value;
        const char* argument;
        const char* element;
    } cases[] = {{45, "45", "45.000"},          {-2.5, "-2.5", "-2.500"},
                 {1.0471975, "1.047", "1.047"}, {-0.0, "0", "0.000"},
                 {-0.0004, "0", "0.000"},       {-0.70710678, "-0.707", "-0.707"},
                 {100.00001, "100", "100.000"}, {0.5, "0.5", "0.500"}};
    for (const auto& c : cases) {
        char text[32];
        formatArgument(c.value, text, sizeof text);
        EXPECT_STREQ(c.argument, text) << c.value;
        formatElement(c.value, text, sizeof text);
        EXPECT_STREQ(c.element, text) << c.value;
    }
}

TEST(LabOptions, ReadsTheLabsOwnOptionsAfterTheToolkits) {
    const char* good[] = {"lab",          "-geometry",     "400x400", "--scene",  "5",
                          "--paused",     "--no-matrices", "--lang",  "en",       "--keys",
                          "up,left,left", "--screenshot",  "out.png", "--frames", "12"};
    LabOptions options;
    int toolkitArgc = 0;
    std::string error;
    ASSERT_EQ(ParseOutcome::run,
              parseLabOptions(15, const_cast<char**>(good), toolkitArgc, options, error))
        << error;
    EXPECT_EQ(3, toolkitArgc);
    EXPECT_EQ(5, options.scene);
    EXPECT_TRUE(options.paused);
    EXPECT_FALSE(options.matrices);
    EXPECT_TRUE(options.english);
    EXPECT_EQ((std::vector<int>{GLUT_KEY_UP, GLUT_KEY_LEFT, GLUT_KEY_LEFT}), options.keys);
    EXPECT_EQ("out.png", options.screenshot);
    EXPECT_EQ(12, options.frames);
}

TEST(LabOptions, TellsAGeometryWithASizeFromAPositionAlone) {
    const struct {
        const char* value;
        bool size;
    } cases[] = {{"400x300", true}, {"400x300+10+10", true}, {"=640x480", true},
                 {"+0+0", false},   {"-10+20", false},       {"=+5+5", false}};
    for (const auto& c : cases) {
        const char* argv[] = {"lab", "-display", ":0", "-geometry", c.value};
        EXPECT_EQ(c.size, geometryGivesSize(5, const_cast<char**>(argv))) << c.value;
    }
    const char* none[] = {"lab", "-iconic"};
    EXPECT_FALSE(geometryGivesSize(2, const_cast<char**>(none)));
}

TEST(LabOptions, RefusesWhatItCannotUseWithAOneLineReason) {
    const std::vector<std::vector<const char*>> bad = {
        {"--scene"},          {"--scene", "0"},   {"--scene", "8"}, {"--scene", "2x"},
        {"--scene", ""},      {"--lang", "de"},   {"--lang"},       {"--frames", "0"},
        {"--frames", "-4"},   {"--frames", "3"},  {"--screenshot"}, {"--screenshot", ""},
        {"--keys", "up,,up"}, {"--keys", "jump"}, {"--bogus"},      {"--paused", "-iconic"},
    };
    for (const auto& arguments : bad) {
        std::vector<const char*> argv = {"lab"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        LabOptions options;
        int toolkitArgc = 0;
        std::string error;
        std::string shown;
        for (const char* a : arguments) shown += std::string(a) + " ";
        EXPECT_EQ(ParseOutcome::error,
                  parseLabOptions(int(argv.size()), const_cast<char**>(argv.data()), toolkitArgc,
                                  options, error))
            << shown;
        EXPECT_FALSE(error.empty()) << shown;
        EXPECT_EQ(std::string::npos, error.find('\n')) << shown;
    }
    const char* help[] = {"lab", "--help"};
    LabOptions options;
    int toolkitArgc = 0;
    std::string error;
    EXPECT_EQ(ParseOutcome::help,
              parseLabOptions(2, const_cast<char**>(help), toolkitArgc, options, error));
}

}  // namespace
