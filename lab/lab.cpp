#include "lab/lab.h"

#include <cstdio>
#include <string>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/frames.h"
#include "lab/matrixNotes.h"
#include "lab/pagePane.h"
#include "lab/pngFile.h"
#include "platform/glHeaders.h"
#include "platform/pageFont.h"
#include "platform/windowSystem.h"
#include "scenes/viewAngles.h"

namespace {

constexpr int pageRefreshMs = 33;       // the page follows at most 30 frames a second
constexpr int reshapeWaitMs = 3000;     // a screenshot waits this long for the scene pane's size
constexpr int largestZoom = 12;         // steps of + or - from the pane's own text size
constexpr int wheelLines = 3;           // lines a turn of the wheel scrolls
constexpr int wheelUp = 3, wheelDown = 4;  // the toolkit's buttons for the wheel
constexpr float background[3] = {31 / 255.0f, 31 / 255.0f, 36 / 255.0f};  // as the page's

LabOptions options;
LabPanes panes;               // the window, its panes and their layout
int labWidth = 0;         // the window's size, as last reshaped
int labHeight = 0;
int fullSizeWidth = 0;        // the window's size with the page, while the page is hidden
int fullSizeHeight = 0;
int restoreX = 0, restoreY = 0, restoreWidth = 0, restoreHeight = 0;  // before full screen

// The frames.
bool paused = false;
bool stepRequested = false;  // n: the next frame, though paused
bool saveRequested = false;  // s: the frame shown goes to a PNG file
struct ShownFrame {
    bool valid;                // a frame of this scene has been drawn since the last reset
    int scene;                 // whose frame it is
    int frame;                 // its number in that scene
    float before[2];           // the scene's animation angles it was drawn with
    float startModelview[16];  // the modelview matrix it started from (the bar's light goes through it)
} shown;
int framesDrawn[sceneCount] = {};  // frames that advanced each scene

// Reading frames back before their swap.
int readWindow = 0;   // the window whose next swap is read, or 0
Frame captured = {nullptr, 0, 0};
std::string captureProblem;  // why the last read failed

// The page.
PageView pageView = {0, 0, 0, 0, 0};
bool fullPrecision = false;
int expanded = -1;  // the object whose chain is shown call by call
Page page;          // composed anew for every page frame
PageLayout layout;
int pageDrawnAt = -pageRefreshMs;  // toolkit time of the page's last frame, ms
bool pageBehind = false;           // a scene frame since then waits to be shown

// The screenshot.
bool sceneReshaped = false;  // the toolkit has told the scene pane its size
int screenshotStartedAt = 0;
int exitStatus = 0;

Script pageScript() {
    if (options.english) return Script::english;
    return pageFontHasCyrillic() ? Script::russian : Script::transliterated;
}

Script printScript() {
    return options.english ? Script::english : Script::russian;
}

PageOptions pageOptions(Script script) {
    PageOptions chosen;
    chosen.script = script;
    chosen.paused = paused;
    chosen.fullPrecision = fullPrecision;
    chosen.expanded = expanded;
    return chosen;
}

void complain(const std::string& why) {
    std::fprintf(stderr, "matrix-transforms-lab: %s\n", why.c_str());
}

void postScene() {
    glutPostWindowRedisplay(panes.scene);
}

void postPage() {
    if (panes.pageShown) glutPostWindowRedisplay(panes.page);
}

// The page shows the last scene frame's notes. Faster than a reader can
// follow (the sphere world draws some 200 frames a second) it catches up 30
// times a second, and always shows the last frame once the scene stops.
void showNotes() {
    if (!panes.pageShown) return;
    if (glutGet(GLUT_ELAPSED_TIME) - pageDrawnAt >= pageRefreshMs) {
        postPage();
        pageBehind = false;
    } else {
        pageBehind = true;  // the lab's timer shows it soon
    }
}

// Every pane where the layout puts it; the page pane hidden where it has no room.
void placePanes() {
    layoutPanes(labWidth, labHeight, panes.pageShown, panes.layout);
    const PaneRect& s = panes.layout.scene;
    const PaneRect& p = panes.layout.page;
    const int current = glutGetWindow();
    glutSetWindow(panes.scene);
    glutPositionWindow(s.x, s.y);
    glutReshapeWindow(s.width, s.height);
    glutSetWindow(panes.page);
    if (p.width > 0 && p.height > 0) {
        glutPositionWindow(p.x, p.y);
        glutReshapeWindow(p.width, p.height);
        glutShowWindow();
    } else {
        glutHideWindow();
    }
    if (current != 0) glutSetWindow(current);
}

// One frame of the scene pane, which is current: the next frame of the
// scene, or the frame shown drawn again exactly as it was, with the angles,
// and the modelview matrix the light goes through, that it was drawn with.
void drawSceneFrame(bool again) {
    const int number = currentScene;
    const Scene& scene = sceneNumbered(number);
    again = again && shown.valid && shown.scene == number;
    float after[2] = {};
    if (again) {
        for (int k = 0; k < 2; ++k)
            if (scene.animation[k] != nullptr) {
                after[k] = *scene.animation[k];
                *scene.animation[k] = shown.before[k];
            }
        GLint mode = GL_MODELVIEW;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(shown.startModelview);
        glMatrixMode(GLenum(mode));
    } else {
        shown.valid = true;
        shown.scene = number;
        shown.frame = framesDrawn[number - 1];
        for (int k = 0; k < 2; ++k)
            shown.before[k] = scene.animation[k] != nullptr ? *scene.animation[k] : 0.0f;
        glGetFloatv(GL_MODELVIEW_MATRIX, shown.startModelview);
    }
    beginFrameNotes(number, shown.frame);
    onDisplay();
    endFrameNotes();
    if (again) {
        for (int k = 0; k < 2; ++k)
            if (scene.animation[k] != nullptr) *scene.animation[k] = after[k];
    } else {
        ++framesDrawn[number - 1];
    }
}

// The next swap of the window is read into captured; false, with why in
// captureProblem, when its memory could not be had.
void drawReading(int window, void (*draw)()) {
    releaseFrame(captured);
    captureProblem.clear();
    readWindow = window;
    draw();
    readWindow = 0;
}

void drawPageNow();

// A PNG of the frame shown in the scene pane, or of the whole window.
bool writeScreenshot(const char* path, bool wholeWindow, std::string& why) {
    glutSetWindow(panes.scene);
    drawReading(panes.scene, [] { drawSceneFrame(true); });
    if (captured.rgba == nullptr) {
        why = captureProblem;
        return false;
    }
    bool written = false;
    if (!wholeWindow || !panes.pageShown || panes.layout.page.width == 0) {
        written = writePng(path, captured.rgba, captured.width, captured.height, why);
        releaseFrame(captured);
        return written;
    }
    Frame window = {nullptr, 0, 0};
    if (!allocateFrame(labWidth, labHeight, window, why)) {
        releaseFrame(captured);
        return false;
    }
    placeFrame(captured, panes.layout.scene.x, panes.layout.scene.y, window);
    releaseFrame(captured);
    glutSetWindow(panes.page);
    drawReading(panes.page, drawPageNow);
    if (captured.rgba != nullptr) {
        placeFrame(captured, panes.layout.page.x, panes.layout.page.y, window);
        written = writePng(path, window.rgba, window.width, window.height, why);
    } else {
        why = captureProblem;
    }
    releaseFrame(captured);
    releaseFrame(window);
    glutSetWindow(panes.scene);
    return written;
}

// --screenshot: every frame up to the one asked for, drawn here rather than
// when the toolkit would show them, since it shows no frame of a window it
// thinks covered; then the file, and the end.
void takeScreenshot() {
    glutSetWindow(panes.scene);
    if (!sceneReshaped) onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    for (int k = 0; k < options.frames; ++k) drawSceneFrame(false);
    drawSceneFrame(false);  // frame K
    const bool wholeWindow = !options.windowShot.empty();
    const std::string& path = wholeWindow ? options.windowShot : options.screenshot;
    std::string why;
    if (!writeScreenshot(path.c_str(), wholeWindow, why)) {
        complain(why);
        exitStatus = 2;
    }
    glutLeaveMainLoop();
}

// Waits, a bounded time, for the toolkit to give the scene pane its size,
// so that the screenshot's frames are drawn at the size they will be shown.
void onScreenshotTimer(int /*value*/) {
    if (sceneReshaped || glutGet(GLUT_ELAPSED_TIME) - screenshotStartedAt >= reshapeWaitMs) {
        takeScreenshot();
    } else {
        glutTimerFunc(10, onScreenshotTimer, 0);
    }
}

void saveShownFrame() {
    char base[64];
    std::snprintf(base, sizeof base, "scene%d-%04d", currentScene, shown.frame);
    glutSetWindow(panes.scene);
    drawReading(panes.scene, [] { drawSceneFrame(true); });
    std::string chosen, why;
    if (captured.rgba == nullptr) {
        complain(captureProblem);
    } else if (writePngUnderFreeName(base, captured.rgba, captured.width, captured.height, chosen,
                                     why)) {
        std::printf("%s\n", chosen.c_str());
        std::fflush(stdout);
    } else {
        complain(why);
    }
    releaseFrame(captured);  // a large frame's memory goes back at once
}

void composeForPane() {
    composePage(frameNotes, previousNotes, pageOptions(pageScript()), page);
}

void drawPageNow() {
    pageDrawnAt = glutGet(GLUT_ELAPSED_TIME);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    composeForPane();
    pageView.width = width;
    pageView.height = height;
    layoutPage(page, pageView, layout);
    pageView.scrollX = layout.scrollX;  // as clamped to the page
    pageView.scrollY = layout.scrollY;
    drawPage(page, layout, width, height, expanded);
}

// Scrolls by so many pixels, within what the last layout can show.
void scrollPage(int dx, int dy) {
    auto within = [](int value, int most) { return value < 0 ? 0 : value > most ? most : value; };
    pageView.scrollX = within(pageView.scrollX + dx, layout.maxScrollX);
    pageView.scrollY = within(pageView.scrollY + dy, layout.maxScrollY);
    postPage();
}

void selectObject(int step) {
    const int count = frameNotes.count;
    if (count == 0) {
        expanded = -1;
    } else if (step > 0) {
        expanded = expanded + 1 >= count ? -1 : expanded + 1;
    } else {
        expanded = expanded < 0 ? count - 1 : expanded - 1;
    }
    postPage();
}

// f: the window fills the screen, and f again puts it back. Where a window
// manager does it, it is asked (and the window left current, since the
// toolkit carries out the request on whichever window is current when it
// gets to it); where none does, the window is placed and sized here, as the
// toolkit alone would size its current window, a pane perhaps, and not put
// the window back in its place.
void toggleFullScreen() {
    glutSetWindow(panes.window);
    const bool byManager = windowManagerRestoresFullScreen();
    if (!panes.fullScreen) {
        restoreX = glutGet(GLUT_WINDOW_X);
        restoreY = glutGet(GLUT_WINDOW_Y);
        restoreWidth = labWidth;
        restoreHeight = labHeight;
        if (byManager) {
            glutFullScreen();
        } else {
            glutPositionWindow(0, 0);
            glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
        }
        panes.fullScreen = true;
    } else {
        if (byManager) {
            glutLeaveFullScreen();
        } else {
            glutPositionWindow(restoreX, restoreY);
            glutReshapeWindow(restoreWidth, restoreHeight);
        }
        panes.fullScreen = false;
    }
}

// m: the page hidden or shown. Outside full screen the window shrinks to the
// scene pane and grows back, keeping its place, so that the picture keeps its
// size; full screen, the scene takes the room the page leaves.
void togglePage() {
    panes.pageShown = !panes.pageShown;
    const int current = glutGetWindow();
    if (!panes.fullScreen) {
        int width = fullSizeWidth, height = fullSizeHeight;
        if (!panes.pageShown) {
            fullSizeWidth = labWidth;
            fullSizeHeight = labHeight;
            width = panes.layout.scene.width;
            height = panes.layout.scene.height;
        } else if (width == 0) {
            defaultWindowSize(true, width, height);  // started without the page
        }
        glutSetWindow(panes.window);
        glutReshapeWindow(width, height);
        // The size asked for, at once: a second m may come before the window system answers.
        labWidth = width;
        labHeight = height;
    }
    placePanes();
    glutSetWindow(current);
    if (panes.pageShown) showNotes();
}

void onSceneReshape(int width, int height) {
    sceneReshaped = true;
    onReshape(width, height);
}

void onLabWindowDisplay() {
    glClearColor(background[0], background[1], background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

// Closing the window ends the lab; its panes go with it.
void onLabWindowClosed() {
    if (glutGetWindow() == panes.window) glutLeaveMainLoop();
}

void createEnglishMenu() {
    glutCreateMenu(onLabMenu);
    for (int number = 1; number <= sceneCount; ++number)
        glutAddMenuEntry(sceneLabel(number, Script::english), number);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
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
    panes.window = glutCreateWindow(title);
    announceWindowTitle(title);
    glutDisplayFunc(onLabWindowDisplay);
    glutReshapeFunc(onLabWindowReshape);
    glutCloseFunc(onLabWindowClosed);
    registerKeys();
    labWidth = glutGet(GLUT_WINDOW_WIDTH);
    labHeight = glutGet(GLUT_WINDOW_HEIGHT);
    panes.pageShown = chosen.matrices;
    layoutPanes(labWidth, labHeight, panes.pageShown, panes.layout);

    const PaneRect& s = panes.layout.scene;
    panes.scene = glutCreateSubWindow(panes.window, s.x, s.y, s.width, s.height);
    initRenderState();
    glutDisplayFunc(onLabDisplay);
    glutReshapeFunc(onSceneReshape);
    registerKeys();
    if (chosen.english) {
        createEnglishMenu();
    } else {
        createSceneMenu(onLabMenu);
    }

    const PaneRect& p = panes.layout.page;
    panes.page = glutCreateSubWindow(panes.window, p.x, p.y, p.width > 0 ? p.width : 1,
                                     p.height > 0 ? p.height : 1);
    glutDisplayFunc(onPageDisplay);
    glutMouseFunc(onPageMouse);
    registerKeys();
    glutAttachMenu(GLUT_RIGHT_BUTTON);  // the scene menu, from the page too
    if (p.width == 0) glutHideWindow();

    glutSetWindow(panes.scene);
    resetLab(chosen);
}

void resetLab(const LabOptions& chosen) {
    options = chosen;
    const bool screenshot = !options.screenshot.empty() || !options.windowShot.empty();
    paused = options.paused && !screenshot;
    stepRequested = false;
    saveRequested = false;
    shown = ShownFrame{};
    for (int& frames : framesDrawn) frames = 0;
    releaseFrame(captured);
    readWindow = 0;
    pageView = {0, 0, 0, 0, 0};
    fullPrecision = false;
    expanded = -1;
    pageBehind = false;
    pageDrawnAt = -pageRefreshMs;
    exitStatus = 0;
    sceneReshaped = false;
    stopNotes();
    startNotes();
    glutSetWindow(panes.scene);
    if (options.scene != 1) onMenu(options.scene);
    for (int key : options.keys) onSpecialKey(key, 0, 0);
    if (screenshot) {
        screenshotStartedAt = glutGet(GLUT_ELAPSED_TIME);
        glutTimerFunc(10, onScreenshotTimer, 0);
    } else {
        glutTimerFunc(100, onLabTimer, 1);
    }
}

int labExitStatus() {
    return exitStatus;
}

void beforeSwap() {
    if (readWindow == 0 || glutGetWindow() != readWindow) return;
    if (!readFrame(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), captured,
                   captureProblem))
        captureProblem = "cannot save the frame: " + captureProblem;
}

void onLabDisplay() {
    // A screenshot draws its frames itself: the toolkit's own showing of the
    // window must not add one.
    if (!options.screenshot.empty() || !options.windowShot.empty()) return;
    if (saveRequested) {
        saveRequested = false;
        saveShownFrame();
    } else {
        drawSceneFrame(paused && !stepRequested);
        stepRequested = false;
    }
    showNotes();
}

void onPageDisplay() {
    drawPageNow();
}

void onLabWindowReshape(int width, int height) {
    labWidth = width;
    labHeight = height;
    if (panes.scene != 0) placePanes();
}

void onLabTimer(int /*value*/) {
    if (!paused) postScene();
    if (pageBehind) showNotes();
    glutTimerFunc(sceneNumbered(currentScene).timerIntervalMs, onLabTimer, 1);
}

void onLabKey(unsigned char key, int /*x*/, int /*y*/) {
    labKey(key, key == '\t' && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0);
}

void labKey(unsigned char key, bool shift) {
    switch (key) {
        case ' ':
            paused = !paused;
            if (!paused) postScene();
            postPage();
            break;
        case 'n':
            if (paused) {
                stepRequested = true;
                postScene();
            }
            break;
        case 'r':
            rotationX = 0.0f;
            rotationY = 0.0f;
            sceneNumbered(currentScene).reset();
            framesDrawn[currentScene - 1] = 0;
            shown.valid = false;  // the next frame is frame 0 again, paused or not
            postScene();
            break;
        case 'm': togglePage(); break;
        case 'p':
            composePage(frameNotes, previousNotes, pageOptions(printScript()), page);
            printPage(page, stdout);
            postPage();  // the pane's page again, in its own script
            break;
        case 's':
            saveRequested = true;
            postScene();
            break;
        case 'f': toggleFullScreen(); break;
        case '+':
        case '=':
            if (pageView.zoom < largestZoom) ++pageView.zoom;
            postPage();
            break;
        case '-':
            if (pageView.zoom > -largestZoom) --pageView.zoom;
            postPage();
            break;
        case 'd':
            fullPrecision = !fullPrecision;
            postPage();
            break;
        case '\t': selectObject(shift ? -1 : 1); break;
        default: break;
    }
}

void onLabSpecialKey(int key, int x, int y) {
    const bool scrolls = key == GLUT_KEY_PAGE_UP || key == GLUT_KEY_PAGE_DOWN;
    labSpecialKey(key, scrolls && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0, x, y);
}

void labSpecialKey(int key, bool across, int x, int y) {
    const int page = layout.viewHeight > layout.metrics.lineHeight
                         ? layout.viewHeight - layout.metrics.lineHeight
                         : layout.metrics.lineHeight;
    switch (key) {
        case GLUT_KEY_PAGE_UP: across ? scrollPage(-layout.viewWidth, 0) : scrollPage(0, -page); return;
        case GLUT_KEY_PAGE_DOWN: across ? scrollPage(layout.viewWidth, 0) : scrollPage(0, page); return;
        default: break;
    }
    // Everything else is the viewer's: the arrow keys turn the scene from any pane.
    const int current = glutGetWindow();
    glutSetWindow(panes.scene);
    onSpecialKey(key, x, y);
    glutSetWindow(current);
}

void onPageMouse(int button, int state, int x, int y) {
    if (state != GLUT_DOWN) return;
    const bool wheel = button == wheelUp || button == wheelDown;
    pageClick(button, wheel && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0, x, y);
}

void pageClick(int button, bool across, int x, int y) {
    const int step = wheelLines * layout.metrics.lineHeight;
    if (button == wheelUp || button == wheelDown) {
        const int amount = button == wheelUp ? -step : step;
        across ? scrollPage(amount, 0) : scrollPage(0, amount);
        return;
    }
    if (button != GLUT_LEFT_BUTTON) return;
    const int line = lineAt(layout, x, y);
    if (line < 0 || page.lines[line].kind != PageLine::headingLine || page.lines[line].object < 0)
        return;
    expanded = page.lines[line].object == expanded ? -1 : page.lines[line].object;
    postPage();
}

void onLabMenu(int value) {
    // The menu may be chosen from the page pane: the scene pane's context is the one to set up.
    const int current = glutGetWindow();
    glutSetWindow(panes.scene);
    if (value != currentScene) expanded = -1;
    onMenu(value);
    glutSetWindow(current);
}

const LabPanes& labPanes() {
    return panes;
}

bool labPaused() {
    return paused;
}

int labFramesDrawn(int scene) {
    return framesDrawn[scene - 1];
}

int labSelectedObject() {
    return expanded;
}

const Page& labPage() {
    return page;
}

const PageLayout& labPageLayout() {
    return layout;
}

void layOutLabPage(int width, int height) {
    composeForPane();
    pageView.width = width;
    pageView.height = height;
    layoutPage(page, pageView, layout);
    pageView.scrollX = layout.scrollX;
    pageView.scrollY = layout.scrollY;
}
