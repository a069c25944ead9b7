/*
 * Reads a pane's pixels in the middle of its own drawing. drawReading names the window waited for
 * and draws it, readIfWanted takes the pixels before the swap, and capture.frame or
 * capture.problem holds the outcome.
 */
#include "lab/labCapture.h"

#include "lab/labState.h"
#include "platform/glHeaders.h"

void drawReading(int window, void (*draw)()) {
    releaseFrame(capture.frame);
    capture.problem.clear();
    capture.readWindow = window;
    draw();
    capture.readWindow = 0;
}

void readIfWanted() {
    if (capture.readWindow == 0 || glutGetWindow() != capture.readWindow) return;
    if (!readFrame(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), capture.frame,
                   capture.problem))
        capture.problem = "cannot save the frame: " + capture.problem;
}

// Leaves the pane as the current window, and keeps no pixels of its own once they are copied.
bool placeDrawn(int pane, const PaneRect& where, void (*draw)(), Frame& window, std::string& why) {
    glutSetWindow(pane);
    drawReading(pane, draw);
    if (capture.frame.rgba == nullptr) {
        why = capture.problem;
        return false;
    }
    placeFrame(capture.frame, where.x, where.y, window);
    releaseFrame(capture.frame);
    return true;
}
