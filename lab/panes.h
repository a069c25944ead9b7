// The lab's one window, divided into panes: the scene (the viewer's picture)
// and the page of matrices beside it, or below it in a window taller than
// wide. The page can be hidden; the scene then has the window to itself.
#pragma once

struct PaneRect {
    int x, y, width, height;  // pixels, from the window's top left
};

struct PaneLayout {
    PaneRect scene;
    PaneRect page;  // empty when the page is hidden or the window too small for two panes
};

constexpr int defaultSceneSize = 300;  // the viewer's window: its pictures, frame for frame
constexpr int defaultPageWidth = 500;  // pixels beside the scene

void layoutPanes(int width, int height, bool pageShown, PaneLayout& result);

// The window's size at start: the scene at the viewer's size, the page beside it.
void defaultWindowSize(bool pageShown, int& width, int& height);
