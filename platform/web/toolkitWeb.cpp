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

// The top window's size is in the screen's pixels where the page asks
// (windowPixelRatio: Module.pixelRatio), so that a dense screen draws it
// sharp; the canvas shows it at that size over the ratio.
EM_JS(int, makeCanvasContext, (int width, int height, int stencil, double ratio), {
    var canvas = Module.canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = (width / ratio) + "px";
    canvas.style.height = (height / ratio) + "px";
    // The desktop viewer's buffers: no multisampling, no alpha; every
    // window's pixels kept until it draws again, as separate windows are.
    var attributes = {antialias: false, alpha: false, depth: true, stencil: !!stencil,
                      preserveDrawingBuffer: true, premultipliedAlpha: true};
    var handle = GL.createContext(canvas, attributes);
    if (!handle) return 0;
    GL.makeContextCurrent(handle);
    Module.ctx = GLctx;
    return handle;
});

EM_JS(void, resizeCanvas, (int width, int height, double ratio), {
    Module.canvas.width = width;
    Module.canvas.height = height;
    Module.canvas.style.width = (width / ratio) + "px";
    Module.canvas.style.height = (height / ratio) + "px";
});

// The window's room, in its pixels: the screen's in full screen, else the page's.
EM_JS(int, screenSize, (int height, double ratio), {
    if (Module.fullScreen && Module.fullScreen.asked)
        return Math.round((height ? screen.height : screen.width) * ratio);
    return Math.round((height ? window.innerHeight : window.innerWidth) * ratio);
});

// Full screen is the browser's, on the canvas. The browser changes it some
// time after it is asked, so keys pressed faster than that are reconciled
// when it does: the last ask holds. One change is asked for at a time, and
// the browser's report of a state already seen is no change (Firefox reports
// a leaving twice). Where the browser leaves by itself (Escape), the window
// takes back the size it had.
EM_JS(void, watchPageFullScreen, (), {
    if (Module.fullScreen) return;
    var canvas = Module.canvas;
    var state = Module.fullScreen = {asked: false, shown: false, changing: false, leaving: false};
    // Refused (a frame that does not allow it, no gesture): the window takes
    // back the size it had, as when the browser leaves by itself, and the
    // page is told.
    state.refused = function() {
        if (Module.onFullScreenRefused) Module.onFullScreenRefused(window.self !== window.top);
    };
    var ask = function() {
        state.changing = true;
        canvas.requestFullscreen().catch(function() {
            state.changing = false;
            if (!state.asked) return;
            state.asked = false;
            Module._toolkitFullScreenLeft();
            state.refused();
        });
    };
    var leave = function() {
        state.changing = true;
        state.leaving = true;
        document.exitFullscreen().catch(function() { state.changing = state.leaving = false; });
    };
    // What the last ask wants, where no change is under way.
    state.follow = function() {
        if (state.changing || state.asked === state.shown) return;
        if (state.asked) ask(); else leave();
    };
    // Shown full screen, the window takes the room the browser gives the
    // canvas there, every pixel of it: the screen's, or less (a browser's
    // own bars, a headless one's window).
    var takeTheRoom = function() {
        if (!state.shown || !state.asked) return;
        var ratio = Module.pixelRatio || 1;
        Module._toolkitRoomResized(Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio));
    };
    window.addEventListener("resize", takeTheRoom);
    document.addEventListener("fullscreenchange", function() {
        var shown = document.fullscreenElement === canvas;
        if (shown === state.shown) return;
        state.shown = shown;
        state.changing = false;
        var leftByUs = state.leaving;
        state.leaving = false;
        if (!shown && !leftByUs && state.asked) {
            state.asked = false;
            Module._toolkitFullScreenLeft();
            return;
        }
        takeTheRoom();
        state.follow();
    });
});

// Whether full screen was asked of the browser: not where the page may have
// none (a frame without allow="fullscreen").
EM_JS(int, enterPageFullScreen, (), {
    if (!document.fullscreenEnabled || !Module.canvas.requestFullscreen) {
        Module.fullScreen.refused();
        return 0;
    }
    Module.fullScreen.asked = true;
    Module.fullScreen.follow();
    return 1;
});

EM_JS(void, leavePageFullScreen, (), {
    if (!Module.fullScreen || !document.exitFullscreen) return;
    Module.fullScreen.asked = false;
    Module.fullScreen.follow();
});

