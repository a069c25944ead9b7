#include "lab/pure/panes.h"

void layoutPanes(int width, int height, bool pageShown, bool outsideShown, bool square,
                 PaneLayout& result) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    result.page = {0, 0, 0, 0};
    result.outside = {0, 0, 0, 0};
    // Each pane is at least a pixel: a window too small for more has fewer.
    if (outsideShown && height < 2) outsideShown = false;
    if (pageShown && width < 2 && height < 2) pageShown = false;
    // The scene's column: the whole window, or the left part beside the page.
    PaneRect column = {0, 0, width, height};
    if (pageShown) {
        const int rows = outsideShown ? 2 : 1;
        if (width >= height / rows ? width >= 2 : height < 2) {
            // Side by side: the scene square where it can be, the page no narrower than the column.
            int side = width / 2 < height / rows ? width / 2 : height / rows;
            if (side < 1) side = 1;
            column = {0, 0, side, height};
            result.page = {side, 0, width - side, height};
        } else {
            int side = height / 2 < width ? height / 2 : width;
            if (side < 1) side = 1;
            column = {0, 0, width, side};
            result.page = {0, side, width, height - side};
        }
    }
    result.scene = column;
    if (outsideShown && column.height >= 2) {
        const int top = column.height / 2;
        result.scene = {column.x, column.y, column.width, top};
        result.outside = {column.x, column.y + top, column.width, column.height - top};
    }
    if (square) {
        PaneRect& scene = result.scene;
        const int side = scene.width < scene.height ? scene.width : scene.height;
        scene = {scene.x + (scene.width - side) / 2, scene.y + (scene.height - side) / 2, side,
                 side};
    }
}

void defaultWindowSize(bool pageShown, bool outsideShown, int& width, int& height) {
    width = defaultSceneSize + (pageShown ? defaultPageWidth : 0);
    height = defaultSceneSize * (outsideShown ? 2 : 1);
}
