// The shell: start-up render state, the handlers and the scene table they read.

#include <gtest/gtest.h>

#include "app/lighting.h"
#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "platform/menuFont.h"
#include "scenes/atomScenes.h"
#include "scenes/sphereWorld.h"
#include "scenes/viewAngles.h"
#include "tests/glHarness.h"

namespace {

using Shell = harness::ViewerTest;

// The scene table as the design gives it.
const struct ExpectedScene {
    // What the menu shows when its font has Cyrillic; latinLabel takes its place when it has not.
    const char* label;
    const char* latinLabel;
    // Compared by address, so a scene given another preset fails even if both presets leave
    // lighting switched the same way.
    void (*preset)(bool);
    // Checked twice: against the table's own flag, and against GL_LIGHTING after the scene has
    // drawn a frame.
    bool lit;
    int timerIntervalMs;
} expectedScenes[sceneCount] = {
    {"1) Простая модель атома", "1) Prostaya model' atoma", configureLighting, false, 100},
    {"2) Брусок в ортогональной проекции", "2) Brusok v ortogonal'noy proektsii", configureLighting,
     true, 100},
    {"3) Брусок в перспективной проекции", "3) Brusok v perspektivnoy proektsii", configureLighting,
     true, 100},
    {"4) Модель атома в перспективе", "4) Model' atoma v perspektive", configureLighting, false,
     100},
    {"5) Система \"Солнце-Земля-Луна\"", "5) Sistema \"Solntse-Zemlya-Luna\"",
     configureSolarLighting, true, 100},
    {"6) Каркасный тор - своя матрица", "6) Karkasnyy tor - svoya matritsa", configureLighting,
     false, 33},
    {"7) Фантастический мир со сферами", "7) Fantasticheskiy mir so sferami", configureLighting,
     false, 3},
};

// No handler is called here, so the values are those the fixture's set-up leaves. Front faces are
// counter-clockwise and back faces are culled, so a surface wound the other way would not be seen.
TEST_F(Shell, StartUpRenderStateIsBlackDepthTestedAndCullsBackFaces) {
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(0.0f, clear[0]);
    EXPECT_EQ(0.0f, clear[1]);
    EXPECT_EQ(0.0f, clear[2]);
    EXPECT_EQ(1.0f, clear[3]);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint frontFace, cullMode;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
    EXPECT_EQ(GL_CCW, frontFace);
    EXPECT_EQ(GL_BACK, cullMode);
}

// Scene numbers start at 1 and the expected rows at 0, hence n - 1. The table can be read without
// the fixture.
TEST(SceneTable, HoldsTheSevenScenesInMenuOrder) {
    for (int n = 1; n <= sceneCount; ++n) {
        const ExpectedScene& expected = expectedScenes[n - 1];
        EXPECT_STREQ(expected.label, sceneNumbered(n).menuLabel);
        EXPECT_STREQ(expected.latinLabel, sceneNumbered(n).latinLabel);
        EXPECT_EQ(expected.preset, sceneNumbered(n).applyLighting) << "scene " << n;
        EXPECT_EQ(expected.lit, sceneNumbered(n).lit) << "scene " << n;
        EXPECT_EQ(expected.timerIntervalMs, sceneNumbered(n).timerIntervalMs) << "scene " << n;
    }
    EXPECT_STREQ("Матричные преобразования", windowTitle);
}

TEST_F(Shell, MenuShowsTheLabelsTheToolkitCanDraw) {
    // Cyrillic only where the program's font serves the menu; else every
    // entry is changed to its transliteration, with the same value.
    createSceneMenu();
    // Asked after the menu has been made, so that the answer matches the labels just recorded.
    const bool cyrillic = menuFontServesMenu();
    const std::vector<std::string>& labels = harness::menuEntryLabels();
    ASSERT_EQ(size_t(sceneCount), labels.size());
    for (int n = 1; n <= sceneCount; ++n) {
        const ExpectedScene& expected = expectedScenes[n - 1];
        EXPECT_EQ(cyrillic ? expected.label : expected.latinLabel, labels[n - 1]);
    }
    // The menu is built a second time to check the order of the calls: create first, then entry n
    // as call n, carrying the scene number that onMenu will receive. Label changes may follow the
    // entries, so the attachment is looked for at the end and not at a fixed place.
    const std::vector<std::string> calls = harness::traceCalls([] { createSceneMenu(); });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("glutCreateMenu()", calls.front());
    for (int n = 1; n <= sceneCount; ++n)
        EXPECT_EQ("glutAddMenuEntry(" + std::to_string(n) + ")", calls[size_t(n)]);
    EXPECT_EQ("glutAttachMenu(2)", calls.back()) << "the right mouse button";
}

// The fraction is dropped towards zero and the remainder by 360 keeps its sign, as with C's
// integer %: -365 gives -5 and not 355, and -12.9 gives -12. The angles therefore stay between
// -359 and 359.
TEST(ReduceAngle, TruncatesAndKeepsTheSignOfTheDividend) {
    const struct {
        float in, out;
    } cases[] = {{365, 5},     {-365, -5},  {360, 0},      {-360, 0}, {359, 359},
                 {-359, -359}, {12.9f, 12}, {-12.9f, -12}, {725, 5},  {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.out, reduceAngle(c.in)) << c.in;
}

// Up and down change X, left and right change Y, by 5 degrees a press. 72 presses reach 360, which
// wraps to 0, while 71 stop at 355. From the negative side -355 - 5 = -360 gives 0 too.
TEST_F(Shell, ArrowKeysTurnByFiveAndWrapToZero) {
    const struct {
        const char* what;
        float startX, startY;
        int key, presses;
        float endX, endY;
    } cases[] = {
        {"up decreases X", 0, 0, GLUT_KEY_UP, 1, -5, 0},
        {"down increases X", 0, 0, GLUT_KEY_DOWN, 3, 15, 0},
        {"left decreases Y", 0, 0, GLUT_KEY_LEFT, 1, 0, -5},
        {"right increases Y", 10, 0, GLUT_KEY_RIGHT, 2, 10, 10},
        {"72 rights come back to 0", 0, 0, GLUT_KEY_RIGHT, 72, 0, 0},
        {"71 rights stop at 355", 0, 0, GLUT_KEY_RIGHT, 71, 0, 355},
        {"left from -355 gives 0", 0, -355, GLUT_KEY_LEFT, 1, 0, 0},
        {"down from 355 gives 0", 355, 0, GLUT_KEY_DOWN, 1, 0, 0},
        {"F1 changes nothing", 20, -30, GLUT_KEY_F1, 1, 20, -30},
        {"Page Up changes nothing", 20, -30, GLUT_KEY_PAGE_UP, 1, 20, -30},
        {"Home changes nothing", 20, -30, GLUT_KEY_HOME, 1, 20, -30},
    };
    for (const auto& c : cases) {
        for (int scene : {1, 6}) {  // scene 6 does not use the angles but still turns them
            // Set directly and not through onMenu, which would zero the angles and post a
            // redisplay of its own.
            currentScene = scene;
            rotationX = c.startX;
            rotationY = c.startY;
            harness::clearRecords();
            // The last two arguments are the mouse position that GLUT passes along; the values are
            // arbitrary and must not matter.
            for (int k = 0; k < c.presses; ++k) onSpecialKey(c.key, 17, 23);
            EXPECT_EQ(c.endX, rotationX) << c.what << " in scene " << scene;
            EXPECT_EQ(c.endY, rotationY) << c.what << " in scene " << scene;
            // Keys that change nothing post a redisplay as well, so the count equals the presses
            // for each row.
            EXPECT_EQ(c.presses, harness::redisplayCount()) << c.what;
        }
    }
}

TEST_F(Shell, ArrowKeysInTheSphereWorldWalkTheCameraInstead) {
    onMenu(7);
    harness::clearRecords();
    // A copy taken before the keys, since the handler changes the camera in place.
    const ReferenceFrame before = camera;
    // Up has to move the camera and left has to turn it, while F5 does neither yet still counts as
    // the third redisplay. The view angles, zeroed by the menu choice, must stay at 0.
    onSpecialKey(GLUT_KEY_UP, 0, 0);
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    onSpecialKey(GLUT_KEY_F5, 0, 0);
    EXPECT_EQ(0.0f, rotationX);
    EXPECT_EQ(0.0f, rotationY);
    EXPECT_EQ(3, harness::redisplayCount());
    EXPECT_NE(before.origin[2], camera.origin[2]);
    EXPECT_NE(before.forward[0], camera.forward[0]);
}

// A height of 0 is stored as 0, but the viewport gets 1, which keeps the aspect ratio from
// dividing by zero. The guard belongs to the scene's resize routine, so the stored size remains
// what the window system reported.
TEST_F(Shell, ReshapeStoresTheSizeAsGivenAndResizesTheCurrentScene) {
    const struct {
        int width, height, viewportHeight;
    } cases[] = {{640, 480, 480}, {200, 0, 1}, {0, 0, 1}, {1, 1, 1}};
    for (const auto& c : cases) {
        onReshape(c.width, c.height);
        EXPECT_EQ(c.width, windowWidth);
        EXPECT_EQ(c.height, windowHeight);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(c.width, viewport[2]);
        EXPECT_EQ(c.viewportHeight, viewport[3]);
        EXPECT_EQ(0, harness::redisplayCount()) << "reshape posts no redisplay";
    }
}

TEST_F(Shell, MenuChoiceZeroesTheViewAnglesAndInstallsTheSceneAtOnce) {
    onReshape(600, 300);
    // Scene 2 is chosen twice running, so a handler that skipped the scene already shown would
    // fail on the second round.
    for (int scene : {2, 2, 1}) {  // the scene already shown too
        rotationX = 45;
        rotationY = -90;
        harness::clearRecords();
        // Both matrices are spoiled first. Correct values after onMenu can then only come from the
        // resize that the choice itself runs, not from the earlier onReshape.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(1, 2, 3);

        onMenu(scene);
        EXPECT_EQ(scene, currentScene);
        EXPECT_EQ(0.0f, rotationX);
        EXPECT_EQ(0.0f, rotationY);
        EXPECT_EQ(1, harness::redisplayCount());
        // The scene's own orthographic volume for the stored 600 x 300: half-width
        // 240 for the bar, 200 for the atom; and an identity modelview matrix.
        const std::vector<float> p = harness::projectionMatrix();
        // The first element of an orthographic matrix is 2 / (right - left). At 600 x 300 the
        // half-width is twice the scene's half-size: 2 x 120 = 240 for the bar, a width of 480,
        // and 2 x 100 = 200 for the atom, a width of 400.
        EXPECT_FLOAT_EQ(scene == 2 ? 2.0f / 480 : 2.0f / 400, p[0]);
        EXPECT_EQ(std::vector<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
                  harness::modelviewMatrix());
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(600, viewport[2]);
        EXPECT_EQ(300, viewport[3]);
    }
}

// Scene 4 is chosen but never drawn, so the angle can advance only in the two frames before it and
// the one after. Had either choice reset the animation, the angle would be that of a single frame.
TEST_F(Shell, MenuLeavesTheScenesAnimationAlone) {
    onDisplay();
    onDisplay();
    onMenu(4);
    onMenu(1);
    onDisplay();
    EXPECT_EQ(30.0f, atomAngle) << "three frames of scene 1 in all";
}

TEST_F(Shell, TimerPostsARedisplayAndRearmsWithTheCurrentScenesInterval) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        onMenu(scene);
        harness::clearRecords();
        // A GLUT timer fires once, so the handler has to arm the next one or the animation stops.
        onTimer(1);
        EXPECT_EQ(1, harness::redisplayCount());
        // Exactly one: each timer re-arms itself, so a second would start another chain and redraw
        // the scene too often. ASSERT, because the first record is read next.
        ASSERT_EQ(1u, harness::timerCalls().size());
        EXPECT_EQ(unsigned(expectedScenes[scene - 1].timerIntervalMs),
                  harness::timerCalls()[0].intervalMs)
            << scene;
        EXPECT_EQ(&onTimer, harness::timerCalls()[0].handler);
        EXPECT_EQ(1, harness::timerCalls()[0].value);
    }
}

