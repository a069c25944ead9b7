// The window title, X11 variant. freeglut stores the title as WM_NAME of
// type STRING, which X defines as Latin-1, so a UTF-8 title comes out as
// mojibake. Window managers read _NET_WM_NAME as UTF8_STRING first; older ones
// get WM_NAME converted properly (compound text for Cyrillic).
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

#include "platform/windowTitle.h"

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
