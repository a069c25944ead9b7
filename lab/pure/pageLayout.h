// Where each piece of the page goes in its pane. The layout is computed from
// the page and the pane alone, so that it can be checked without drawing:
// the pane draws exactly these boxes.
//
// The text size follows the pane's height (a projector's pane gets large
// digits), is made smaller where a matrix row would not fit the pane's width,
// and is scaled by the zoom steps of + and -. The blocks of the page flow in
// as many columns as the width holds, each block kept in one column; long
// lines wrap. What does not fit scrolls, and a mark at the edge says that
// more follows: nothing is cut off unseen.
#pragma once

#include <vector>

#include "lab/pure/page.h"
#include "platform/pageFont.h"

// How many lines of text a pane's height holds at its natural size: a
// window's pane, a projector's full screen (cap height 28 pixels at 1080),
// or the presenter's few blocks.
constexpr int windowLines = 38, fullScreenLines = 27, presenterLines = 16;

struct PageView {
    int width, height;  // the pane, pixels
    int zoom;           // steps of + (positive) and - (negative)
    int scrollX, scrollY;  // pixels of the content scrolled past; clamped by the layout
    int lines = windowLines;  // the pane's height in lines at the natural size
    double ratio = 1.0;       // the pane's pixels to a screen unit: the least sizes scale by it
};

struct PageBox {
    int line;           // the page line it shows
    int cell;           // 0 to 3 for a matrix element, -1 for text
    int start, length;  // the bytes of the line's text it shows
    int x, y, width, height;  // pixels from the top left: of the content, or of the pane if fixed
    bool fixed;  // the title and the scroll marks, which stay in place
    bool shown;  // inside the pane as scrolled: drawn
};

struct PageLayout {
    int pixelSize;
    PageFontMetrics metrics;
    int viewX, viewY, viewWidth, viewHeight;  // the scrolling part of the pane, from its top left
    int contentWidth, contentHeight;
    int scrollX, scrollY, maxScrollX, maxScrollY;
    std::vector<PageBox> boxes;
};

void layoutPage(const Page& page, const PageView& view, PageLayout& result);

// How many bytes of text, from start up to end, fit in width at a pixel size:
// up to a space where one allows it, else as many whole characters as fit
// (at least one).
int fittingLength(const char* text, int start, int end, int width, int size);

// The pixel size the text would take in a pane of that height with no zoom,
// before it is fitted to the width; on a dense screen (ratio pixels to a
// screen unit) at least as large to the eye as on any other.
int naturalPixelSize(int paneHeight, int lines = windowLines, double ratio = 1.0);

// The pane position of a box: its top left.
void boxInPane(const PageLayout& layout, const PageBox& box, int& x, int& y);

// The line under a point of the pane (from its top left), or -1.
int lineAt(const PageLayout& layout, int x, int y);
// The same, and the byte of the line's text under the point (-1 for a matrix cell).
int lineAt(const PageLayout& layout, const Page& page, int x, int y, int& byte);
