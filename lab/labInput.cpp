#include "lab/labInput.h"

#include <cstdio>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/chainEdits.h"
#include "lab/labEditing.h"
#include "lab/labPaneDrawing.h"
#include "lab/labScreenshots.h"
#include "lab/labShownFrame.h"
#include "lab/labState.h"
#include "lab/labWindow.h"
#include "lab/matrixNotes.h"
#include "lab/matrixPage.h"
#include "platform/glHeaders.h"
#include "platform/printOut.h"
#include "scenes/viewAngles.h"

namespace {

constexpr int largestZoom = 12;            // steps of + or - from the pane's own text size
constexpr int wheelLines = 3;              // lines a turn of the wheel scrolls
constexpr int wheelUp = 3, wheelDown = 4;  // the toolkit's buttons for the wheel
constexpr int pixelsPerStep = 5;           // pixels of a drag that change an argument a step

// Keys go to the pane under the pointer: + and - zoom the observer there,
// the page elsewhere, and Home puts the observer back.
bool overOutside() {
    return glutGetWindow() == panes.outside && panes.outside != 0;
}

}  // namespace

void onLabDisplay() {
    // A screenshot draws its frames itself: the toolkit's own showing of the
    // window must not add one.
    if (!labStart.options.screenshot.empty() || !labStart.options.windowShot.empty()) return;
    if (frames.saveRequested) {
        frames.saveRequested = false;
        saveShownFrame();
    } else {
        drawSceneFrame(frames.paused && !frames.stepRequested);
        frames.stepRequested = false;
    }
    // Paused, the frame is drawn once more at a new size (running, the next one comes anyway).
    if (resizedSince(frames.sizeDrawn) && frames.paused) postScene();
    showNotes();
    showOutside();
}

void onPageDisplay() {
    drawPageNow();
    if (resizedSince(pageState.sizeDrawn)) glutPostRedisplay();
}

void onOutsideDisplay() {
    drawOutsideNow();
    if (resizedSince(outside.sizeDrawn)) glutPostRedisplay();
}

void onLabTimer(int /*value*/) {
    if (!frames.paused) postScene();
    if (pageState.behind) showNotes();
    if (outside.behind) showOutside();
    glutTimerFunc(sceneNumbered(currentScene).timerIntervalMs, onLabTimer, 1);
}

void onLabKey(unsigned char key, int /*x*/, int /*y*/) {
    labKey(key, key == '\t' && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0);
}

void labKey(unsigned char key, bool shift) {
    const bool pointerInOutside = overOutside();
    // Over the outside view - brings its observer farther, whatever is selected.
    const bool zoomsObserver = key == '-' && pointerInOutside && !selection.entering;
    if (!zoomsObserver && typeIntoEntry(key)) return;
    switch (key) {
        case ' ':
            frames.paused = !frames.paused;
            if (!frames.paused) postScene();
            postPage();
            break;
        case 'n':
            if (frames.paused) {
                frames.stepRequested = true;
                postScene();
            }
            break;
        case 'r':
            rotationX = 0.0f;
            rotationY = 0.0f;
            sceneNumbered(currentScene).reset();
            frames.drawn[currentScene - 1] = 0;
            frames.shown.valid = false;  // the next frame is frame 0 again, paused or not
            postScene();
            break;
        case 'm': togglePage(); break;
        case 'p':
        {
            // Printed as the calls they issue, ready to paste: nothing selected.
            PageOptions printed = pageOptions(printScript());
            printed.projectionSelected = false;
            printed.selectedCall = -1;
            printed.entry = nullptr;
            printed.forPrint = true;
            composePage(frameNotes, previousNotes, printed, pageState.page);
            if (!printWithoutWaiting(printedPage(pageState.page)))
                complain("the page was not printed whole: standard output takes nothing now");
        }
            postPage();  // the pane's page again, in its own script
            break;
        case 's':
            frames.saveRequested = true;
            postScene();
            break;
        case 'f': toggleFullScreen(); break;
        case '+':
        case '=':
            if (pointerInOutside) {
                zoomObserver(outside.observer, 1);
                postOutside();
            } else {
                if (pageState.view.zoom < largestZoom) ++pageState.view.zoom;
                postPage();
            }
            break;
        case '-':
            if (pointerInOutside) {
                zoomObserver(outside.observer, -1);
                postOutside();
            } else {
                if (pageState.view.zoom > -largestZoom) --pageState.view.zoom;
                postPage();
            }
            break;
        case 'o': toggleOutside(); break;
        case 'w':
            outside.worldSpace = !outside.worldSpace;
            postOutside();
            break;
        case 'd':
            pageState.fullPrecision = !pageState.fullPrecision;
            postPage();
            break;
        case '\t': selectObject(shift ? -1 : 1); break;
        case '[': editSelected(false, -selectedStep()); break;
        case ']': editSelected(false, selectedStep()); break;
        case '{': editSelected(false, -fineStep * selectedStep()); break;
        case '}': editSelected(false, fineStep * selectedStep()); break;
        case 'x': swapSelected(); break;
        case 'g':
            frames.ghostShown = !frames.ghostShown;
            postScene();
            break;
        case 127: toggleSelected(); break;  // Delete
        case 8: resetSelected(); break;     // Backspace
        case 'R':
            resetAllEdits();
            showEdit(EditRefusal::none, true);
            break;
        case 27:  // Escape: nothing selected, and a drag in progress ends
            selection.clear();
            postPage();
            break;
        default: break;
    }
}

