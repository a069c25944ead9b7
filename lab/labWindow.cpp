#include "lab/labWindow.h"

#include "app/shell.h"
#include "lab/labPaneDrawing.h"
#include "lab/labShownFrame.h"
#include "lab/labState.h"
#include "lab/panes.h"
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
    glutSetWindow(panes.window);
    glutReshapeWindow(width, height);
    // The size asked for, at once: a second key may come before the window system answers.
    windowState.width = width;
    windowState.height = height;
    windowState.asked.push_back({0, 0, width, height});
    if (windowState.asked.size() > mostSizesAsked) windowState.asked.pop_front();
}

// The window sized for the panes shown (outside full screen) and every pane placed.
void showWhatIsChosen() {
    if (!panes.fullScreen) {
        int width = 0, height = 0;
        windowSizeFor(panes.pageShown, outsideWanted(), width, height);
        resizeTo(width, height);
    }
    placePanes();
}

}  // namespace

bool outsideWanted() {
    switch (windowState.outsideChoice) {
        case Choice::shown: return true;
        case Choice::hidden: return false;
        case Choice::automatic: break;
    }
    // In the window's pixels: the screen's, on a page drawn at a dense screen's.
    const double ratio = windowPixelRatio();
    return windowState.width >= outsideWidth * ratio && windowState.height >= outsideHeight * ratio;
}

void placePanes() {
    layoutPanes(windowState.width, windowState.height, panes.pageShown, outsideWanted(),
                panes.fullScreen, panes.layout);
    const InPane here(glutGetWindow());
    placePane(panes.scene, panes.layout.scene);
    placePane(panes.page, panes.layout.page);
    placePane(panes.outside, panes.layout.outside);
    const PaneRect whole = {0, 0, panes.helpShown ? windowState.width : 0, windowState.height};
    if (panes.help != 0) placePane(panes.help, whole);
    const bool wasShown = panes.outsideShown;
    panes.outsideShown = panes.layout.outside.width > 0;
    if (panes.outsideShown && !wasShown) postOutside();
}

namespace {

// Out of full screen: the window where it was, its panes as they were;
// leaving asks the window system to end it, unless it ended it itself.
void endFullScreen(bool leaving) {
    panes.fullScreen = false;
    if (leaving && windowManagerRestoresFullScreen()) glutLeaveFullScreen();
    glutPositionWindow(windowState.restoreX, windowState.restoreY);
    // Left to the window's size, the outside view is as the window had it
    // before: the screen's size has room for it.
    const bool outsideBack = windowState.outsideChoice == Choice::automatic
                                 ? windowState.outsideBeforeFullScreen
                                 : outsideWanted();
    int width = 0, height = 0;
    windowSizeFor(panes.pageShown, outsideBack, width, height);
    resizeTo(width, height);
}

}  // namespace

void toggleFullScreen() {
    glutSetWindow(panes.window);
    if (!panes.fullScreen) {
        windowState.restoreX = glutGet(GLUT_WINDOW_X);
        windowState.restoreY = glutGet(GLUT_WINDOW_Y);
        windowState.outsideBeforeFullScreen = outsideWanted();
        windowState.widthBeforeFullScreen = windowState.width;
        windowState.heightBeforeFullScreen = windowState.height;
        panes.fullScreen = true;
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
    if (panes.pageShown && windowState.pageHeld) return;
    panes.pageShown = !panes.pageShown;
    const InPane here(glutGetWindow());
    showWhatIsChosen();
    if (panes.pageShown) showNotes();
}

void toggleHelp() {
    panes.helpShown = !panes.helpShown;
    const InPane here(glutGetWindow());
    placePanes();
    if (panes.helpShown) return;
    postScene();  // the panes under it come back as they were
    postPage();
    postOutside();
}

bool helpShown() {
    return panes.helpShown;
}

void toggleOutside() {
    if (panes.outsideShown && windowState.outsideHeld) return;
    const bool showing = !panes.outsideShown;
    windowState.outsideChoice = showing ? Choice::shown : Choice::hidden;
    const InPane here(glutGetWindow());
    showWhatIsChosen();
}

void showOutsideAsWanted(int wanted) {
    if (wanted != 0 && (wanted > 0) != panes.outsideShown) toggleOutside();
}

void onSceneReshape(int width, int height) {
    capture.sceneReshaped = true;
    onReshape(width, height);
}

void onLabWindowDisplay() {
    glClearColor(background[0], background[1], background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    swapPane();
}

void onLabWindowClosed() {
    if (glutGetWindow() == panes.window) glutLeaveMainLoop();
}

void onLabWindowReshape(int width, int height) {
    // The answer to a size the lab asked for: an earlier one, with a later
    // still to come, changes nothing (the panes are placed for the last).
    std::deque<PaneRect>& asked = windowState.asked;
    for (size_t k = 0; k < asked.size(); ++k) {
        if (asked[k].width != width || asked[k].height != height) continue;
        asked.erase(asked.begin(), asked.begin() + long(k) + 1);
        if (!asked.empty()) return;
        windowState.width = width;
        windowState.height = height;
        if (panes.scene != 0) placePanes();
        return;
    }
    // A size the lab did not ask for (the user's, the window manager's) is
    // the panes' new size, outside full screen.
    asked.clear();
    windowState.width = width;
    windowState.height = height;
    // In full screen, the size of before: the window system ended full screen
    // itself (a browser's Escape, a window manager's button).
    if (panes.fullScreen && width == windowState.widthBeforeFullScreen &&
        height == windowState.heightBeforeFullScreen) {
        endFullScreen(false);
        if (panes.scene != 0) placePanes();
        return;
    }
    if (!panes.fullScreen) {
        PaneLayout layout;
        layoutPanes(width, height, panes.pageShown, outsideWanted(), false, layout);
        rememberPaneSizes(layout);
    }
    if (panes.scene != 0) placePanes();
}

void rememberPaneSizes(const PaneLayout& layout) {
    windowState.columnWidth = layout.scene.width;
    windowState.rowHeight = layout.scene.height;
    if (layout.page.width > 0) {
        windowState.pageWidth = layout.page.width;
    } else if (windowState.pageWidth == 0) {
        windowState.pageWidth = int(defaultPageWidth * windowPixelRatio());  // started without the page
    }
}

void windowSizeFor(bool pageShown, bool outsideShown, int& width, int& height) {
    width = windowState.columnWidth + (pageShown ? windowState.pageWidth : 0);
    height = windowState.rowHeight * (outsideShown ? 2 : 1);
}
