// The window system, X11 variant. freeglut stores the title as WM_NAME of
// type STRING, which X defines as Latin-1, so a UTF-8 title comes out as
// mojibake. Window managers read _NET_WM_NAME as UTF8_STRING first; older ones
// get WM_NAME converted properly (compound text for Cyrillic). Full screen
// goes through the window manager where it lists _NET_WM_STATE_FULLSCREEN
// among what it supports, as the toolkit itself decides.
//
// Where it works: any toolkit on X11 that makes the new window's GL context
// current in glutCreateWindow (freeglut does). Known limit: the icon title is
// set once; the program never changes either title afterwards.

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <initializer_list>

#include "platform/windowSystem.h"

void announceWindowTitle(const char* utf8Title) {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) return;

    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8Title);
    const int size = static_cast<int>(std::strlen(utf8Title));
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
        XChangeProperty(display, window, XInternAtom(display, name, False), utf8String, 8,
                        PropModeReplace, bytes, size);

    char* list[] = {const_cast<char*>(utf8Title)};
    XTextProperty property;
    // Success, or a count of characters that had no equivalent; below it, no property.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) >= Success) {
        XSetWMName(display, window, &property);
        XSetWMIconName(display, window, &property);
        XFree(property.value);
    }
    XFlush(display);
}

bool windowManagerRestoresFullScreen() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return false;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullScreen == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long k = 0; k < count && !found; ++k) found = atoms[k] == fullScreen;
    }
    if (data != nullptr) XFree(data);
    return found;
}

void announceAddress(const char* /*query*/) {}
