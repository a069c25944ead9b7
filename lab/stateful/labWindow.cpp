#include "lab/stateful/labWindow.h"

#include "app/shell.h"
#include "lab/pure/panes.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "platform/windowSystem.h"

namespace {

constexpr float background[3] = {31 / 255.0f, 31 / 255.0f, 36 / 255.0f};  // as the page's

// Places a pane at its rectangle, or hides it where the rectangle is empty.
void placePane(int pane, const PaneRect& r) {
    glutSetWindow(pane);
    if (r.width > 0 && r.height > 0) {
        glutPositionWindow(r.x, r.y);
        glutReshapeWindow(r.width, r.height);
        glutShowWindow();
    } else {
        glutHideWindow();
    }
}

// m: the page hidden or shown; o: the outside view. Outside full screen the
// window shrinks by the pane's room and grows back, keeping its place, so
// that the picture keeps its size; full screen, the other panes take the room.
void resizeTo(int width, int height) {
    glutSetWindow(lab.panes.window);
    glutReshapeWindow(width, height);
    // The size asked for, at once: a second key may come before the window system answers.
    lab.window.width = width;
    lab.window.height = height;
    lab.window.asked.push_back({0, 0, width, height});
    if (lab.window.asked.size() > mostSizesAsked) lab.window.asked.pop_front();
}

// The window sized for the panes shown (outside full screen) and every pane placed.
void showWhatIsChosen() {
    if (!lab.panes.fullScreen) {
        int width = 0, height = 0;
        windowSizeFor(lab.panes.pageShown, outsideWanted(), width, height);
        resizeTo(width, height);
    }
    placePanes();
}

}  // namespace

bool outsideWanted() {
    switch (lab.window.outsideChoice) {
        case Choice::shown: return true;
        case Choice::hidden: return false;
        case Choice::automatic: break;
    }
    // In the window's pixels: the screen's, on a page drawn at a dense screen's.
    const double ratio = windowPixelRatio();
    return lab.window.width >= outsideWidth * ratio && lab.window.height >= outsideHeight * ratio;
}

void placePanes() {
    layoutPanes(lab.window.width, lab.window.height, lab.panes.pageShown, outsideWanted(),
                lab.panes.fullScreen, lab.panes.layout);
    const InPane here(glutGetWindow());
    placePane(lab.panes.scene, lab.panes.layout.scene);
    placePane(lab.panes.page, lab.panes.layout.page);
    placePane(lab.panes.outside, lab.panes.layout.outside);
    const PaneRect whole = {0, 0, lab.panes.helpShown ? lab.window.width : 0, lab.window.height};
    if (lab.panes.help != 0) placePane(lab.panes.help, whole);
    const bool wasShown = lab.panes.outsideShown;
    lab.panes.outsideShown = lab.panes.layout.outside.width > 0;
    if (lab.panes.outsideShown && !wasShown) postOutside();
}

namespace {

// Out of full screen: the window where it was, its panes as they were;
// leaving asks the window system to end it, unless it ended it itself.
void endFullScreen(bool leaving) {
    lab.panes.fullScreen = false;
    if (leaving && windowManagerRestoresFullScreen()) glutLeaveFullScreen();
    glutPositionWindow(lab.window.restoreX, lab.window.restoreY);
    // Left to the window's size, the outside view is as the window had it
    // before: the screen's size has room for it.
    const bool outsideBack = lab.window.outsideChoice == Choice::automatic
                                 ? lab.window.outsideBeforeFullScreen
                                 : outsideWanted();
    int width = 0, height = 0;
    windowSizeFor(lab.panes.pageShown, outsideBack, width, height);
    resizeTo(width, height);
}

}  // namespace

