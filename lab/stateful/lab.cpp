#include "lab/stateful/lab.h"

#include <cstdio>
#include <memory>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/chainFile.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/labEditing.h"
#include "lab/stateful/labExercises.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labPlay.h"
#include "lab/stateful/labScreenshots.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/labWindow.h"
#include "lab/stateful/matrixNotes.h"
#include "platform/glHeaders.h"
#include "platform/menuFont.h"
#include "platform/windowSystem.h"

namespace {

void createEnglishMenu() {
    openMenuFontAhead();
    glutCreateMenu(onLabMenu);
    for (int number = 1; number <= sceneCount; ++number)
        glutAddMenuEntry(sceneLabel(number, Script::english), number);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

// --outside, --no-outside, or neither: left to the window's size.
Choice outsideChoiceOf(const LabOptions& chosen) {
    return chosen.outside > 0 ? Choice::shown : chosen.outside < 0 ? Choice::hidden : Choice::automatic;
}

bool screenshotAsked(const LabOptions& chosen) {
    return !chosen.screenshot.empty() || !chosen.windowShot.empty();
}

void registerKeys() {
    glutKeyboardFunc(onLabKey);
    glutSpecialFunc(onLabSpecialKey);
}

}  // namespace

void startLab(const LabOptions& chosen) {
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const char* title = labText(chosen.english ? Script::english : Script::russian).windowTitle;
    lab.panes.window = glutCreateWindow(title);
    announceWindowTitle(title);
    deliverShiftTab();
    glutDisplayFunc(onLabWindowDisplay);
    glutReshapeFunc(onLabWindowReshape);
    glutCloseFunc(onLabWindowClosed);
    registerKeys();
    lab.window.width = glutGet(GLUT_WINDOW_WIDTH);
    lab.window.height = glutGet(GLUT_WINDOW_HEIGHT);
    lab.panes.pageShown = chosen.matrices;
    lab.window.outsideChoice = outsideChoiceOf(chosen);
    layoutPanes(lab.window.width, lab.window.height, lab.panes.pageShown, outsideWanted(),
                lab.panes.layout);
    rememberPaneSizes(lab.panes.layout);
    lab.window.asked.assign(1, {0, 0, lab.window.width, lab.window.height});  // its first size
    // A pane is made at least a pixel large, and hidden where the layout gives it no room.
    auto makePane = [](const PaneRect& r) {
        return glutCreateSubWindow(lab.panes.window, r.x, r.y, r.width > 0 ? r.width : 1,
                                   r.height > 0 ? r.height : 1);
    };

    // The scene pane's stencil buffer counts what its picture shows of each object.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    lab.panes.scene = makePane(lab.panes.layout.scene);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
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

    lab.panes.page = makePane(lab.panes.layout.page);
    glutDisplayFunc(onPageDisplay);
    glutMouseFunc(onPageMouse);
    glutMotionFunc(onPageMotion);
    registerKeys();
    glutAttachMenu(GLUT_RIGHT_BUTTON);  // the scene menu, from the page too
    if (lab.panes.layout.page.width == 0) glutHideWindow();

    // The outside view counts faces in a stencil buffer.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    lab.panes.outside = makePane(lab.panes.layout.outside);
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
    lab.panes.outsideShown = lab.panes.layout.outside.width > 0;
    if (!lab.panes.outsideShown) glutHideWindow();

    // Made last, so that it lies over the others.
    lab.panes.help = makePane({0, 0, lab.window.width, lab.window.height});
    glutDisplayFunc(onHelpDisplay);
    glutMouseFunc(onHelpMouse);
    registerKeys();
    lab.panes.helpShown = false;
    glutHideWindow();

    glutSetWindow(lab.panes.scene);
    resetLab(chosen);
}

namespace {

// The lab as a start with these options begins it, made in fresh, which
// holds every member as declared (and those declared without a value zero):
// all but the window and its panes, what the start was given beside its
// options, the chains learned of the scenes, and the lab's own exercises
// once they were opened, which it takes from before.
void startedWith(const LabOptions& chosen, Lab& before, Lab& fresh) {
    fresh.panes = before.panes;
    fresh.window = before.window;
    fresh.start = {chosen, before.start.edits, before.start.exerciseSet, chosen.clickGiven};
    fresh.recording.learned = before.recording.learned;
    fresh.window.outsideChoice = outsideChoiceOf(chosen);
    fresh.window.pageHeld = fresh.window.outsideHeld = false;
    fresh.frames.paused = chosen.paused && !screenshotAsked(chosen);
    fresh.page.presenter = chosen.presenter;
    if (chosen.observerGiven)
        fresh.outside.observer = {chosen.observer[0], chosen.observer[1], chosen.observer[2]};
    if (before.exercises.ownSet) {
        fresh.exercises.set = std::move(before.exercises.set);
        fresh.exercises.hasSet = fresh.exercises.ownSet = true;
    }
}

}  // namespace

void resetLab(const LabOptions& chosen) {
    releaseFrame(lab.capture.frame);
    // Made on the heap: the lab's state (some 120 kB) is more than a browser
    // gives a program's stack.
    const std::unique_ptr<Lab> fresh(new Lab{});
    startedWith(chosen, lab, *fresh);
    lab = std::move(*fresh);
    stopNotes();
    startNotes();
    startCallRecorder(beforeClear, beforeSwap);
    setDrawnForHandler(placeWhilePlaying);
    glutSetWindow(lab.panes.scene);
    if (lab.start.options.scene != 1) onMenu(lab.start.options.scene);
    reissueProjection();  // noted as the scene states it
    if (lab.start.edits != nullptr) {
        noteRefusal(applyChainEdits(*lab.start.edits, lab.edits));
        reissueProjection();
    }
    for (int key : lab.start.options.keys) {
        onSpecialKey(key, 0, 0);
        noteViewKey(key);
    }
    // Paused at a frame the options name (the screenshots draw theirs themselves).
    if (lab.frames.paused && lab.start.options.frames > 0) {
        showFrameNumbered(lab.start.options.frames);
        postScene();
    }
    setExerciseSet(lab.start.exerciseSet);
    showOutsideAsWanted(exerciseOutside());
    if (screenshotAsked(chosen)) {
        lab.capture.startedAt = glutGet(GLUT_ELAPSED_TIME);
        glutTimerFunc(10, onScreenshotTimer, 0);
    } else {
        glutTimerFunc(100, onLabTimer, 1);
    }
}

void useStartEdits(const ChainEditsFile* file) {
    lab.start.edits = file;
    glutSetWindow(lab.panes.scene);
    noteRefusal(applyChainEdits(*lab.start.edits, lab.edits));
    reissueProjection();
    postPage();
}

void setStartExercises(const ExerciseSet* set) {
    lab.start.exerciseSet = set;
}

int labExitStatus() {
    return lab.capture.exitStatus;
}
