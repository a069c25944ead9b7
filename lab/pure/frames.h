// Frames read back from GL for saving: the pixels of a pane as drawn, and a
// whole window put together from its panes. A frame's memory is taken when it
// is read and given back once it is saved; when a large frame's memory cannot
// be had, the save is refused in one line and the lab goes on.
#pragma once

#include <string>

struct Frame {
    unsigned char* rgba;  // width x height pixels, bottom row first, as GL reads them
    int width, height;
};

// Memory for a frame of that size; false, with why, when there is none.
bool allocateFrame(int width, int height, Frame& result, std::string& why);
void releaseFrame(Frame& frame);


// Copies pane into window with its top left at (x, y), counted from the
// window's top left; what lies outside the window is left out.
void placeFrame(const Frame& pane, int x, int y, Frame& window);
