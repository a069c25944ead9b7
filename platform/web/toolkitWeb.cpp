// The toolkit, web variant: the GLUT subset the programs call, on the page's
// one canvas. The top-level window is the canvas; a subwindow is a rectangle
// of it, drawn with GL state of its own (platform/web/fixedFunctionWeb.cpp keeps
// a context per window) and given the events that fall inside it, as the
// desktop's subwindows are. Timers are the browser's timers and a redisplay
// waits for the page's next animation frame.
//
// The menu is the page's (HTML, in the page's fonts, so its Cyrillic labels
// show as they are); the solid sphere is the desktop toolkit's, vertex for
// vertex and strip for strip, so that spheres cover the same pixels in both.

#include <cmath>
#include <cstdlib>
#include <vector>

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include "platform/glHeaders.h"
#include "platform/menuFont.h"
#include "platform/web/webGl.h"
#include "platform/windowSystem.h"

// The page's side of the toolkit, in platform/web/toolkitWeb.js.
extern "C" {
int makeCanvasContext(int width, int height, int stencil, double ratio);
void resizeCanvas(int width, int height, double ratio);
int screenSize(int height, double ratio);
void watchPageFullScreen();
int enterPageFullScreen();
void leavePageFullScreen();
void offerRoomFitting(double ratio);
void listenToPage();
void showPageMenu(int menu, int x, int y);
void offerMenuUnderCanvas(int menu);
void setPageMenuEntry(int menu, int item, const char* label, int value);
void tellPageSpecialKey(int code);
void tellPageProgramEnded();
}

namespace {

struct Window {
    bool made = false;
    int parent = 0;                    // 0 for the top-level window
    int x = 0, y = 0;                  // in the parent, from its top left
    int width = 0, height = 0;
    bool shown = true;
    bool redisplay = false;            // a display is due
    bool reshapeDue = false;           // the reshape callback is due first
    int menu = 0;                      // the menu on the right button, or 0
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*motion)(int, int) = nullptr;
};

// A menu's entries live on the page (setPageMenuEntry); here, what a choice calls.
struct Menu {
    void (*handler)(int) = nullptr;
    int entries = 0;
};

constexpr int maxWindows = 16;

Window windows[maxWindows];   // by number; 0 is never used
int current = 0;              // the current window
int initWidth = 300, initHeight = 300;
bool frameRequested = false;  // an animation frame is asked for
bool leaving = false;         // glutLeaveMainLoop: no more callbacks
int modifiers = 0;            // of the last input event
int pointerWindow = 0;        // where the pointer was last, for the keys
int pressedWindow = 0;        // where a held button went down
std::vector<Menu> menus(1);   // by number; 0 is never used
int currentMenu = 0;
double startedAt = 0;         // glutInit, in ms
int sizeBeforeFullScreen[2] = {0, 0};  // the top window's, for the browser's leaving it

// --- the canvas ---------------------------------------------------------------

// --- windows ----------------------------------------------------------------

int topOf(int window) {
    while (windows[window].parent != 0) window = windows[window].parent;
    return window;
}

// The window's rectangle in the canvas, x and y from its lower left.
void canvasRect(int window, int rect[4]) {
    int x = 0, y = 0;
    for (int w = window; windows[w].parent != 0; w = windows[w].parent) {
        x += windows[w].x;
        y += windows[w].y;
    }
    const int canvasHeight = windows[topOf(window)].height;
    rect[0] = x;
    rect[1] = canvasHeight - (y + windows[window].height);
    rect[2] = windows[window].width;
    rect[3] = windows[window].height;
}

bool visible(int window) {
    for (int w = window; w != 0; w = windows[w].parent)
        if (!windows[w].shown) return false;
    return true;
}

void makeCurrent(int window) {
    current = window;
    int rect[4];
    canvasRect(window, rect);
    useLayerWindow(window, rect);
}

// The deepest shown window at canvas pixel (x, y) from the top left.
int windowAt(int x, int y) {
    int found = 0;
    for (int w = 1; w < maxWindows; ++w) {
        if (!windows[w].made || !visible(w)) continue;
        int rect[4];
        canvasRect(w, rect);
        const int top = windows[topOf(w)].height - (rect[1] + rect[3]);
        if (x >= rect[0] && x < rect[0] + rect[2] && y >= top && y < top + rect[3]) found = w;
    }
    return found;  // later windows lie over earlier ones: subwindows over their parents
}

