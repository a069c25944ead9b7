#include "lab/stateful/labScreenshots.h"

#include <cstdio>
#include <string>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/pure/pngFile.h"
#include "lab/stateful/labCapture.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labPick.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/sceneCoverage.h"
#include "platform/glHeaders.h"
#include "platform/printOut.h"

namespace {

constexpr int reshapeWaitMs = 3000;  // a screenshot waits this long for the scene pane's size

// A PNG of the frame shown in the scene pane, or of the whole window.
bool writeScreenshot(const char* path, bool wholeWindow, std::string& why) {
    glutSetWindow(lab.panes.scene);
    if (!wholeWindow) {
        drawReading(lab.panes.scene, [] { drawSceneFrame(true); });
        if (lab.capture.frame.rgba == nullptr) {
            why = lab.capture.problem;
            return false;
        }
        const bool written =
            writePng(path, lab.capture.frame.rgba, lab.capture.frame.width, lab.capture.frame.height, why);
        releaseFrame(lab.capture.frame);
        return written;
    }
    Frame window = {nullptr, 0, 0};
    if (!allocateFrame(lab.window.width, lab.window.height, window, why)) return false;
    bool drawn = placeDrawn(
        lab.panes.scene, lab.panes.layout.scene, [] { drawSceneFrame(true); }, window, why);
    if (drawn && lab.panes.layout.page.width > 0)
        drawn = placeDrawn(lab.panes.page, lab.panes.layout.page, drawPageNow, window, why);
    if (drawn && lab.panes.layout.outside.width > 0)
        drawn = placeDrawn(lab.panes.outside, lab.panes.layout.outside, drawOutsideNow, window, why);
    const bool written = drawn && writePng(path, window.rgba, window.width, window.height, why);
    releaseFrame(window);
    glutSetWindow(lab.panes.scene);
    return written;
}

// --screenshot: every frame up to the one asked for, drawn here rather than
// when the toolkit would show them, since it shows no frame of a window it
// thinks covered; then the file, and the end.
void takeScreenshot() {
    glutSetWindow(lab.panes.scene);
    if (!lab.capture.sceneReshaped) onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    for (int k = 0; k < lab.start.options.frames; ++k) drawSceneFrame(false);
    drawSceneFrame(false);  // frame K
    lab.frames.paused = lab.start.options.paused;  // the page as the lab paused at frame K shows it
    if (lab.start.clickPending && !clickAtStart()) {
        lab.capture.exitStatus = 2;
        glutLeaveMainLoop();
        return;
    }
    if (lab.frames.paused) measureCoverage(frameShownCounted(), lab.frames.coverage);  // the page as the paused lab has it
    const bool wholeWindow = !lab.start.options.windowShot.empty();
    const std::string& path =
        wholeWindow ? lab.start.options.windowShot : lab.start.options.screenshot;
    std::string why;
    if (!writeScreenshot(path.c_str(), wholeWindow, why)) {
        complain(why);
        lab.capture.exitStatus = 2;
    }
    glutLeaveMainLoop();
}

}  // namespace

void onScreenshotTimer(int /*value*/) {
    if (lab.capture.sceneReshaped || glutGet(GLUT_ELAPSED_TIME) - lab.capture.startedAt >= reshapeWaitMs) {
        takeScreenshot();
    } else {
        glutTimerFunc(10, onScreenshotTimer, 0);
    }
}

void saveShownFrame() {
    char base[64];
    std::snprintf(base, sizeof base, "scene%d-%04d", currentScene, lab.frames.shown.frame);
    glutSetWindow(lab.panes.scene);
    drawReading(lab.panes.scene, [] { drawSceneFrame(true); });
    std::string chosen, why;
    if (lab.capture.frame.rgba == nullptr) {
        complain(lab.capture.problem);
    } else if (writePngUnderFreeName(base, lab.capture.frame.rgba, lab.capture.frame.width,
                                     lab.capture.frame.height, chosen, why)) {
        if (!printWithoutWaiting(chosen + "\n"))
            complain("saved as " + chosen + ", though standard output takes nothing now");
    } else {
        complain(why);
    }
    releaseFrame(lab.capture.frame);  // a large frame's memory goes back at once
}
