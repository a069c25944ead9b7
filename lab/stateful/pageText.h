// The page as text: what p prints (the projection and every object's chain
// with their matrices, the selected object's point path and why lines, the
// exercise asked and what the answers got), and a page's text view kept in
// step with it where the lab's window is a page's canvas.
#pragma once

#include <string>

// What p prints now, in the script printing uses.
std::string printedText();

// After each scene frame and page frame: the text handed to the window
// system where a reader wants it and it changed; running, a few times a
// second, no faster than anyone reads.
void followPageText();
