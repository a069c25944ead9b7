/*
 * Builds the lab's window with its scene, page, outside and help panes, and puts the shared lab
 * state into a known start. startLab makes the windows once and ends in resetLab, which can be
 * called again to begin anew in the same windows. The work of drawing and input is done by
 * handlers registered here, which share the state objects (panes, frames, selection and the like)
 * that resetLab clears. Toolkit calls act on the current window, so the order of creation,
 * registration and glutSetWindow matters throughout. The short functions at the end give other
 * code access to that state.
 */
#include "lab/lab.h"

#include <cstdio>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/callRecorder.h"
#include "lab/chainEdits.h"
#include "lab/chainFile.h"
#include "lab/labEditing.h"
#include "lab/labExercises.h"
#include "lab/labInput.h"
#include "lab/labPaneDrawing.h"
#include "lab/labPlay.h"
#include "lab/labScreenshots.h"
#include "lab/labShownFrame.h"
#include "lab/labState.h"
#include "lab/labWindow.h"
#include "lab/matrixNotes.h"
#include "platform/glHeaders.h"
#include "platform/menuFont.h"
#include "platform/windowSystem.h"

namespace {

// Differs from createSceneMenu in having no second pass of Latin labels, since the toolkit's own
// fonts can draw English. The menu is attached to the current window, so the scene pane must be
// current.
void createEnglishMenu() {
    openMenuFontAhead();
    glutCreateMenu(onLabMenu);
    for (int number = 1; number <= sceneCount; ++number)
        glutAddMenuEntry(sceneLabel(number, Script::english), number);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

// --outside, --no-outside, or neither: left to the window's size.
Choice outsideChoiceOf(const LabOptions& chosen) {
    // The sign decides: 1 gives shown, -1 gives hidden, 0 gives automatic.
    return chosen.outside > 0 ? Choice::shown : chosen.outside < 0 ? Choice::hidden : Choice::automatic;
}

// The toolkit keeps handlers per window, so this is repeated for the top window and each pane; a
// pane left out would not pass its keys to the lab.
void registerKeys() {
    glutKeyboardFunc(onLabKey);
    glutSpecialFunc(onLabSpecialKey);
}

}  // namespace

// Expects glutInit to have run and the initial window size to be set, because the layout starts
// from the size the new window reports.
void startLab(const LabOptions& chosen) {
    // By default freeglut ends the process when a window is closed; this lets the program run on
    // after it.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const char* title = labText(chosen.english ? Script::english : Script::russian).windowTitle;
    panes.window = glutCreateWindow(title);
    announceWindowTitle(title);
    deliverShiftTab();
    glutDisplayFunc(onLabWindowDisplay);
    glutReshapeFunc(onLabWindowReshape);
    glutCloseFunc(onLabWindowClosed);
    registerKeys();
    windowState.width = glutGet(GLUT_WINDOW_WIDTH);
    windowState.height = glutGet(GLUT_WINDOW_HEIGHT);
    panes.pageShown = chosen.matrices;
    windowState.outsideChoice = outsideChoiceOf(chosen);
    layoutPanes(windowState.width, windowState.height, panes.pageShown, outsideWanted(),
                panes.layout);
    rememberPaneSizes(panes.layout);
    windowState.asked.assign(1, {0, 0, windowState.width, windowState.height});  // its first size
    // A pane is made at least a pixel large, and hidden where the layout gives it no room.
    auto makePane = [](const PaneRect& r) {
        return glutCreateSubWindow(panes.window, r.x, r.y, r.width > 0 ? r.width : 1,
                                   r.height > 0 ? r.height : 1);
    };

    // The scene pane's stencil buffer counts what its picture shows of each object.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    panes.scene = makePane(panes.layout.scene);
    // The display mode applies to windows made later, so the stencil request is withdrawn at once
    // and the page pane is made without one.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Acts on the scene pane's context, which glutCreateSubWindow has just made current. It also
    // lays out the sphere world, which is why the outside pane below sets its GL state by hand.
    initRenderState();
    glutDisplayFunc(onLabDisplay);
    glutReshapeFunc(onSceneReshape);
    glutMouseFunc(onSceneMouse);
    registerKeys();
    if (chosen.english) {
        createEnglishMenu();
    } else {
        createSceneMenu(onLabMenu);
    }

    panes.page = makePane(panes.layout.page);
    glutDisplayFunc(onPageDisplay);
    glutMouseFunc(onPageMouse);
    glutMotionFunc(onPageMotion);
    registerKeys();
    glutAttachMenu(GLUT_RIGHT_BUTTON);  // the scene menu, from the page too
    // A pane without room still exists, one pixel wide and hidden, with its handlers in place for
    // when it is shown.
    if (panes.layout.page.width == 0) glutHideWindow();

    // The outside view counts faces in a stencil buffer.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    panes.outside = makePane(panes.layout.outside);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // The render state the scenes' routines rely on, as the scene pane has it
    // (without the sphere world's layout, which is made once).
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glutDisplayFunc(onOutsideDisplay);
    glutMouseFunc(onOutsideMouse);
    glutMotionFunc(onOutsideMotion);
    registerKeys();
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    panes.outsideShown = panes.layout.outside.width > 0;
    if (!panes.outsideShown) glutHideWindow();

    // Made last, so that it lies over the others.
    panes.help = makePane({0, 0, windowState.width, windowState.height});
    glutDisplayFunc(onHelpDisplay);
    glutMouseFunc(onHelpMouse);
    registerKeys();
    panes.helpShown = false;
    glutHideWindow();

    // The help pane is current at this point, and resetLab does part of its work before it selects
    // a window itself.
    glutSetWindow(panes.scene);
    resetLab(chosen);
}

// Clears the state first, then restarts the notes and the recorder, and only then applies the
// scene, the edits and the keys, each of which builds on the one before. The start edits and
// exercise set are kept from their setters.
void resetLab(const LabOptions& chosen) {
    labStart.options = chosen;
    windowState.outsideChoice = outsideChoiceOf(chosen);
    const bool screenshot =
        !labStart.options.screenshot.empty() || !labStart.options.windowShot.empty();
    // A screenshot run is never paused: with paused set and a windowShot named, this gives false.
    frames.paused = labStart.options.paused && !screenshot;
    frames.stepRequested = false;
    frames.saveRequested = false;
    frames.shown = ShownFrame{};
    for (int& drawn : frames.drawn) drawn = 0;
    for (std::deque<ShownFrame>& history : frames.history) history.clear();
    frames.typingFrame = false;
    frames.frameEntry.clear();
    releaseFrame(capture.frame);
    capture.readWindow = 0;
    pageState.view = {0, 0, 0, 0, 0};
    pageState.fullPrecision = false;
    pageState.presenter = labStart.options.presenter;
    selection.clear();
    windowState.pageHeld = false;
    windowState.outsideHeld = false;
    frames.ghostShown = false;
    frames.drawingGhost = false;
    pageState.behind = false;
    // Dated one full refresh interval before time 0, so the page counts as due even when the clock
    // reads 0.
    pageState.drawnAt = -pageRefreshMs;
    pageState.costMs = 0;
    outside.costMs = 0;
    outside.observer = labStart.options.observerGiven
                           ? Observer{labStart.options.observer[0], labStart.options.observer[1],
                                      labStart.options.observer[2]}
                           : defaultObserver();
    outside.worldSpace = true;
    outside.dragging = false;
    outside.behind = false;
    outside.drawnAt = -1000000;
    frames.drawingAgain = false;
    frames.coverage.valid = false;
    capture.exitStatus = 0;
    capture.sceneReshaped = false;
    stopNotes();
    startNotes();
    startChainEdits();
    startCallRecorder(beforeClear, beforeSwap);
    play.on = false;
    play.playing = false;
    play.placed = false;
    setDrawnForHandler(placeWhilePlaying);
    glutSetWindow(panes.scene);
    if (labStart.options.scene != 1) onMenu(labStart.options.scene);
    // Has to come before applyChainEdits, which compares the file's projection with the lesson's
    // call and so needs that call issued once. The second call below puts the edited projection
    // into force.
    reissueProjection();  // noted as the scene states it
    if (labStart.edits != nullptr) {
        noteRefusal(applyChainEdits(*labStart.edits));
        reissueProjection();
    }
    // Clears the record for every scene, so that keys noted before this reset don't mix with those
    // replayed next.
    for (int scene = 1; scene <= sceneCount; ++scene) forgetViewKeys(scene);
    // Replayed after onMenu, which zeroes the view angles and would undo them. Two presses of the
    // up arrow leave rotationX at -10 in scenes 1 to 6, but walk the camera in scene 7.
    for (int key : labStart.options.keys) {
        onSpecialKey(key, 0, 0);
        noteViewKey(key);
    }
    // Paused at a frame the options name (the screenshots draw theirs themselves).
    if (frames.paused && labStart.options.frames > 0) {
        showFrameNumbered(labStart.options.frames);
        postScene();
    }
    frames.address.clear();
    frames.addressAt = -1000000;  // the first frame's address follows at once
    pageState.text.clear();
    pageState.textAt = -1000000;
    exercises.typing = false;
    exercises.active = -1;
    exercises.progressLoaded = false;  // read again: the tests change where it is kept
    setExerciseSet(labStart.exerciseSet);
    showOutsideAsWanted(exerciseOutside());
    labStart.clickPending = labStart.options.clickGiven;
    if (screenshot) {
        capture.startedAt = glutGet(GLUT_ELAPSED_TIME);
        glutTimerFunc(10, onScreenshotTimer, 0);
    } else {
        glutTimerFunc(100, onLabTimer, 1);
    }
}

// Only stores the pointer; the edits are made at the next resetLab, so the object must live until
// then. Null means no edits.
void setStartEdits(const ChainEditsFile* file) {
    labStart.edits = file;
}

// Applies the edits at once and keeps them for later resets. Unlike setStartEdits it reads through
// the pointer, so null is not allowed.
void useStartEdits(const ChainEditsFile* file) {
    labStart.edits = file;
    glutSetWindow(panes.scene);
    noteRefusal(applyChainEdits(*labStart.edits));
    reissueProjection();
    postPage();
}

void setStartExercises(const ExerciseSet* set) {
    labStart.exerciseSet = set;
}

int labExitStatus() {
    return capture.exitStatus;
}

const Observer& labObserver() {
    return outside.observer;
}

// Posts no redraw, and the next resetLab replaces the value.
void setLabObserver(const Observer& chosen) {
    outside.observer = chosen;
}

bool labWorldSpace() {
    return outside.worldSpace;
}

void labWindowSize(int& width, int& height) {
    width = windowState.width;
    height = windowState.height;
}

const LabPanes& labPanes() {
    return panes;
}

bool labPaused() {
    return frames.paused;
}

// Takes a scene number from 1, so scene 1 reads drawn[0]. Counts start again from 0 at each
// resetLab.
int labFramesDrawn(int scene) {
    return frames.drawn[scene - 1];
}

bool labProjectionSelected() {
    return selection.projection;
}

int labSelectedArgument() {
    return selection.argument;
}

int labSelectedObject() {
    return selection.object;
}

int labSelectedCall() {
    return selection.call;
}

// Null while nothing is picked. Otherwise it points into the shared selection, so copy the
// coordinates if they must outlast a later pick.
const double* labPickedPoint() {
    return selection.picked ? selection.pickedPoint : nullptr;
}

const Page& labPage() {
    return pageState.page;
}

const PageLayout& labPageLayout() {
    return pageState.layout;
}

void layOutLabPage(int width, int height) {
    layOutPage(width, height);
}
