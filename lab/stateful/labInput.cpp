#include "lab/stateful/labInput.h"

#include <cstdio>
#include <cstdlib>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/page.h"
#include "lab/pure/pointPath.h"
#include "lab/stateful/labAddress.h"
#include "lab/stateful/labEditing.h"
#include "lab/stateful/labExercises.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labPlay.h"
#include "lab/stateful/labScreenshots.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/labWindow.h"
#include "lab/stateful/pageText.h"
#include "lab/stateful/sceneCoverage.h"
#include "platform/glHeaders.h"
#include "platform/printOut.h"
#include "platform/windowSystem.h"
#include "scenes/viewAngles.h"

namespace {

constexpr int largestZoom = 12;            // steps of + or - from the pane's own text size
constexpr int wheelLines = 3;              // lines a turn of the wheel scrolls
constexpr int wheelUp = 3, wheelDown = 4;  // the toolkit's buttons for the wheel
constexpr int pixelsPerStep = 5;           // pixels of a drag that change an argument a step

// Keys go to the pane under the pointer: + and - zoom the observer there,
// the page elsewhere, and Home puts the observer back.
bool overOutside() {
    return glutGetWindow() == lab.panes.outside && lab.panes.outside != 0;
}

}  // namespace

void onLabDisplay() {
    // A screenshot draws its frames itself: the toolkit's own showing of the
    // window must not add one.
    if (!lab.start.options.screenshot.empty() || !lab.start.options.windowShot.empty()) return;
    if (helpShown()) return;  // the frames wait under the help
    if (lab.frames.saveRequested) {
        lab.frames.saveRequested = false;
        saveShownFrame();
    } else {
        drawSceneFrame(lab.frames.paused && !lab.frames.stepRequested);
        lab.frames.stepRequested = false;
    }
    // A pixel outside the pane is a bad option: said, and the lab ends.
    if (lab.start.clickPending && !clickAtStart()) {
        lab.capture.exitStatus = 2;
        glutLeaveMainLoop();
        return;
    }
    // Paused, the page says what the pane shows of each object, and why not
    // the rest; the frame is drawn once more over what counting drew.
    if (lab.frames.paused) {
        measureCoverage(frameShownCounted(), lab.frames.coverage);
        drawSceneFrame(true);
    } else {
        lab.frames.coverage.valid = false;
    }
    // Paused, the frame is drawn once more at a new size (running, the next one comes anyway).
    if (resizedSince(lab.window.sceneSizeDrawn) && lab.frames.paused) postScene();
    followExercise();
    followAddress();
    if (!lab.panes.pageShown) followPageText();  // else the page's own frame follows it
    showNotes();
    showOutside();
}

void onHelpDisplay() {
    drawHelpNow();
    if (resizedSince(lab.window.helpSizeDrawn)) glutPostRedisplay();
}

void onHelpMouse(int /*button*/, int state, int /*x*/, int /*y*/) {
    if (state == GLUT_DOWN && helpShown()) toggleHelp();
}

void onPageDisplay() {
    if (helpShown()) return;
    drawPageNow();
    followPageText();  // a selection, a typed value: the text follows the page
    if (resizedSince(lab.window.pageSizeDrawn)) glutPostRedisplay();
}

void onOutsideDisplay() {
    if (helpShown()) return;
    drawOutsideNow();
    if (resizedSince(lab.window.outsideSizeDrawn)) glutPostRedisplay();
}

void onLabTimer(int /*value*/) {
    if (!lab.frames.paused) postScene();
    forgetRefusalAfterItsTime();
    advancePlayedChain();
    if (lab.page.behind) showNotes();
    if (lab.outside.behind) showOutside();
    glutTimerFunc(sceneNumbered(currentScene).timerIntervalMs, onLabTimer, 1);
}

void onLabKey(unsigned char key, int /*x*/, int /*y*/) {
    labKey(key, key == '\t' && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0);
}