void toWindow(int window, int& x, int& y) {
    int rect[4];
    canvasRect(window, rect);
    x -= rect[0];
    y -= windows[topOf(window)].height - (rect[1] + rect[3]);
}

EM_BOOL onAnimationFrame(double, void*);

void requestFrame() {
    if (frameRequested || leaving) return;
    frameRequested = true;
    emscripten_request_animation_frame(onAnimationFrame, nullptr);
}

void postRedisplay(int window) {
    if (window == 0 || !windows[window].made) return;
    windows[window].redisplay = true;
    requestFrame();
}

// Every window whose display is due, parents before their subwindows.
EM_BOOL onAnimationFrame(double, void*) {
    frameRequested = false;
    if (leaving) return EM_FALSE;
    const int before = current;
    for (int w = 1; w < maxWindows; ++w) {
        Window& window = windows[w];
        if (!window.made || !visible(w)) continue;
        if (window.reshapeDue) {
            window.reshapeDue = false;
            makeCurrent(w);
            if (window.reshape) window.reshape(window.width, window.height);
            else glViewport(0, 0, window.width, window.height);
            window.redisplay = true;
        }
        if (!window.redisplay || window.display == nullptr) continue;
        window.redisplay = false;
        makeCurrent(w);
        window.display();
        if (leaving) return EM_FALSE;
    }
    if (windows[before].made) makeCurrent(before);
    return EM_FALSE;
}

void resized(int window) {
    windows[window].reshapeDue = true;
    // A subwindow moved or resized uncovers its parent; the canvas resized
    // loses every window's pixels.
    const bool whole = windows[window].parent == 0;
    for (int w = 1; w < maxWindows; ++w)
        if (windows[w].made && (whole || w == window || w == windows[window].parent))
            windows[w].redisplay = true;
    requestFrame();
}

struct Timer {
    void (*callback)(int);
    int value;
};

void onTimer(void* data) {
    Timer* timer = static_cast<Timer*>(data);
    const Timer fired = *timer;
    delete timer;
    if (leaving) return;
    fired.callback(fired.value);
}

// The toolkit's circle table: n samples of a whole turn (the sign of n turns
// it the other way) or, for halfCircle, of half a turn, with the first sample
// repeated (or the half turn's end) at the end.
void circleTable(int n, bool halfCircle, std::vector<float>& sines, std::vector<float>& cosines) {
    const int size = std::abs(n);
    const float angle = (halfCircle ? 1 : 2) * static_cast<float>(M_PI) / static_cast<float>(n == 0 ? 1 : n);
    sines.assign(size_t(size + 1), 0.0f);
    cosines.assign(size_t(size + 1), 0.0f);
    sines[0] = 0.0f;
    cosines[0] = 1.0f;
    for (int i = 1; i < size; ++i) {
        sines[size_t(i)] = static_cast<float>(std::sin(angle * i));
        cosines[size_t(i)] = static_cast<float>(std::cos(angle * i));
    }
    sines[size_t(size)] = halfCircle ? 0.0f : sines[0];
    cosines[size_t(size)] = halfCircle ? -1.0f : cosines[0];
}

}  // namespace

extern "C" {

// --- from the page --------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE void pageMenuChosen(int menu, int value) {
    if (leaving || menu <= 0 || menu >= int(menus.size()) || menus[size_t(menu)].handler == nullptr)
        return;
    if (pointerWindow != 0) makeCurrent(pointerWindow);
    menus[size_t(menu)].handler(value);
}

// The room Module.fitToRoom found for the canvas: the top window takes that
// size, in its pixels, as a window resized on the desktop does.
EMSCRIPTEN_KEEPALIVE void toolkitRoomResized(int width, int height) {
    if (leaving || !windows[1].made) return;
    const int before = current;
    current = 1;
    glutReshapeWindow(width, height);
    current = before;
    makeCurrent(current);
}

// The page wants every window drawn again: what it shows beside the canvas
// (the lab's page as text) follows what they draw.
EMSCRIPTEN_KEEPALIVE void toolkitRedisplay() {
    if (leaving) return;
    for (int window = 1; window < maxWindows; ++window) postRedisplay(window);
}

