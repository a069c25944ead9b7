// The lab's state as a page's address gives it: the options that start the
// lab in the same picture and page ("scene=5&paused=1&frames=21&keys=up,up"),
// which the web page keeps in its address as the student works, so that a
// copied link opens the same state. The edits of the calls travel in it as
// the chain text of the edits (lab/pure/chainText.h), which the page hands to the
// lab as a chain file.
#pragma once

#include <string>

// The state now: scene, paused and the frame shown, the arrow keys pressed
// since the scene began, the page and the outside view where chosen, the
// outside view's observer where moved, the language, and the edits.
std::string labAddress();

// The edits of the frame shown as a chain file reads them (editsText), where
// it is the scene's. No title: the address names the scene.
std::string addressEdits();

// Text as an address's value holds it: every byte but letters, digits and
// "-._~" as %XX.
std::string addressValue(const std::string& text);

// After each frame: the address handed to the window system where it changed.
void followAddress();
