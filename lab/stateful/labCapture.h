// Capture: the next swap of a pane read back as it was drawn, for a PNG of
// the scene pane or of the whole window put together from its panes.
#pragma once

#include <string>
#include "lab/pure/frames.h"
#include "lab/pure/panes.h"

// The next swap of the window is read into captured; false, with why in
// captureProblem, when its memory could not be had.
void drawReading(int window, void (*draw)());
// Reads one pane, drawn now, into the window's frame; false with why when it cannot.
bool placeDrawn(int pane, const PaneRect& where, void (*draw)(), Frame& window, std::string& why);
// Just before a swap, with the swapped window current: its back buffer read
// into lab.capture.frame where it is the window drawReading waits for.
void readIfWanted();

// The current window's back buffer, width x height from its lower left.
bool readFrame(int width, int height, Frame& result, std::string& why);
