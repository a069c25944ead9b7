#include "lab/labScreenshots.h"

#include <cstdio>
#include <string>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/labCapture.h"
#include "lab/labInput.h"
#include "lab/labPaneDrawing.h"
#include "lab/labShownFrame.h"
#include "lab/labState.h"
#include "lab/pngFile.h"
#include "lab/sceneCoverage.h"
#include "platform/glHeaders.h"
#include "platform/printOut.h"

namespace {

constexpr int reshapeWaitMs = 3000;  // a screenshot waits this long for the scene pane's size

// A PNG of the frame shown in the scene pane, or of the whole window.
bool writeScreenshot(const char* path, bool wholeWindow, std::string& why) {
    glutSetWindow(panes.scene);
    if (!wholeWindow) {
        drawReading(panes.scene, [] { drawSceneFrame(true); });
        if (capture.frame.rgba == nullptr) {
            why = capture.problem;
            return false;
        }
        const bool written =
            writePng(path, capture.frame.rgba, capture.frame.width, capture.frame.height, why);
        releaseFrame(capture.frame);
        return written;
    }
    Frame window = {nullptr, 0, 0};
    if (!allocateFrame(windowState.width, windowState.height, window, why)) return false;
    bool drawn = placeDrawn(
        panes.scene, panes.layout.scene, [] { drawSceneFrame(true); }, window, why);
    if (drawn && panes.layout.page.width > 0)
        drawn = placeDrawn(panes.page, panes.layout.page, drawPageNow, window, why);
    if (drawn && panes.layout.outside.width > 0)
        drawn = placeDrawn(panes.outside, panes.layout.outside, drawOutsideNow, window, why);
    const bool written = drawn && writePng(path, window.rgba, window.width, window.height, why);
    releaseFrame(window);
    glutSetWindow(panes.scene);
    return written;
}

// --screenshot: every frame up to the one asked for, drawn here rather than
// when the toolkit would show them, since it shows no frame of a window it
// thinks covered; then the file, and the end.
void takeScreenshot() {
    glutSetWindow(panes.scene);
    if (!capture.sceneReshaped) onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    for (int k = 0; k < labStart.options.frames; ++k) drawSceneFrame(false);
    drawSceneFrame(false);  // frame K
    frames.paused = labStart.options.paused;  // the page as the lab paused at frame K shows it
    if (labStart.clickPending && !clickAtStart()) {
        capture.exitStatus = 2;
        glutLeaveMainLoop();
        return;
    }
    if (frames.paused) measureCoverage(frames.coverage);  // the page as the paused lab has it
    const bool wholeWindow = !labStart.options.windowShot.empty();
    const std::string& path =
        wholeWindow ? labStart.options.windowShot : labStart.options.screenshot;
    std::string why;
    if (!writeScreenshot(path.c_str(), wholeWindow, why)) {
        complain(why);
        capture.exitStatus = 2;
    }
    glutLeaveMainLoop();
}

}  // namespace

void onScreenshotTimer(int /*value*/) {
    if (capture.sceneReshaped || glutGet(GLUT_ELAPSED_TIME) - capture.startedAt >= reshapeWaitMs) {
        takeScreenshot();
    } else {
        glutTimerFunc(10, onScreenshotTimer, 0);
    }
}

void saveShownFrame() {
    char base[64];
    std::snprintf(base, sizeof base, "scene%d-%04d", currentScene, frames.shown.frame);
    glutSetWindow(panes.scene);
    drawReading(panes.scene, [] { drawSceneFrame(true); });
    std::string chosen, why;
    if (capture.frame.rgba == nullptr) {
        complain(capture.problem);
    } else if (writePngUnderFreeName(base, capture.frame.rgba, capture.frame.width,
                                     capture.frame.height, chosen, why)) {
        if (!printWithoutWaiting(chosen + "\n"))
            complain("saved as " + chosen + ", though standard output takes nothing now");
    } else {
        complain(why);
    }
    releaseFrame(capture.frame);  // a large frame's memory goes back at once
}