// The browser left full screen by itself: the top window as it was before.
EMSCRIPTEN_KEEPALIVE void toolkitFullScreenLeft() {
    const int before = current;
    for (int window = 1; window < maxWindows; ++window)
        if (windows[window].made && windows[window].parent == 0 && sizeBeforeFullScreen[0] > 0) {
            current = window;
            glutReshapeWindow(sizeBeforeFullScreen[0], sizeBeforeFullScreen[1]);
        }
    current = before;
    makeCurrent(current);
}

// The page's own full-screen button (the viewer's, whose program has no key
// for it): the top window full screen, or back to the size it had.
EMSCRIPTEN_KEEPALIVE void toolkitPageFullScreen(int on) {
    if (leaving || !windows[1].made) return;
    const int before = current;
    current = 1;
    if (on) glutFullScreen(); else glutLeaveFullScreen();
    current = before;
    makeCurrent(current);
    if (!on) toolkitFullScreenLeft();  // the size it had, as when the browser leaves
}

EMSCRIPTEN_KEEPALIVE void toolkitButton(int button, int state, int x, int y, int modifierKeys) {
    if (leaving) return;
    modifiers = modifierKeys;
    int window = state == GLUT_UP && pressedWindow != 0 ? pressedWindow : windowAt(x, y);
    if (window == 0) return;
    if (state == GLUT_DOWN) pressedWindow = window;
    else pressedWindow = 0;
    pointerWindow = window;
    if (button == GLUT_RIGHT_BUTTON && windows[window].menu != 0) {
        // The button that opens a menu goes to the menu, not the window.
        if (state == GLUT_DOWN) showPageMenu(windows[window].menu, x, y);
        return;
    }
    if (windows[window].mouse == nullptr) return;
    toWindow(window, x, y);
    makeCurrent(window);
    windows[window].mouse(button, state, x, y);
}

EMSCRIPTEN_KEEPALIVE void toolkitMotion(int x, int y, int held) {
    if (leaving) return;
    const int window = held && pressedWindow != 0 ? pressedWindow : windowAt(x, y);
    if (window == 0) return;
    if (!held) pointerWindow = window;
    if (!held || windows[window].motion == nullptr) return;
    toWindow(window, x, y);
    makeCurrent(window);
    windows[window].motion(x, y);
}

// Whether the window at (x, y) of the canvas takes drags: has a motion callback.
EMSCRIPTEN_KEEPALIVE int toolkitTakesDrags(int x, int y) {
    const int window = windowAt(x, y);
    return window != 0 && windows[window].motion != nullptr ? 1 : 0;
}

// Whether a window took the key.
EMSCRIPTEN_KEEPALIVE int toolkitKey(int code, int isSpecial, int modifierKeys) {
    if (leaving) return 0;
    modifiers = modifierKeys;
    int window = pointerWindow;
    if (window == 0 || !windows[window].made) window = current;
    if (window == 0) return 0;
    makeCurrent(window);
    if (isSpecial) {
        if (windows[window].special == nullptr) return 0;
        windows[window].special(code, 0, 0);
        tellPageSpecialKey(code);
    } else {
        if (windows[window].keyboard == nullptr) return 0;
        windows[window].keyboard(static_cast<unsigned char>(code), 0, 0);
    }
    return 1;
}

// GL's error as the program sees it, for the page's tests: under a name of
// its own, since the toolchain's JavaScript has a glGetError too.
EMSCRIPTEN_KEEPALIVE GLenum pageGlError() {
    return glGetError();
}

// --- start and windows --------------------------------------------------------------

void glutInit(int* /*argc*/, char** /*argv*/) {
    startedAt = emscripten_get_now();
}

// Every window gets the canvas's buffers: colour, depth and stencil.
void glutInitDisplayMode(unsigned) {}

void glutInitWindowSize(int width, int height) {
    initWidth = width;
    initHeight = height;
}

void glutInitWindowPosition(int, int) {}  // the canvas stays where the page puts it