namespace {

void togglePause(const KeyPress&) {
    lab.frames.paused = !lab.frames.paused;
    if (!lab.frames.paused) postScene();
    postPage();
}

void stepFrame(const KeyPress&) {
    if (!lab.frames.paused) return;
    lab.frames.stepRequested = true;
    postScene();
}

void resetScene(const KeyPress&) {
    rotationX = 0.0f;
    rotationY = 0.0f;
    forgetViewKeys(currentScene);
    sceneNumbered(currentScene).reset();
    lab.frames.drawn[currentScene - 1] = 0;
    lab.frames.history[currentScene - 1].clear();
    lab.frames.shown.valid = false;  // the next frame is frame 0 again, paused or not
    postScene();
}

void printTheCalls(const KeyPress&) {
    // Printed as the calls they issue, ready to paste: nothing selected.
    if (!printWithoutWaiting(printedText()))
        complain("the page was not printed whole: standard output takes nothing now");
}

// b: the frame before the one shown, paused.
void frameBack(const KeyPress&) {
    lab.frames.paused = true;
    if (lab.frames.shown.valid && lab.frames.shown.scene == currentScene && lab.frames.shown.frame > 0) {
        const InPane inScene(lab.panes.scene);
        showFrameNumbered(lab.frames.shown.frame - 1);
    }
    postScene();
    postPage();
}

// j: a frame number typed, then Enter, and that frame shown, paused.
void typeFrame(const KeyPress&) {
    lab.typing = Typing::frame;
    lab.frames.frameEntry.clear();
    postPage();
}

void saveFrame(const KeyPress&) {
    lab.frames.saveRequested = true;
    postScene();
}

void zoomPageText(int steps) {
    const int zoom = lab.page.view.zoom + steps;
    if (zoom >= -largestZoom && zoom <= largestZoom) lab.page.view.zoom = zoom;
    postPage();
}

void zoom(const KeyPress& press, int steps) {
    if (press.overOutside) {
        zoomObserver(lab.outside.observer, steps);
        postOutside();
        return;
    }
    zoomPageText(steps);
}

void toggleSpace(const KeyPress&) {
    lab.outside.worldSpace = !lab.outside.worldSpace;
    postOutside();
}

void toggleDigits(const KeyPress&) {
    lab.page.fullPrecision = !lab.page.fullPrecision;
    postPage();
}

void togglePresenter(const KeyPress&) {
    lab.page.presenter = !lab.page.presenter;
    lab.selection.follow = true;
    postPage();
}

void toggleGhost(const KeyPress&) {
    lab.frames.ghostShown = !lab.frames.ghostShown;
    postScene();
}

// e and E: the exercise shown in its start state, the outside view as it asks.
void showExercise(int step) {
    nextExercise(step);
    showOutsideAsWanted(exerciseOutside());
}

void undoAllEdits(const KeyPress&) {
    resetAllEdits(lab.edits);
    showEdit(EditRefusal::none, true);
}

void selectNothing(const KeyPress&) {
    clearSelection();  // and a drag in progress ends with it
    postPage();
}

void scrollBy(const KeyPress& press, int pages) {
    const PageLayout& layout = lab.page.layout;
    const int lines = layout.metrics.lineHeight;
    const int pageHeight = layout.viewHeight > lines ? layout.viewHeight - lines : lines;
    press.shift ? scrollPage(pages * layout.viewWidth, 0) : scrollPage(0, pages * pageHeight);
}

void observerHome(const KeyPress& press) {
    if (!press.overOutside) return;
    lab.outside.observer = defaultObserver();
    postOutside();
}

// On the page, with a chain or the projection selected, the arrow keys choose
// what to edit; everywhere else they turn the scene, as in the viewer.
void arrow(int key, const KeyPress& press) {
    if (glutGetWindow() == lab.panes.page && (expandedNote() != nullptr || lab.selection.projection)) {
        moveSelection(key == GLUT_KEY_DOWN ? 1 : key == GLUT_KEY_UP ? -1 : 0,
                      key == GLUT_KEY_RIGHT ? 1 : key == GLUT_KEY_LEFT ? -1 : 0);
        return;
    }
    const InPane inScene(lab.panes.scene);
    onSpecialKey(key, press.x, press.y);
    noteViewKey(key);
}

}  // namespace

