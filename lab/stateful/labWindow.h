// The window and its panes: where each pane lies for the window's size and
// what is shown, full screen (f), the page (m) and the outside view (o).
#pragma once

#include "lab/pure/panes.h"

// Whether the outside view is shown: as o or an option chose, else where
// the window is large enough.
bool outsideWanted();
// Every pane where the layout puts it; a pane hidden where it has no room.
void placePanes();
// f: the window fills the screen, and f again puts it back. Where a window
// manager does it, it is asked (and the window left current, since the
// toolkit carries out the request on whichever window is current when it
// gets to it); where none does, the window is placed and sized here, as the
// toolkit alone would size its current window, a pane perhaps, and not put
// the window back in its place.
void toggleFullScreen();
void togglePage();
// h, ? and F1: the help over the whole window, and away again.
void toggleHelp();
bool helpShown();
void toggleOutside();
// The outside view shown (wanted 1) or hidden (-1) where it is not so; 0 leaves it.
void showOutsideAsWanted(int wanted);
// The handlers of the window and of the scene pane's size.
void onSceneReshape(int width, int height);
void onLabWindowDisplay();
// Closing the window ends the lab; its panes go with it.
void onLabWindowClosed();
void onLabWindowReshape(int width, int height);
// The panes' sizes outside full screen, as a layout gives them.
void rememberPaneSizes(const PaneLayout& layout);
// The window's size outside full screen for the panes shown: the scene pane
// as remembered, the page beside it, the outside view under it.
void windowSizeFor(bool pageShown, bool outsideShown, int& width, int& height);