int glutCreateWindow(const char* /*title*/) {
    if (windows[1].made) return 0;  // one canvas, one top-level window
    // The windows share the canvas's buffers: a stencil buffer for any
    // subwindow that asks for one later (the lab's outside view).
    const double ratio = windowPixelRatio();
    const int width = int(std::lround(initWidth * ratio)), height = int(std::lround(initHeight * ratio));
    if (makeCanvasContext(width, height, 1, ratio) == 0) return 0;
    listenToPage();
    offerRoomFitting(ratio);
    Window& window = windows[1];
    window = Window{};
    window.made = true;
    window.width = width;
    window.height = height;
    window.reshapeDue = true;
    window.redisplay = true;
    makeCurrent(1);
    return 1;
}

int glutCreateSubWindow(int parent, int x, int y, int width, int height) {
    if (parent <= 0 || parent >= maxWindows || !windows[parent].made) return 0;
    for (int w = 2; w < maxWindows; ++w) {
        if (windows[w].made) continue;
        windows[w] = Window{};
        windows[w].made = true;
        windows[w].parent = parent;
        windows[w].x = x;
        windows[w].y = y;
        windows[w].width = width;
        windows[w].height = height;
        windows[w].reshapeDue = true;
        windows[w].redisplay = true;
        makeCurrent(w);
        return w;
    }
    return 0;
}

int glutGetWindow() {
    return current;
}

void glutSetWindow(int window) {
    if (window > 0 && window < maxWindows && windows[window].made) makeCurrent(window);
}

