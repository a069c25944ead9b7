// Entry point of the in-process GL tests: one real window, created once, that
// every test draws into.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/glHeaders.h"
#include "tests/glHarness.h"

namespace {

void ignoreDisplay() {}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // What the lab keeps between runs (the exercises done) goes to a folder
    // of the run's own, never the user's.
    char state[] = "/tmp/mt-test-stateXXXXXX";
    if (mkdtemp(state) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("XDG_STATE_HOME", state, 1);
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        // Without a display the toolkit would exit(1) inside glutInit.
        std::fprintf(stderr,
                     "These tests draw with real OpenGL and need an X display: run them "
                     "through ctest (each gets a private Xvfb) or set DISPLAY.\n");
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(harness::windowSize, harness::windowSize);
    glutInitWindowPosition(0, 0);
    harness::viewerWindow = glutCreateWindow("matrix-transforms tests");
    harness::windowsMade().push_back(harness::viewerWindow);
    glutDisplayFunc(ignoreDisplay);  // the toolkit insists on one
    const int status = RUN_ALL_TESTS();
    // The GL work done, and the windows gone, while the display is still
    // open: Mesa 25's driver may crash when the toolkit's exit handler closes
    // the display under a context a test left with work unfinished.
    harness::finishWindows();
    std::system((std::string("rm -rf '") + state + "'").c_str());
    return status;
}
