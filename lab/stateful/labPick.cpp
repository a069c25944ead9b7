#include "lab/stateful/labPick.h"

#include <string>

#include "lab/pure/pointPath.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/sceneCoverage.h"
#include "platform/glHeaders.h"

void sceneClick(int x, int y) {
    forgetRefusal();
    const int row = glutGet(GLUT_WINDOW_HEIGHT) - 1 - y;  // GL counts rows from the bottom
    ScenePick pick;
    const bool measured = pickAt(frameShownCounted(), x, row, pick);
    drawSceneFrame(true);  // the pane's picture again over what picking drew
    if (!measured || pick.object < 0 || pick.object >= lab.notes.shown.count) return;
    // The pixel's centre at the depth kept there, back through the viewport,
    // the projection and the object's matrices.
    const double window[3] = {x + 0.5, row + 0.5, pick.depth};
    double eye[3], point[3];
    const ObjectNote& note = lab.notes.shown.objects[pick.object];
    if (!eyePointAt(window, lab.notes.shown.projection, lab.notes.shown.viewport, eye) ||
        !objectPointOf(note, eye, point))
        return;
    clearSelection();
    lab.selection.object = pick.object;
    lab.selection.call = -1;  // its point's path in view; the arrows choose a call
    lab.selection.picked = true;
    for (int k = 0; k < 3; ++k) lab.selection.pickedPoint[k] = point[k];
    lab.selection.follow = true;
    postPage();
    postOutside();
}

bool clickAtStart() {
    lab.start.clickPending = false;
    const int x = lab.start.options.click[0], y = lab.start.options.click[1];
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    if (x >= width || y >= height) {
        complain("--click " + std::to_string(x) + "," + std::to_string(y) +
                 " lies outside the scene pane of " + std::to_string(width) + " x " +
                 std::to_string(height));
        return false;
    }
    sceneClick(x, y);
    if (!lab.selection.picked)
        complain("--click " + std::to_string(x) + "," + std::to_string(y) +
                 ": no object is drawn there to pick");
    return true;
}
