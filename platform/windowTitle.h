// The window title as the window system should show it: UTF-8 Cyrillic,
// where the toolkit alone would hand the bytes on as Latin-1.
//
// Three variants: windowTitleX11.cpp (X11: the UTF-8 and compound-text title
// properties), windowTitleWindows.cpp (Windows: the title as wide characters)
// and windowTitleNone.cpp (elsewhere: the toolkit's own title stands, which
// reads correctly where the toolkit takes UTF-8, as on macOS).
#pragma once

// Call right after glutCreateWindow, while the new window's context is current.
void announceWindowTitle(const char* utf8Title);