// A page that fits the program to its frame or window calls
// Module.fitToRoom(): the top window takes the room the page gives it, less
// what is under the canvas, at once and whenever the window changes, as a
// window resized on the desktop. The window's width, not the document's:
// there is no scroll bar once the canvas fits.
EM_JS(void, offerRoomFitting, (double ratio), {
    Module.fitToRoom = function() {
        var fit = function() {
            // In full screen the room is the screen's (watchPageFullScreen).
            var full = Module.fullScreen;
            if (full && (full.asked || full.shown)) return;
            var below = document.body.scrollHeight - Module.canvas.offsetHeight;
            var width = window.innerWidth, height = window.innerHeight - below;
            if (width >= 1 && height >= 1)
                Module._toolkitRoomResized(Math.floor(width * ratio), Math.floor(height * ratio));
        };
        fit();
        window.addEventListener("resize", fit);
    };
});

// Pointer and keys, from the page to the toolkit: canvas pixels from its top
// left, GLUT's buttons (wheel turns as buttons 3 and 4), its key codes.
EM_JS(void, listenToPage, (), {
    var canvas = Module.canvas;
    var modifiers = function(event) {
        return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    };
    var where = function(event) {
        var box = canvas.getBoundingClientRect();
        return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
                Math.floor((event.clientY - box.top) * canvas.height / box.height)];
    };
    var buttons = [0, 1, 2];
    canvas.addEventListener("contextmenu", function(event) { event.preventDefault(); });
    canvas.addEventListener("mousedown", function(event) {
        var at = where(event);
        canvas.focus();
        Module._toolkitButton(buttons[event.button] || 0, 0, at[0], at[1], modifiers(event));
        event.preventDefault();
    });
    window.addEventListener("mouseup", function(event) {
        var at = where(event);
        Module._toolkitButton(buttons[event.button] || 0, 1, at[0], at[1], modifiers(event));
    });
    window.addEventListener("mousemove", function(event) {
        var at = where(event);
        Module._toolkitMotion(at[0], at[1], event.buttons !== 0);
    });
    canvas.addEventListener("wheel", function(event) {
        var at = where(event);
        var button = event.deltaY < 0 ? 3 : 4;
        Module._toolkitButton(button, 0, at[0], at[1], modifiers(event));
        Module._toolkitButton(button, 1, at[0], at[1], modifiers(event));
        event.preventDefault();
    }, {passive: false});
    var special = {F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11,
                   F12: 12, ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103,
                   PageUp: 104, PageDown: 105, Home: 106, End: 107, Insert: 108};
    var named = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9, Delete: 127};
    // Keys reach the program from the canvas, or where nothing has the focus
    // (the page just opened); a button, a list or a box keeps its own. Tab is
    // the program's only on the canvas, and not right after Escape there:
    // Escape, then Tab, moves the focus on, out of the page or its frame.
    var released = false;
    window.addEventListener("keydown", function(event) {
        var target = event.target;
        var onCanvas = target === canvas;
        if (!onCanvas && target !== document.body && target !== document.documentElement) return;
        var tab = event.key === "Tab";
        var wasReleased = released;
        released = onCanvas && event.key === "Escape";
        if (tab && (!onCanvas || wasReleased)) return;
        var code = -1, isSpecial = 0;
        if (event.key in special) {
            code = special[event.key];
            isSpecial = 1;
        } else if (event.key in named) {
            code = named[event.key];
        } else if (event.key.length === 1 && event.key.charCodeAt(0) < 256) {
            code = event.key.charCodeAt(0);
            if (event.ctrlKey && code >= 64) code = code & 31;
        }
        if (code < 0) return;
        if (Module._toolkitKey(code, isSpecial, modifiers(event))) event.preventDefault();
    });

    // Touch, as a phone or a tablet gives it: a tap is a click; a long press
    // opens the menu; a one-finger drag drags where the window takes drags (the
    // lab's page, its outside view) and elsewhere turns the scene as the arrow
    // keys do, a step per touchStep pixels; two fingers apart or together turn
    // the wheel with Ctrl held, as a desktop zooms by it, a step per touchStep
    // pixels of their distance.
    var touchStep = 20, longPressMs = 600, stillPixels = 10;
    var touch = null;  // the gesture under way
    var at = function(point) {
        var box = canvas.getBoundingClientRect();
        return [Math.floor((point.clientX - box.left) * canvas.width / box.width),
                Math.floor((point.clientY - box.top) * canvas.height / box.height)];
    };
    var spread = function(list) {
        return Math.hypot(list[0].clientX - list[1].clientX, list[0].clientY - list[1].clientY);
    };
    canvas.style.touchAction = "none";  // no scrolling or zooming of the page over the canvas
    canvas.addEventListener("touchstart", function(event) {
        if (event.cancelable) event.preventDefault();  // not where the browser already scrolls
        canvas.focus();
        if (touch && touch.timer) clearTimeout(touch.timer);
        if (event.touches.length >= 2) {
            touch = {pinch: spread(event.touches), start: at(event.touches[0])};
            return;
        }
        var start = at(event.touches[0]);
        touch = {start: start, last: start, moved: false, pressed: false, menu: false,
                 drags: Module._toolkitTakesDrags(start[0], start[1]) !== 0};
        Module._toolkitMotion(start[0], start[1], 0);  // the keys go where the finger is
        touch.timer = setTimeout(function() {
            if (!touch || touch.moved || touch.pinch) return;
            touch.menu = true;
            Module._toolkitButton(2, 0, start[0], start[1], 0);
        }, longPressMs);
    }, {passive: false});
    canvas.addEventListener("touchmove", function(event) {
        if (event.cancelable) event.preventDefault();
        if (!touch) return;
        if (touch.pinch !== undefined) {
            if (event.touches.length < 2) return;
            var now = spread(event.touches);
            while (Math.abs(now - touch.pinch) >= touchStep) {
                var button = now > touch.pinch ? 3 : 4;  // apart: nearer, as the wheel turned up
                Module._toolkitButton(button, 0, touch.start[0], touch.start[1], 2);
                Module._toolkitButton(button, 1, touch.start[0], touch.start[1], 2);
                touch.pinch += now > touch.pinch ? touchStep : -touchStep;
            }
            return;
        }
        var point = at(event.touches[0]);
        var dx = point[0] - touch.start[0], dy = point[1] - touch.start[1];
        // A finger's steps are the page's pixels, whatever the canvas has to each.
        var perPagePixel = canvas.width / canvas.getBoundingClientRect().width;
        if (!touch.moved && Math.hypot(dx, dy) < stillPixels * perPagePixel) return;
        touch.moved = true;
        if (touch.menu) return;
        if (touch.drags) {
            if (!touch.pressed) {
                touch.pressed = true;
                Module._toolkitButton(0, 0, touch.start[0], touch.start[1], 0);
            }
            Module._toolkitMotion(point[0], point[1], 1);
            touch.last = point;
            return;
        }
        // Arrow keys, a step for every touchStep pixels along each axis.
        var arrows = [[point[0] - touch.last[0], 102, 100], [point[1] - touch.last[1], 103, 101]];
        arrows.forEach(function(axis, index) {
            var pixels = touchStep * perPagePixel;
            while (Math.abs(axis[0]) >= pixels) {
                Module._toolkitKey(axis[0] > 0 ? axis[1] : axis[2], 1, 0);
                var step = axis[0] > 0 ? pixels : -pixels;
                axis[0] -= step;
                touch.last[index] += step;
            }
        });
    }, {passive: false});
    var touchEnded = function(event) {
        if (event.cancelable) event.preventDefault();
        if (!touch || event.touches.length > 0) return;
        if (touch.timer) clearTimeout(touch.timer);
        var ended = touch;
        touch = null;
        if (ended.pinch !== undefined || ended.menu) return;
        if (ended.pressed) {
            Module._toolkitButton(0, 1, ended.last[0], ended.last[1], 0);
        } else if (!ended.moved) {  // a tap: a click where it was
            Module._toolkitButton(0, 0, ended.start[0], ended.start[1], 0);
            Module._toolkitButton(0, 1, ended.start[0], ended.start[1], 0);
        }
    };
    canvas.addEventListener("touchend", touchEnded, {passive: false});
    canvas.addEventListener("touchcancel", touchEnded, {passive: false});
});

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

