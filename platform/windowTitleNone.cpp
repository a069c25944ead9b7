// The window title, stand-in variant: for window systems other than X11 and
// Windows the toolkit's own glutCreateWindow title stands. Known limit: a
// toolkit that hands the bytes to an 8-bit window API shows them in that
// API's code page.

#include "platform/windowTitle.h"

void announceWindowTitle(const char* /*utf8Title*/) {}
