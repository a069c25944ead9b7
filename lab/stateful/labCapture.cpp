/*
 * Reads a pane's back buffer as the pane is drawn. drawReading names the window in
 * lab.capture.readWindow for the length of one draw, and readIfWanted, reached from within that
 * draw, reads only when that window is current.
 */
#include "lab/stateful/labCapture.h"

#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"

void drawReading(int window, void (*draw)()) {
    releaseFrame(lab.capture.frame);
    lab.capture.problem.clear();
    lab.capture.readWindow = window;
    draw();
    lab.capture.readWindow = 0;
}

void readIfWanted() {
    if (lab.capture.readWindow == 0 || glutGetWindow() != lab.capture.readWindow) return;
    if (!readFrame(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), lab.capture.frame,
                   lab.capture.problem))
        lab.capture.problem = "cannot save the frame: " + lab.capture.problem;
}

// The pane drawn stays the current window afterwards.
bool placeDrawn(int pane, const PaneRect& where, void (*draw)(), Frame& window, std::string& why) {
    glutSetWindow(pane);
    drawReading(pane, draw);
    if (lab.capture.frame.rgba == nullptr) {
        why = lab.capture.problem;
        return false;
    }
    placeFrame(lab.capture.frame, where.x, where.y, window);
    releaseFrame(lab.capture.frame);
    return true;
}

bool readFrame(int width, int height, Frame& result, std::string& why) {
    if (!allocateFrame(width, height, result, why)) return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A swap leaves the back buffer's contents undefined, so the read has to come before it.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, result.rgba);
    return true;
}