void glutDisplayFunc(void (*callback)()) { windows[current].display = callback; }
void glutReshapeFunc(void (*callback)(int, int)) { windows[current].reshape = callback; }
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { windows[current].keyboard = callback; }
void glutSpecialFunc(void (*callback)(int, int, int)) { windows[current].special = callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { windows[current].mouse = callback; }
void glutMotionFunc(void (*callback)(int, int)) { windows[current].motion = callback; }
// A page's window is never closed by the program's user.
void glutCloseFunc(void (*)()) {}
void glutSetOption(GLenum, int) {}

void glutPostRedisplay() {
    postRedisplay(current);
}

void glutPostWindowRedisplay(int window) {
    if (window > 0 && window < maxWindows) postRedisplay(window);
}

void glutSwapBuffers() {
    swapLayerBuffers();
}

void glutTimerFunc(unsigned milliseconds, void (*callback)(int), int value) {
    emscripten_set_timeout(onTimer, milliseconds, new Timer{callback, value});
}

void glutMainLoop() {
    requestFrame();
    emscripten_exit_with_live_runtime();
}

void glutLeaveMainLoop() {
    if (!leaving) tellPageProgramEnded();
    leaving = true;
}

void glutShowWindow() {
    if (windows[current].shown) return;
    windows[current].shown = true;
    resized(current);
}

void glutHideWindow() {
    if (!windows[current].shown) return;
    windows[current].shown = false;
    resized(current);
}

void glutPositionWindow(int x, int y) {
    Window& window = windows[current];
    if (window.parent == 0 || (window.x == x && window.y == y)) return;
    window.x = x;
    window.y = y;
    resized(current);
}

void glutReshapeWindow(int width, int height) {
    Window& window = windows[current];
    if (width < 1 || height < 1 || (window.width == width && window.height == height)) return;
    window.width = width;
    window.height = height;
    if (window.parent == 0) resizeCanvas(width, height, windowPixelRatio());
    resized(current);
    makeCurrent(current);
}

void glutFullScreen() {
    if (windows[current].parent != 0) return;
    sizeBeforeFullScreen[0] = windows[current].width;
    sizeBeforeFullScreen[1] = windows[current].height;
    watchPageFullScreen();
    if (enterPageFullScreen()) {
        glutReshapeWindow(screenSize(0, windowPixelRatio()), screenSize(1, windowPixelRatio()));
    } else {
        resized(current);  // its own size again: the program hears that full screen ended
    }
}

void glutLeaveFullScreen() {  // the program puts its size back itself
    if (windows[current].parent == 0) leavePageFullScreen();
}

int glutGet(GLenum what) {
    const Window& window = windows[current];
    switch (what) {
        case GLUT_WINDOW_WIDTH: return window.width;
        case GLUT_WINDOW_HEIGHT: return window.height;
        case GLUT_WINDOW_X: return window.x;
        case GLUT_WINDOW_Y: return window.y;
        case GLUT_WINDOW_PARENT: return window.parent;
        case GLUT_SCREEN_WIDTH: return screenSize(0, windowPixelRatio());
        case GLUT_SCREEN_HEIGHT: return screenSize(1, windowPixelRatio());
        case GLUT_ELAPSED_TIME: return int(emscripten_get_now() - startedAt);
        case GLUT_INIT_WINDOW_WIDTH: return initWidth;
        case GLUT_INIT_WINDOW_HEIGHT: return initHeight;
        default: return 0;
    }
}

int glutGetModifiers() {
    return modifiers;
}

// --- menus --------------------------------------------------------------------------

int glutCreateMenu(void (*handler)(int)) {
    menus.push_back(Menu{handler, 0});
    currentMenu = int(menus.size()) - 1;
    return currentMenu;
}

void glutAddMenuEntry(const char* label, int value) {
    if (currentMenu == 0) return;
    setPageMenuEntry(currentMenu, ++menus[size_t(currentMenu)].entries, label, value);
}

void glutChangeToMenuEntry(int item, const char* label, int value) {
    if (currentMenu == 0 || item < 1 || item > menus[size_t(currentMenu)].entries) return;
    setPageMenuEntry(currentMenu, item, label, value);
}

void glutAttachMenu(int button) {
    if (button != GLUT_RIGHT_BUTTON) return;
    windows[current].menu = currentMenu;
    offerMenuUnderCanvas(currentMenu);
}

// --- shapes --------------------------------------------------------------------------

// A sphere about the z axis: the top point, slices x (stacks - 1) points on
// the stacks' circles, the bottom point; drawn as one triangle strip per
// stack, each closed by repeating its first pair.
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks) {
    if (slices == 0 || stacks < 2) return;
    const float r = static_cast<float>(radius);
    std::vector<float> sines1, cosines1, sines2, cosines2;
    circleTable(-slices, false, sines1, cosines1);
    circleTable(stacks, true, sines2, cosines2);
    struct Point {
        float x, y, z;
    };
    std::vector<Point> normals;
    normals.push_back({0.0f, 0.0f, 1.0f});
    for (int i = 1; i < stacks; ++i)
        for (int j = 0; j < slices; ++j)
            normals.push_back({cosines1[size_t(j)] * sines2[size_t(i)],
                               sines1[size_t(j)] * sines2[size_t(i)], cosines2[size_t(i)]});
    normals.push_back({0.0f, 0.0f, -1.0f});
    const int last = int(normals.size()) - 1;

    GLfloat normalBefore[3];  // an array draw leaves the current normal as it was
    glGetFloatv(GL_CURRENT_NORMAL, normalBefore);
    const auto emit = [&](int index) {
        const Point& n = normals[size_t(index)];
        glNormal3f(n.x, n.y, n.z);
        if (index == 0) glVertex3f(0.0f, 0.0f, r);
        else if (index == last) glVertex3f(0.0f, 0.0f, -r);
        else glVertex3f(n.x * r, n.y * r, n.z * r);
    };
    glBegin(GL_TRIANGLE_STRIP);  // the top stack
        for (int j = 0; j < slices; ++j) {
            emit(j + 1);
            emit(0);
        }
        emit(1);
        emit(0);
    glEnd();
    for (int i = 0; i < stacks - 2; ++i) {  // the middle stacks
        const int offset = 1 + i * slices;
        glBegin(GL_TRIANGLE_STRIP);
            for (int j = 0; j < slices; ++j) {
                emit(offset + j + slices);
                emit(offset + j);
            }
            emit(offset + slices);
            emit(offset);
        glEnd();
    }
    const int offset = 1 + (stacks - 2) * slices;
    glBegin(GL_TRIANGLE_STRIP);  // the bottom stack
        for (int j = 0; j < slices; ++j) {
            emit(last);
            emit(offset + j);
        }
        emit(last);
        emit(offset);
    glEnd();
    glNormal3fv(normalBefore);
}

}  // extern "C"

bool menuFontServesMenu() {
    return true;  // the page's own fonts have Cyrillic
}

void openMenuFontAhead() {}  // the menu is the page's, in its own fonts
