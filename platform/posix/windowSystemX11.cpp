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
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/utf8.h"
#include "platform/windowSystem.h"

namespace {

// A title of ASCII and Russian letters as compound text, done here: Xlib's
// own conversion first loads its locale tables, a millisecond of the
// viewer's start-up. Compound text begins with ASCII on the left half; ESC - L
// puts ISO 8859-5 on the right half, where U+0401 to U+045F are 0xA1 to 0xFF
// but for the three that 8859-5 lacks. False for any other text, which Xlib
// converts.
bool cyrillicCompoundText(const char* utf8, std::string& result) {
    result.clear();
    bool cyrillicShifted = false;
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8); *s != 0;) {
        const char32_t code = nextCodePoint(s);
        if (code >= 0x20 && code < 0x7F) {
            result += char(code);
        } else if (code >= 0x401 && code <= 0x45F && code != 0x40D && code != 0x450 && code != 0x45D) {
            if (!cyrillicShifted) result += "\x1b-L";
            cyrillicShifted = true;
            result += char(code - 0x360);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

void announceWindowTitle(const char* utf8Title) {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) return;

    // The atoms in one round trip to the server.
    char* names[] = {const_cast<char*>("UTF8_STRING"), const_cast<char*>("_NET_WM_NAME"),
                     const_cast<char*>("_NET_WM_ICON_NAME"), const_cast<char*>("COMPOUND_TEXT")};
    Atom atoms[4] = {};
    if (XInternAtoms(display, names, 4, False, atoms) == 0) return;
    const Atom utf8String = atoms[0], compoundTextType = atoms[3];
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8Title);
    const int size = static_cast<int>(std::strlen(utf8Title));
    for (const Atom name : {atoms[1], atoms[2]})
        XChangeProperty(display, window, name, utf8String, 8, PropModeReplace, bytes, size);

    std::string compound;
    if (cyrillicCompoundText(utf8Title, compound)) {
        XTextProperty property;
        property.value = reinterpret_cast<unsigned char*>(compound.data());
        property.encoding = compoundTextType;
        property.format = 8;
        property.nitems = compound.size();
        XSetWMName(display, window, &property);
        XSetWMIconName(display, window, &property);
    } else {
        char* list[] = {const_cast<char*>(utf8Title)};
        XTextProperty property;
        // Success, or a count of characters that had no equivalent; below it, no property.
        if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) >= Success) {
            XSetWMName(display, window, &property);
            XSetWMIconName(display, window, &property);
            XFree(property.value);
        }
    }
    XFlush(display);
}

// The toolkit reads keys through XLookupString, which an ISO_Left_Tab
// rebound for this client turns into a tab; the event keeps its Shift. A
// binding holds for the exact modifiers left once the key's level is found
// (with the keyboard extension, without the Shift that chose ISO_Left_Tab;
// without it, with that Shift), so every mix of Shift, Caps Lock and Num Lock.
void deliverShiftTab() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return;
    const KeySym modifiers[] = {XK_Shift_L, XK_Caps_Lock, XK_Num_Lock};
    // XRebindKeysym asks for the keyboard map with the display locked, which
    // deadlocks where Xlib is made for threads (the menu's face loads on one):
    // the map fetched first, it is not asked again.
    for (const KeySym modifier : modifiers) XkbKeysymToModifiers(display, modifier);
    const unsigned char tab[] = {'\t'};
    for (int mix = 0; mix < 8; ++mix) {
        KeySym held[3];
        int count = 0;
        for (int k = 0; k < 3; ++k)
            if (mix & (1 << k)) held[count++] = modifiers[k];
        XRebindKeysym(display, XK_ISO_Left_Tab, held, count, tab, 1);
    }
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

bool pageTextWanted() {
    return false;
}

void announcePageText(const char* /*utf8Text*/) {}

double windowPixelRatio() {
    return 1.0;
}
