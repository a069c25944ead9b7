// The toolkit's side in the page, web variant: the canvas and its context,
// full screen, fitting the canvas to its room, the pointer, the keys and
// touch from the page, and the page's own menu. Linked into the programs as
// a library of functions (--js-library); platform/web/toolkitWeb.cpp calls
// them by these names and they call back into it through Module._toolkit*.
mergeInto(LibraryManager.library, {
  // The top window's size is in the screen's pixels where the page asks
  // (windowPixelRatio: Module.pixelRatio), so that a dense screen draws it
  // sharp; the canvas shows it at that size over the ratio.
  makeCanvasContext: function(width, height, stencil, ratio) {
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
  },

  resizeCanvas: function(width, height, ratio) {
    Module.canvas.width = width;
    Module.canvas.height = height;
    Module.canvas.style.width = (width / ratio) + "px";
    Module.canvas.style.height = (height / ratio) + "px";
  },

  // The window's room, in its pixels: the screen's in full screen, else the page's.
  screenSize: function(height, ratio) {
    if (Module.fullScreen && Module.fullScreen.asked)
        return Math.round((height ? screen.height : screen.width) * ratio);
    return Math.round((height ? window.innerHeight : window.innerWidth) * ratio);
  },

  // Full screen is the browser's, on the canvas. The browser changes it some
  // time after it is asked, so keys pressed faster than that are reconciled
  // when it does: the last ask holds. One change is asked for at a time, and
  // the browser's report of a state already seen is no change (Firefox reports
  // a leaving twice). Where the browser leaves by itself (Escape), the window
  // takes back the size it had.
  watchPageFullScreen: function() {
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
  },

  // Whether full screen was asked of the browser: not where the page may have
  // none (a frame without allow="fullscreen").
  enterPageFullScreen: function() {
    if (!document.fullscreenEnabled || !Module.canvas.requestFullscreen) {
        Module.fullScreen.refused();
        return 0;
    }
    Module.fullScreen.asked = true;
    Module.fullScreen.follow();
    return 1;
  },

  leavePageFullScreen: function() {
    if (!Module.fullScreen || !document.exitFullscreen) return;
    Module.fullScreen.asked = false;
    Module.fullScreen.follow();
  },

  // A page that fits the program to its frame or window calls
  // Module.fitToRoom(): the top window takes the room the page gives it, less
  // what is under the canvas, at once and whenever the window changes, as a
  // window resized on the desktop. The window's width, not the document's:
  // there is no scroll bar once the canvas fits.
  offerRoomFitting: function(ratio) {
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
  },

  // Pointer and keys, from the page to the toolkit: canvas pixels from its top
  // left, GLUT's buttons (wheel turns as buttons 3 and 4), its key codes.
  listenToPage: function() {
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
  },

  // The page's menu: entries kept on the module, shown at the pointer, chosen
  // by a click, dismissed by Escape or a click elsewhere.
  showPageMenu: function(menu, x, y) {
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
  },

  // The first menu put on the right button is offered under the canvas too, as
  // a list box the keyboard and a screen reader reach; a choice in either the
  // menu or the box shows in the box.
  offerMenuUnderCanvas: function(menu) {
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
  },

  setPageMenuEntry: function(menu, item, label, value) {
    Module.pageMenus = Module.pageMenus || {};
    var entries = Module.pageMenus[menu] || (Module.pageMenus[menu] = []);
    entries[item - 1] = {label: UTF8ToString(label), value: value};
  },

  // A special key a window took, for the page's own use (the viewer's page
  // keeps the arrow keys in its address), where it has such a use.
  tellPageSpecialKey: function(code) {
    if (Module.specialKeyTaken) Module.specialKeyTaken(code);
  },

  // The program is over (a screenshot taken, say): the page is told, where it listens.
  tellPageProgramEnded: function() {
    if (Module.onProgramEnded) Module.onProgramEnded();
  },
});