// The page's menu: entries kept on the module, shown at the pointer, chosen
// by a click, dismissed by Escape or a click elsewhere.
EM_JS(void, showPageMenu, (int menu, int x, int y), {
    var list = document.getElementById("scene-menu");
    if (!list) {
        list = document.createElement("ul");
        list.id = "scene-menu";
        list.setAttribute("role", "menu");
        document.body.appendChild(list);
        var close = function() { list.hidden = true; };
        // In the capture phase: a press elsewhere closes the menu before the
        // press that opens the next one.
        document.addEventListener("mousedown", function(event) {
            if (!list.contains(event.target)) close();
        }, true);
        document.addEventListener("keydown", function(event) {
            if (event.key === "Escape") list.close();
        });
        // The keyboard reaches it too: the arrows go from entry to entry, Enter chooses.
        list.addEventListener("keydown", function(event) {
            var items = Array.prototype.slice.call(list.children);
            var at = items.indexOf(document.activeElement);
            if (event.key === "ArrowDown" || event.key === "ArrowUp") {
                var step = event.key === "ArrowDown" ? 1 : items.length - 1;
                items[(at + step) % items.length].focus();
            } else if ((event.key === "Enter" || event.key === " ") && at >= 0) {
                items[at].click();
            } else {
                return;
            }
            event.preventDefault();
            event.stopPropagation();
        });
        list.close = function() {
            var wasOpen = !list.hidden;
            close();
            if (wasOpen && list.contains(document.activeElement)) Module.canvas.focus();
        };
    }
    list.textContent = "";
    (Module.pageMenus[menu] || []).forEach(function(entry) {
        var item = document.createElement("li");
        item.setAttribute("role", "menuitem");
        item.tabIndex = -1;
        item.textContent = entry.label;
        item.addEventListener("click", function(click) {
            click.stopPropagation();
            list.close();
            Module._pageMenuChosen(menu, entry.value);
            if (Module.menuShown) Module.menuShown(entry.value);
            if (Module.menuChosen) Module.menuChosen(entry.value);  // the page's own, where it has one
        });
        list.appendChild(item);
    });
    list.hidden = false;
    // At the pointer, but moved back where it would run past the canvas's
    // frame or the window's edge; its labels wrapped where the browser's
    // font makes it wider than the frame.
    var box = Module.canvas.getBoundingClientRect();
    list.style.maxWidth = "";
    list.style.boxSizing = "border-box";
    if (list.offsetWidth > box.width) {
        list.style.maxWidth = box.width + "px";
        Array.prototype.forEach.call(list.children, function(item) { item.style.whiteSpace = "normal"; });
    }
    var left = box.left + x * box.width / Module.canvas.width;
    var top = box.top + y * box.height / Module.canvas.height;
    var right = Math.min(box.right, window.innerWidth);
    var bottom = Math.min(box.bottom, window.innerHeight);
    if (left + list.offsetWidth > right) left = Math.max(Math.max(box.left, 0), right - list.offsetWidth);
    if (top + list.offsetHeight > bottom) top = Math.max(Math.max(box.top, 0), bottom - list.offsetHeight);
    list.style.left = (left + window.scrollX) + "px";
    list.style.top = (top + window.scrollY) + "px";
    if (list.firstChild) list.firstChild.focus();
});

