// Entry point of the in-process GL tests: one real window, created once, that
// every test draws into.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/glHeaders.h"
#include "tests/glHarness.h"

namespace {

void ignoreDisplay() {}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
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
    glutDisplayFunc(ignoreDisplay);  // the toolkit insists on one
    return RUN_ALL_TESTS();
}
