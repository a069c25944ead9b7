/*
 * Takes and frees a frame's pixel memory with malloc and free, and copies one frame into another
 * row by row, clipped to the target.
 */
#include "lab/pure/frames.h"

#include <cstdlib>
#include <cstring>


bool allocateFrame(int width, int height, Frame& result, std::string& why) {
    result = {nullptr, width, height};
    const size_t bytes = size_t(width) * size_t(height) * 4;
    // A width or height of zero or less takes no memory and is refused like a failed malloc.
    if (width > 0 && height > 0) result.rgba = static_cast<unsigned char*>(std::malloc(bytes));
    if (result.rgba != nullptr) return true;
    why = "not enough memory for a " + std::to_string(width) + " x " + std::to_string(height) +
          " frame";
    return false;
}

void releaseFrame(Frame& frame) {
    std::free(frame.rgba);
    // With rgba null again, a second release does nothing.
    frame = {nullptr, 0, 0};
}

void placeFrame(const Frame& pane, int x, int y, Frame& window) {
    for (int row = 0; row < pane.height; ++row) {
        // Rows count from the bottom in both frames.
        const int windowRow = window.height - y - pane.height + row;
        if (windowRow < 0 || windowRow >= window.height) continue;
        int first = 0, last = pane.width;
        // At x = -5 the first 5 pane columns are skipped, and column 5 lands in window column 0.
        if (x + first < 0) first = -x;
        if (x + last > window.width) last = window.width - x;
        if (first >= last) continue;
        std::memcpy(window.rgba + (size_t(windowRow) * window.width + size_t(x + first)) * 4,
                    pane.rgba + (size_t(row) * pane.width + size_t(first)) * 4,
                    size_t(last - first) * 4);
    }
}
