// Not a check but a witness: every GL, GLU and toolkit call of every scene
// through a fixed run of frames, keys, menu choices and resizes, with a
// checksum of each frame drawn. Run it before and after a change that must
// not change what the viewer draws, and compare the two outputs (a build
// target, not a test: ctest never runs it):
//   scripts/lib/withXvfb.sh build/test/tests/callStreamDump --gtest_brief=1 > calls.txt

#include <gtest/gtest.h>

#include <cstdio>

#include "app/sceneState.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "tests/glHarness.h"

namespace {

using CallStream = harness::ViewerTest;

void dump(const char* step, void (*action)()) {
    std::printf("-- %s\n", step);
    for (const std::string& call : harness::traceCalls(action)) std::printf("%s\n", call.c_str());
    std::printf("frame %016llx, swaps %d\n", harness::frameHash(), harness::swapCount());
}

int scene = 1;

TEST_F(CallStream, EveryScene) {
    for (scene = 1; scene <= 7; ++scene) {
        harness::restartViewer();
        std::printf("== scene %d\n", scene);
        dump("menu", [] { onMenu(scene); });
        for (int frame = 0; frame < 3; ++frame) dump("display", onDisplay);
        dump("keys", [] {
            onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
            onSpecialKey(GLUT_KEY_DOWN, 0, 0);
            onSpecialKey(GLUT_KEY_DOWN, 0, 0);
            onSpecialKey(GLUT_KEY_UP, 0, 0);
            onSpecialKey(GLUT_KEY_UP, 0, 0);
            onSpecialKey(GLUT_KEY_UP, 0, 0);
            onSpecialKey(GLUT_KEY_F3, 0, 0);
        });
        for (int frame = 0; frame < 2; ++frame) dump("display", onDisplay);
        dump("timer", [] { onTimer(1); });
        dump("reshape 400 x 200", [] { onReshape(400, 200); });
        dump("display", onDisplay);
        dump("reshape 120 x 0", [] { onReshape(120, 0); });
        dump("display", onDisplay);
        dump("reshape 300 x 300", [] { onReshape(300, 300); });
        for (int frame = 0; frame < 40; ++frame) dump("display", onDisplay);
    }
}

}  // namespace