void toggleFullScreen() {
    glutSetWindow(lab.panes.window);
    if (!lab.panes.fullScreen) {
        lab.window.restoreX = glutGet(GLUT_WINDOW_X);
        lab.window.restoreY = glutGet(GLUT_WINDOW_Y);
        lab.window.outsideBeforeFullScreen = outsideWanted();
        lab.window.widthBeforeFullScreen = lab.window.width;
        lab.window.heightBeforeFullScreen = lab.window.height;
        lab.panes.fullScreen = true;
        if (windowManagerRestoresFullScreen()) {
            glutFullScreen();
        } else {
            glutPositionWindow(0, 0);
            resizeTo(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
        }
    } else {
        endFullScreen(true);
    }
    placePanes();
}

void togglePage() {
    // A pane is not hidden under a held button: the toolkit would keep its grab.
    if (lab.panes.pageShown && lab.window.pageHeld) return;
    lab.panes.pageShown = !lab.panes.pageShown;
    const InPane here(glutGetWindow());
    showWhatIsChosen();
    if (lab.panes.pageShown) showNotes();
}

void toggleHelp() {
    lab.panes.helpShown = !lab.panes.helpShown;
    const InPane here(glutGetWindow());
    placePanes();
    if (lab.panes.helpShown) return;
    postScene();  // the panes under it come back as they were
    postPage();
    postOutside();
}

bool helpShown() {
    return lab.panes.helpShown;
}

void toggleOutside() {
    if (lab.panes.outsideShown && lab.window.outsideHeld) return;
    const bool showing = !lab.panes.outsideShown;
    lab.window.outsideChoice = showing ? Choice::shown : Choice::hidden;
    const InPane here(glutGetWindow());
    showWhatIsChosen();
}

void showOutsideAsWanted(int wanted) {
    if (wanted != 0 && (wanted > 0) != lab.panes.outsideShown) toggleOutside();
}

void onSceneReshape(int width, int height) {
    lab.capture.sceneReshaped = true;
    onReshape(width, height);
}

void onLabWindowDisplay() {
    glClearColor(background[0], background[1], background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    swapPane();
}

void onLabWindowClosed() {
    if (glutGetWindow() == lab.panes.window) glutLeaveMainLoop();
}

void onLabWindowReshape(int width, int height) {
    // The answer to a size the lab asked for: an earlier one, with a later
    // still to come, changes nothing (the panes are placed for the last).
    std::deque<PaneRect>& asked = lab.window.asked;
    for (size_t k = 0; k < asked.size(); ++k) {
        if (asked[k].width != width || asked[k].height != height) continue;
        asked.erase(asked.begin(), asked.begin() + long(k) + 1);
        if (!asked.empty()) return;
        lab.window.width = width;
        lab.window.height = height;
        if (lab.panes.scene != 0) placePanes();
        return;
    }
    // A size the lab did not ask for (the user's, the window manager's) is
    // the panes' new size, outside full screen.
    asked.clear();
    lab.window.width = width;
    lab.window.height = height;
    // In full screen, the size of before: the window system ended full screen
    // itself (a browser's Escape, a window manager's button).
    if (lab.panes.fullScreen && width == lab.window.widthBeforeFullScreen &&
        height == lab.window.heightBeforeFullScreen) {
        endFullScreen(false);
        if (lab.panes.scene != 0) placePanes();
        return;
    }
    if (!lab.panes.fullScreen) {
        PaneLayout layout;
        layoutPanes(width, height, lab.panes.pageShown, outsideWanted(), false, layout);
        rememberPaneSizes(layout);
    }
    if (lab.panes.scene != 0) placePanes();
}

void rememberPaneSizes(const PaneLayout& layout) {
    lab.window.columnWidth = layout.scene.width;
    lab.window.rowHeight = layout.scene.height;
    if (layout.page.width > 0) {
        lab.window.pageWidth = layout.page.width;
    } else if (lab.window.pageWidth == 0) {
        lab.window.pageWidth = int(defaultPageWidth * windowPixelRatio());  // started without the page
    }
}

void windowSizeFor(bool pageShown, bool outsideShown, int& width, int& height) {
    width = lab.window.columnWidth + (pageShown ? lab.window.pageWidth : 0);
    height = lab.window.rowHeight * (outsideShown ? 2 : 1);
}
