// The page pane: the page of matrices drawn as its layout places it, in
// colours that tell headings, calls, matrices and changed elements apart.
#pragma once

#include "lab/pure/pageLayout.h"

// A pane of text: drawn in pixels from its bottom left, width x height,
// cleared to the colour (0 to 255 each).
void beginTextPane(int width, int height, unsigned char red, unsigned char green,
                   unsigned char blue);

// Draws the laid-out page into the current window's back buffer, which is
// width x height pixels. The lines of the object whose chain is
// expanded (or -1) are drawn in the selection's colour.
void drawPage(const Page& page, const PageLayout& layout, int width, int height, int selected);