// The keys of the lab, each with what it does; the help lists every one.
const LabKey labKeys[] = {
    {' ', togglePause},
    {'n', stepFrame},
    {'b', frameBack},
    {'j', typeFrame},
    {'r', resetScene},
    {'m', [](const KeyPress&) { togglePage(); }},
    {'p', printTheCalls},
    {'s', saveFrame},
    {'f', [](const KeyPress&) { toggleFullScreen(); }},
    {'+', [](const KeyPress& press) { zoom(press, 1); }},
    {'=', [](const KeyPress& press) { zoom(press, 1); }},
    {'-', [](const KeyPress& press) { zoom(press, -1); }},
    {'o', [](const KeyPress&) { toggleOutside(); }},
    {'w', toggleSpace},
    {'d', toggleDigits},
    {'P', togglePresenter},
    {'h', [](const KeyPress&) { toggleHelp(); }},
    {'?', [](const KeyPress&) { toggleHelp(); }},
    {'\t', [](const KeyPress& press) { selectObject(press.shift ? -1 : 1); }},
    {'[', [](const KeyPress&) { editSelected(false, -selectedStep()); }},
    {']', [](const KeyPress&) { editSelected(false, selectedStep()); }},
    {'{', [](const KeyPress&) { editSelected(false, -fineStep * selectedStep()); }},
    {'}', [](const KeyPress&) { editSelected(false, fineStep * selectedStep()); }},
    {'x', [](const KeyPress&) { swapSelected(); }},
    {'g', toggleGhost},
    {'c', [](const KeyPress&) { stepPlayedChain(); }},
    {'C', [](const KeyPress&) { playChainThrough(); }},
    {127, [](const KeyPress&) { toggleSelected(); }},  // Delete
    {8, [](const KeyPress&) { resetSelected(); }},     // Backspace
    {'R', undoAllEdits},
    {'e', [](const KeyPress&) { showExercise(1); }},
    {'E', [](const KeyPress&) { showExercise(-1); }},
    {'a', [](const KeyPress&) { beginAnswer(); }},
    {'i', [](const KeyPress&) { nextHint(); }},
    {'v', [](const KeyPress&) { revealAnswer(); }},
    {27, selectNothing},  // Escape
};
const int labKeyCount = int(sizeof labKeys / sizeof labKeys[0]);

const LabKey labSpecialKeys[] = {
    {specialKeyCode(GLUT_KEY_PAGE_UP), [](const KeyPress& press) { scrollBy(press, -1); }},
    {specialKeyCode(GLUT_KEY_PAGE_DOWN), [](const KeyPress& press) { scrollBy(press, 1); }},
    {specialKeyCode(GLUT_KEY_HOME), observerHome},
    {specialKeyCode(GLUT_KEY_F1), [](const KeyPress&) { toggleHelp(); }},
    {specialKeyCode(GLUT_KEY_UP), [](const KeyPress& press) { arrow(GLUT_KEY_UP, press); }},
    {specialKeyCode(GLUT_KEY_DOWN), [](const KeyPress& press) { arrow(GLUT_KEY_DOWN, press); }},
    {specialKeyCode(GLUT_KEY_LEFT), [](const KeyPress& press) { arrow(GLUT_KEY_LEFT, press); }},
    {specialKeyCode(GLUT_KEY_RIGHT), [](const KeyPress& press) { arrow(GLUT_KEY_RIGHT, press); }},
};
const int labSpecialKeyCount = int(sizeof labSpecialKeys / sizeof labSpecialKeys[0]);

