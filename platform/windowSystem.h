// The window as the window system should show it: the title in UTF-8
// Cyrillic, where the toolkit alone would hand the bytes on as Latin-1, and
// whether the window manager makes a window full screen itself.
//
// Four variants: posix/windowSystemX11.cpp (X11: the UTF-8 and compound-text
// title properties; the window manager's _NET_SUPPORTED list),
// windows/windowSystemWindows.cpp (Windows: the title as wide characters),
// web/windowSystemWeb.cpp (the page's title) and windowSystemNone.cpp
// (elsewhere: the toolkit's own title stands, which reads correctly where the
// toolkit takes UTF-8, as on macOS).
#pragma once

// Call right after glutCreateWindow, while the new window's context is current.
void announceWindowTitle(const char* utf8Title);

// Shift+Tab reaching the program as Tab with Shift held, as the other
// variants' window systems give it. X11 sends it as another key
// (ISO_Left_Tab), which the toolkit drops. Call once a window is current.
void deliverShiftTab();

// Whether glutFullScreen and glutLeaveFullScreen hand the window to a window
// manager that puts it back where it was. Where not, the toolkit only resizes
// it, and the program must put it back itself.
bool windowManagerRestoresFullScreen();

// The program's state as options of a page's address ("scene=5&paused=1"),
// where its window is a page's canvas: the page's address follows it (its
// files, ?chain= and ?exercises=, kept). Elsewhere nothing.
void announceAddress(const char* query);

// The page's text for those who read it as text (a screen reader, a student
// copying numbers), where the window is a page's canvas and the page shows
// that text beside it: pageTextWanted says whether it does now, so that the
// program composes it only then. Elsewhere never wanted, and nothing.
bool pageTextWanted();
void announcePageText(const char* utf8Text);

// The window's pixels to one of the screen's units the program's own sizes
// are given in: 1 on a desktop; on a page, the screen's pixels to one of the
// page's, where the page draws its canvas at the screen's density.
double windowPixelRatio();
