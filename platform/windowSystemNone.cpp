// The window system, stand-in variant: for window systems other than X11 and
// Windows the toolkit's own glutCreateWindow title stands. Known limit: a
// toolkit that hands the bytes to an 8-bit window API shows them in that
// API's code page; full screen is left to the toolkit.

#include "platform/windowSystem.h"

void announceWindowTitle(const char* /*utf8Title*/) {}

void deliverShiftTab() {}

bool windowManagerRestoresFullScreen() {
    return true;
}

void announceAddress(const char* /*query*/) {}

bool pageTextWanted() {
    return false;
}

void announcePageText(const char* /*utf8Text*/) {}

double windowPixelRatio() {
    return 1.0;
}