namespace {

// The row of a table for a key code, or null.
const LabKey* keyRow(const LabKey* table, int count, int code) {
    for (int k = 0; k < count; ++k)
        if (table[k].code == code) return &table[k];
    return nullptr;
}

// The help, where shown, goes at the first key: its own keys close it, any
// other key closes it and does what it does.
bool closesHelp(int code) {
    if (!helpShown()) return false;
    toggleHelp();
    return code == 'h' || code == '?' || code == 27 || code == specialKeyCode(GLUT_KEY_F1);
}

// The keys of a frame number being typed (j): digits, Backspace, Enter to
// go there, Escape to leave it; true where the key was one of them.
bool typeIntoFrameEntry(unsigned char key) {
    if (lab.typing != Typing::frame) return false;
    if (key >= '0' && key <= '9') {
        if (lab.frames.frameEntry.size() < 9) lab.frames.frameEntry += char(key);  // within an int
    } else if (key == 8) {
        if (!lab.frames.frameEntry.empty()) lab.frames.frameEntry.pop_back();
    } else if (key == '\r' || key == '\n') {
        stopTyping(Typing::frame);
        if (!lab.frames.frameEntry.empty()) {
            lab.frames.paused = true;
            const InPane inScene(lab.panes.scene);
            if (!showFrameNumbered(std::atoi(lab.frames.frameEntry.c_str())))
                noteRefusal(EditRefusal::frameTooFar);
            postScene();
        }
    } else if (key == 27) {
        stopTyping(Typing::frame);
    } else {
        return true;  // nothing else while a frame number is typed
    }
    postPage();
    return true;
}

}  // namespace

void labKey(unsigned char key, bool shift) {
    forgetRefusal();
    if (closesHelp(key)) return;
    if (typeIntoFrameEntry(key)) return;
    if (typeIntoAnswer(key)) return;
    const KeyPress press = {shift, overOutside(), 0, 0};
    // Over the outside view - brings its observer farther, whatever is selected.
    const bool zoomsObserver = key == '-' && press.overOutside && lab.typing != Typing::argument;
    if (!zoomsObserver && typeIntoEntry(key)) return;
    if (const LabKey* row = keyRow(labKeys, labKeyCount, key)) row->act(press);
}

void onLabSpecialKey(int key, int x, int y) {
    const bool scrolls = key == GLUT_KEY_PAGE_UP || key == GLUT_KEY_PAGE_DOWN;
    labSpecialKey(key, scrolls && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0, x, y);
}

void labSpecialKey(int key, bool across, int x, int y) {
    // A code beyond the toolkit's special keys is none of them, though it closes the help.
    const int code = key >= 0 && key < 256 ? specialKeyCode(key) : 0;
    forgetRefusal();
    if (closesHelp(code) || code == 0) return;
    const KeyPress press = {across, overOutside(), x, y};
    if (const LabKey* row = keyRow(labSpecialKeys, labSpecialKeyCount, code)) row->act(press);
}

void onSceneMouse(int button, int state, int x, int y) {
    if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) sceneClick(x, y);
}

void onPageMouse(int button, int state, int x, int y) {
    lab.window.pageHeld = state == GLUT_DOWN && button != wheelUp && button != wheelDown;
    if (state != GLUT_DOWN) {
        if (button == GLUT_LEFT_BUTTON) lab.selection.dragging = false;
        return;
    }
    const int held = glutGetModifiers();
    // Ctrl and the wheel (on a touch screen, two fingers apart or together) size the text, as + and - do.
    if ((button == wheelUp || button == wheelDown) && (held & GLUT_ACTIVE_CTRL) != 0) {
        zoomPageText(button == wheelUp ? 1 : -1);
        return;
    }
    pageClick(button, (held & GLUT_ACTIVE_SHIFT) != 0, x, y);
}

