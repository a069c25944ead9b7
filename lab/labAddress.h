// The lab's state as a page's address gives it: the options that start the
// lab in the same picture and page ("scene=5&paused=1&frames=21&keys=up,up"),
// which the web page keeps in its address as the student works, so that a
// copied link opens the same state. The edits of the calls are not in it
// (a chain file is: ?chain=).
#pragma once

#include <string>

// The state now: scene, paused and the frame shown, the arrow keys pressed
// since the scene began, the page and the outside view where chosen, the
// outside view's observer where moved, and the language.
std::string labAddress();

// After each frame: the address handed to the window system where it changed.
void followAddress();