TEST_F(Shell, SwitchingScenesLetsTheArmedTimerRunOutFirst) {
    // From scene 1 to scene 6: the menu arms nothing, so the timer pending with
    // 100 ms fires first; only its re-arming takes the 33 ms of scene 6.
    onMenu(6);
    // Choosing, turning, resizing and drawing must none of them arm a timer, or it would run
    // alongside the one already pending.
    onSpecialKey(GLUT_KEY_UP, 0, 0);
    onReshape(300, 300);
    onDisplay();
    EXPECT_TRUE(harness::timerCalls().empty());
    onTimer(1);
    ASSERT_EQ(1u, harness::timerCalls().size());
    EXPECT_EQ(33u, harness::timerCalls()[0].intervalMs);
}

// Going through the scenes in order makes lighting change both ways: off for 1, on for 2 and 3,
// off for 4, on for 5, off for 6 and 7. A preset that could only switch it on would fail at scene
// 4.
TEST_F(Shell, DisplayAppliesTheScenesPresetThenDrawsOneFrame) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        onMenu(scene);
        // The swaps are counted as a difference, so frames drawn earlier do not matter; one
        // display must swap the buffers exactly once.
        const int swaps = harness::swapCount();
        onDisplay();
        EXPECT_EQ(swaps + 1, harness::swapCount()) << "scene " << scene;
        EXPECT_EQ(expectedScenes[scene - 1].lit, bool(glIsEnabled(GL_LIGHTING)))
            << "scene " << scene;
    }
}

}  // namespace
