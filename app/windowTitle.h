// Hands the window title to the window manager as UTF-8 where the toolkit
// alone would not, so that the Cyrillic title reads correctly.
#pragma once

// Call right after glutCreateWindow, while the new window's context is current.
void announceWindowTitle(const char* utf8Title);