// The first menu put on the right button is offered under the canvas too, as
// a list box the keyboard and a screen reader reach; a choice in either the
// menu or the box shows in the box.
EM_JS(void, offerMenuUnderCanvas, (int menu), {
    if (document.getElementById("scene-select")) return;
    var select = document.createElement("select");
    select.id = "scene-select";
    select.setAttribute("aria-label", "Сцена — scene");
    (Module.pageMenus[menu] || []).forEach(function(entry) {
        var option = document.createElement("option");
        option.value = String(entry.value);
        option.textContent = entry.label;
        select.appendChild(option);
    });
    select.addEventListener("change", function() {
        Module._pageMenuChosen(menu, Number(select.value));
        if (Module.menuChosen) Module.menuChosen(Number(select.value));
    });
    Module.menuShown = function(value) { select.value = String(value); };
    Module.canvas.insertAdjacentElement("afterend", select);
});

EM_JS(void, setPageMenuEntry, (int menu, int item, const char* label, int value), {
    Module.pageMenus = Module.pageMenus || {};
    var entries = Module.pageMenus[menu] || (Module.pageMenus[menu] = []);
    entries[item - 1] = {label: UTF8ToString(label), value: value};
});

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

// The page's own full-screen button (the viewer's, whose program has no key
// for it): the top window full screen, or back to the size it had.
EMSCRIPTEN_KEEPALIVE void toolkitPageFullScreen(int on) {
    if (leaving || !windows[1].made) return;
    const int before = current;
    current = 1;
    if (on) {
        glutFullScreen();
    } else {
        glutLeaveFullScreen();
        if (sizeBeforeFullScreen[0] > 0) glutReshapeWindow(sizeBeforeFullScreen[0], sizeBeforeFullScreen[1]);
    }
    current = before;
    makeCurrent(current);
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

// A special key a window took, for the page's own use (the viewer's page
// keeps the arrow keys in its address), where it has such a use.
EM_JS(void, tellPageSpecialKey, (int code), {
    if (Module.specialKeyTaken) Module.specialKeyTaken(code);
});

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

// The program is over (a screenshot taken, say): the page is told, where it listens.
EM_JS(void, tellPageProgramEnded, (), {
    if (Module.onProgramEnded) Module.onProgramEnded();
});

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