void pageClick(int button, bool shift, int x, int y) {
    const int step = wheelLines * lab.page.layout.metrics.lineHeight;
    if (button == wheelUp || button == wheelDown) {
        const int amount = button == wheelUp ? -step : step;
        shift ? scrollPage(amount, 0) : scrollPage(0, amount);
        return;
    }
    if (button != GLUT_LEFT_BUTTON) return;
    int byte = -1;
    const int line = lineAt(lab.page.layout, lab.page.page, x, y, byte);
    if (line < 0) return;
    const PageLine& clicked = lab.page.page.lines[line];
    stopTyping(Typing::argument);
    lab.selection.refusal = EditRefusal::none;
    if (clicked.projection || (clicked.call >= 0 && clicked.object >= 0)) {
        // An argument of a call: selected, and a drag from here changes it.
        lab.selection.projection = clicked.projection;
        lab.selection.object = clicked.projection ? -1 : clicked.object;
        lab.selection.call = clicked.projection ? -1 : clicked.call;
        const int argument = argumentAt(clicked.text.c_str(), byte);
        lab.selection.argument = argument < 0 ? 0 : argument;
        moveSelection(0, 0);  // kept within the call's arguments
        lab.selection.dragging = argument >= 0;
        lab.selection.dragTried = false;
        lab.selection.dragX = x;
        lab.selection.dragFine = shift;
    } else if (clicked.kind == PageLine::headingLine && clicked.object >= 0) {
        lab.selection.object = clicked.object == lab.selection.object ? -1 : clicked.object;
        lab.selection.projection = false;
        lab.selection.picked = false;
        lab.selection.call = lab.selection.object >= 0 ? 0 : -1;
        lab.selection.argument = 0;
    }
    postPage();
    postOutside();  // which marks the point followed
}

void onPageMotion(int x, int /*y*/) {
    if (!lab.selection.dragging || x == lab.selection.dragX) return;
    if (!argumentSelected()) {  // Escape, a click or a scene switch took the selection away
        lab.selection.dragging = false;
        return;
    }
    // A step per so many of the screen's units: the window's pixels may be finer.
    const double perPixel = selectedStep() / (pixelsPerStep * windowPixelRatio()) *
                            (lab.selection.dragFine ? fineStep : 1.0);
    editSelected(false, (x - lab.selection.dragX) * perPixel);
    if (!lab.selection.dragTried) countEditTried(EditRefusal::none);
    lab.selection.dragTried = true;
    lab.selection.dragX = x;
}

void onOutsideMouse(int button, int state, int x, int y) {
    lab.window.outsideHeld = state == GLUT_DOWN && button != wheelUp && button != wheelDown;
    if (button == GLUT_LEFT_BUTTON) {
        lab.outside.dragging = state == GLUT_DOWN;
        lab.outside.dragX = x;
        lab.outside.dragY = y;
        return;
    }
    if (state != GLUT_DOWN || (button != wheelUp && button != wheelDown)) return;
    zoomObserver(lab.outside.observer, button == wheelUp ? 1 : -1);
    postOutside();
}

void onOutsideMotion(int x, int y) {
    if (!lab.outside.dragging) return;
    const float ratio = float(windowPixelRatio());
    orbitObserver(lab.outside.observer, float(x - lab.outside.dragX) / ratio, float(y - lab.outside.dragY) / ratio);
    lab.outside.dragX = x;
    lab.outside.dragY = y;
    postOutside();
}

void onLabMenu(int value) {
    // The menu may be chosen from the page pane: the scene pane's context is the one to set up.
    const InPane inScene(lab.panes.scene);
    if (value != currentScene) clearSelection();  // nothing of another scene stays selected
    onMenu(value);
    // The menu puts the view angles back; scene 7's camera stays where it was walked.
    if (value != sphereWorldScene) forgetViewKeys(value);
}