void onLabSpecialKey(int key, int x, int y) {
    const bool scrolls = key == GLUT_KEY_PAGE_UP || key == GLUT_KEY_PAGE_DOWN;
    labSpecialKey(key, scrolls && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0, x, y);
}

void labSpecialKey(int key, bool across, int x, int y) {
    const int pageHeight = pageState.layout.viewHeight > pageState.layout.metrics.lineHeight
                               ? pageState.layout.viewHeight - pageState.layout.metrics.lineHeight
                               : pageState.layout.metrics.lineHeight;
    switch (key) {
        case GLUT_KEY_PAGE_UP:
            across ? scrollPage(-pageState.layout.viewWidth, 0) : scrollPage(0, -pageHeight);
            return;
        case GLUT_KEY_PAGE_DOWN:
            across ? scrollPage(pageState.layout.viewWidth, 0) : scrollPage(0, pageHeight);
            return;
        case GLUT_KEY_HOME:
            if (!overOutside()) break;  // elsewhere it is the viewer's, as any other key
            outside.observer = defaultObserver();
            postOutside();
            return;
        default: break;
    }
    // On the page, with a chain or the projection selected, the arrow keys choose what to edit.
    const int current = glutGetWindow();
    const bool arrow = key == GLUT_KEY_UP || key == GLUT_KEY_DOWN || key == GLUT_KEY_LEFT ||
                       key == GLUT_KEY_RIGHT;
    if (arrow && current == panes.page && (expandedNote() != nullptr || selection.projection)) {
        moveSelection(key == GLUT_KEY_DOWN ? 1 : key == GLUT_KEY_UP ? -1 : 0,
                      key == GLUT_KEY_RIGHT ? 1 : key == GLUT_KEY_LEFT ? -1 : 0);
        return;
    }
    // Everything else is the viewer's: the arrow keys turn the scene from any pane.
    const InPane inScene(panes.scene);
    onSpecialKey(key, x, y);
}

void onPageMouse(int button, int state, int x, int y) {
    windowState.pageHeld = state == GLUT_DOWN && button != wheelUp && button != wheelDown;
    if (state != GLUT_DOWN) {
        if (button == GLUT_LEFT_BUTTON) selection.dragging = false;
        return;
    }
    pageClick(button, (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0, x, y);
}

void pageClick(int button, bool shift, int x, int y) {
    const int step = wheelLines * pageState.layout.metrics.lineHeight;
    if (button == wheelUp || button == wheelDown) {
        const int amount = button == wheelUp ? -step : step;
        shift ? scrollPage(amount, 0) : scrollPage(0, amount);
        return;
    }
    if (button != GLUT_LEFT_BUTTON) return;
    int byte = -1;
    const int line = lineAt(pageState.layout, pageState.page, x, y, byte);
    if (line < 0) return;
    const PageLine& clicked = pageState.page.lines[line];
    selection.entering = false;
    selection.refusal = EditRefusal::none;
    if (clicked.projection || (clicked.call >= 0 && clicked.object >= 0)) {
        // An argument of a call: selected, and a drag from here changes it.
        selection.projection = clicked.projection;
        selection.object = clicked.projection ? -1 : clicked.object;
        selection.call = clicked.projection ? -1 : clicked.call;
        const int argument = argumentAt(clicked.text.c_str(), byte);
        selection.argument = argument < 0 ? 0 : argument;
        moveSelection(0, 0);  // kept within the call's arguments
        selection.dragging = argument >= 0;
        selection.dragX = x;
        selection.dragFine = shift;
    } else if (clicked.kind == PageLine::headingLine && clicked.object >= 0) {
        selection.object = clicked.object == selection.object ? -1 : clicked.object;
        selection.projection = false;
        selection.call = selection.object >= 0 ? 0 : -1;
        selection.argument = 0;
    }
    postPage();
}

void onPageMotion(int x, int /*y*/) {
    if (!selection.dragging || x == selection.dragX) return;
    if (!argumentSelected()) {  // Escape, a click or a scene switch took the selection away
        selection.dragging = false;
        return;
    }
    const double perPixel = selectedStep() / pixelsPerStep * (selection.dragFine ? fineStep : 1.0);
    editSelected(false, (x - selection.dragX) * perPixel);
    selection.dragX = x;
}

void onOutsideMouse(int button, int state, int x, int y) {
    windowState.outsideHeld = state == GLUT_DOWN && button != wheelUp && button != wheelDown;
    if (button == GLUT_LEFT_BUTTON) {
        outside.dragging = state == GLUT_DOWN;
        outside.dragX = x;
        outside.dragY = y;
        return;
    }
    if (state != GLUT_DOWN || (button != wheelUp && button != wheelDown)) return;
    zoomObserver(outside.observer, button == wheelUp ? 1 : -1);
    postOutside();
}

void onOutsideMotion(int x, int y) {
    if (!outside.dragging) return;
    orbitObserver(outside.observer, float(x - outside.dragX), float(y - outside.dragY));
    outside.dragX = x;
    outside.dragY = y;
    postOutside();
}

void onLabMenu(int value) {
    // The menu may be chosen from the page pane: the scene pane's context is the one to set up.
    const InPane inScene(panes.scene);
    if (value != currentScene) selection.clear();  // nothing of another scene stays selected
    onMenu(value);
}
