// An input storm on real GL: a long random interleaving of everything the
// toolkit can hand the programs (every special-key code it defines and some
// it does not, menu choices, reshapes down to 0 x 0 and up to the largest
// viewport, timer ticks, redisplays, and the lab's keys), with every rule the
// shell keeps checked after every event. The seed is fixed and printed.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/matrixNotes.h"
#include "platform/glHeaders.h"
#include "scenes/notes.h"
#include "scenes/viewAngles.h"
#include "tests/glHarness.h"
#include "tests/labHarness.h"

namespace {

using Storm = harness::ViewerTest;

constexpr unsigned stormSeed = 20261220;
constexpr int stormEvents = 20000;

const int specialKeys[] = {
    GLUT_KEY_F1,        GLUT_KEY_F2,       GLUT_KEY_F3,        GLUT_KEY_F4,     GLUT_KEY_F5,
    GLUT_KEY_F6,        GLUT_KEY_F7,       GLUT_KEY_F8,        GLUT_KEY_F9,     GLUT_KEY_F10,
    GLUT_KEY_F11,       GLUT_KEY_F12,      GLUT_KEY_LEFT,      GLUT_KEY_UP,     GLUT_KEY_RIGHT,
    GLUT_KEY_DOWN,      GLUT_KEY_PAGE_UP,  GLUT_KEY_PAGE_DOWN, GLUT_KEY_HOME,   GLUT_KEY_END,
    GLUT_KEY_INSERT,    GLUT_KEY_NUM_LOCK, GLUT_KEY_BEGIN,     GLUT_KEY_DELETE, GLUT_KEY_SHIFT_L,
    GLUT_KEY_SHIFT_R,   GLUT_KEY_CTRL_L,   GLUT_KEY_CTRL_R,    GLUT_KEY_ALT_L,  GLUT_KEY_ALT_R,
    GLUT_KEY_SUPER_L,   GLUT_KEY_SUPER_R,
    // Codes no toolkit defines.
    0, -1, 13, 99, 120, 255, 4096, INT_MAX, INT_MIN,
};

bool isWholeAngle(float degrees) {
    return degrees == std::trunc(degrees) && degrees >= -359 && degrees <= 359;
}

// Runs the storm against the viewer's handlers or the lab's, and prints how
// many events of each kind it sent, for the log.
void runStorm(bool inLab) {
    std::mt19937 random(stormSeed);
    std::printf("storm seed %u, %d events%s\n", stormSeed, stormEvents, inLab ? ", the lab" : "");
    GLint maxViewport[2];
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    const int sizes[][2] = {{0, 0},   {0, 300},  {300, 0},   {1, 1},    {300, 300}, {640, 480},
                            {20, 900}, {1, 4000}, {30000, 20}, {maxViewport[0], maxViewport[1]}};
    // With the editing keys, pressed with and without a selection (Tab
    // selects, Escape clears), and the exercises' (e shows one, a begins an answer).
    const char labKeys[] = {' ', 'n', 'r', ' ', 'n', 'a', 'Z', '\x1b', '0', '+', '-', 'd', '\t',
                            '[', ']', '{', '}', 'x', '\x7f', '\b', 'R', 'e', '\r', 'i', 'v'};
    const harness::RenderState start = harness::renderState();
    int pending = 1;  // the timer main arms before the event loop
    int counts[6] = {};
    for (int event = 0; event < stormEvents; ++event) {
        harness::clearRecords();
        const int kind = int(random() % (inLab ? 6 : 5));
        ++counts[kind];
        std::string what;
        switch (kind) {
            case 0: {
                const int key = specialKeys[random() % (sizeof specialKeys / sizeof *specialKeys)];
                what = "special key " + std::to_string(key);
                for (int repeat = int(random() % 3); repeat >= 0; --repeat)
                    inLab ? labSpecialKey(key, false, 0, 0) : onSpecialKey(key, 0, 0);
                break;
            }
            case 1: {
                const int value = 1 + int(random() % sceneCount);
                what = "menu " + std::to_string(value);
                inLab ? onLabMenu(value) : onMenu(value);
                break;
            }
            case 2: {
                const int* size = sizes[random() % (sizeof sizes / sizeof *sizes)];
                what = "reshape " + std::to_string(size[0]) + " x " + std::to_string(size[1]);
                onReshape(size[0], size[1]);
                break;
            }
            case 3:
                what = "timer";
                --pending;
                if (inLab) {
                    onLabTimer(1);
                } else {
                    onTimer(1);
                }
                break;
            case 4:
                what = "display of scene " + std::to_string(currentScene);
                if (inLab) {
                    onLabDisplay();
                    ASSERT_GT(lab.notes.shown.count, 0) << "event " << event << ": " << what;
                    ASSERT_LE(lab.notes.shown.count, maxNotedObjects);
                } else {
                    onDisplay();
                }
                break;
            case 5: {
                const char key = labKeys[random() % sizeof labKeys];
                what = std::string("lab key ") + key;
                labKey(static_cast<unsigned char>(key), false);
                break;
            }
        }
        pending += int(harness::timerCalls().size());
        const std::string at = "event " + std::to_string(event) + ": " + what;
        const std::vector<GLenum> errors = harness::glErrors();
        ASSERT_TRUE(errors.empty()) << at << ": GL error 0x" << std::hex << errors[0];
        ASSERT_TRUE(isWholeAngle(rotationX)) << at << ": rotationX " << rotationX;
        ASSERT_TRUE(isWholeAngle(rotationY)) << at << ": rotationY " << rotationY;
        ASSERT_GE(currentScene, 1) << at;
        ASSERT_LE(currentScene, sceneCount) << at;
        ASSERT_TRUE(start == harness::renderState()) << at;
        ASSERT_EQ(1, pending) << at << ": timers pending";
    }
    std::printf("sent %d special keys, %d menu choices, %d reshapes, %d timer ticks, %d displays, "
                "%d lab keys\n",
                counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]);
}

TEST_F(Storm, TheViewerKeepsEveryRuleThroughTwentyThousandEvents) {
    runStorm(false);
}

TEST_F(Storm, TheLabKeepsEveryRuleThroughTwentyThousandEvents) {
    harness::restartLab(harness::labDefaults());
    runStorm(true);
    stopNotes();
    lab.edits = ChainEdits{};
    stopCallRecorder();
}

}  // namespace
