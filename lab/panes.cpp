#include "lab/panes.h"

void layoutPanes(int width, int height, bool pageShown, PaneLayout& result) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    result.page = {0, 0, 0, 0};
    // Each pane is at least a pixel: a window too small for two has the scene alone.
    if (!pageShown || (width < 2 && height < 2)) {
        result.scene = {0, 0, width, height};
        return;
    }
    if (width >= height ? width >= 2 : height < 2) {
        // Side by side: the scene square where it can be, the page no narrower than it.
        int side = width / 2 < height ? width / 2 : height;
        if (side < 1) side = 1;
        result.scene = {0, 0, side, height};
        result.page = {side, 0, width - side, height};
    } else {
        int side = height / 2 < width ? height / 2 : width;
        if (side < 1) side = 1;
        result.scene = {0, 0, width, side};
        result.page = {0, side, width, height - side};
    }
}

void defaultWindowSize(bool pageShown, int& width, int& height) {
    width = defaultSceneSize + (pageShown ? defaultPageWidth : 0);
    height = defaultSceneSize;
}
