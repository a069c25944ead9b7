// The lab's one window, divided into panes: the scene (the viewer's picture)
// and the page of matrices beside it (below it in a window taller than
// wide), and the outside view under the scene. The page and the outside view
// can be hidden; the scene then takes their room.
#pragma once

struct PaneRect {
    int x, y, width, height;  // pixels, from the window's top left
};

struct PaneLayout {
    PaneRect scene;
    PaneRect page;     // empty when the page is hidden or the window too small for it
    PaneRect outside;  // empty when the outside view is hidden or the window too small for it
};

constexpr int defaultSceneSize = 300;  // the viewer's window: its pictures, frame for frame
constexpr int defaultPageWidth = 500;  // pixels beside the scene
// The outside view comes of itself in a window at least this large.
constexpr int outsideWidth = 900;
constexpr int outsideHeight = 2 * defaultSceneSize;

// square (full screen): the scene pane square, in the middle of its room,
// as the lesson's 1:1 picture; else it takes all of its room.
void layoutPanes(int width, int height, bool pageShown, bool outsideShown, bool square,
                 PaneLayout& result);
inline void layoutPanes(int width, int height, bool pageShown, bool outsideShown,
                        PaneLayout& result) {
    layoutPanes(width, height, pageShown, outsideShown, false, result);
}

// The window and its panes as the toolkit has them.
struct LabPanes {
    int window = 0, scene = 0, page = 0, outside = 0, help = 0;  // the toolkit's window numbers
    bool pageShown = false;
    bool outsideShown = false;
    bool helpShown = false;  // over the whole window, the others waiting under it
    bool fullScreen = false;
    PaneLayout layout = {};  // for the window's last size
};

// The window's size at start: the scene at the viewer's size, the page beside
// it, the outside view under the scene.
void defaultWindowSize(bool pageShown, bool outsideShown, int& width, int& height);
