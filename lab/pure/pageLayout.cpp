#include "lab/pure/pageLayout.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int smallestNaturalSize = 11;  // pixels: the least a pane's own size gives
constexpr int largestNaturalSize = 96;
constexpr int smallestFittedSize = 9;    // pixels: narrower panes scroll sideways instead
constexpr int smallestSize = 6;          // the bounds of zooming
constexpr int largestSize = 128;
constexpr double zoomStep = 1.15;        // each + or - scales the text by this

// A least size in the pane's pixels, as large to the eye on a dense screen
// (ratio of the pane's pixels to a screen unit) as on any other.
int atDensity(int size, double ratio) {
    return int(std::lround(size * (ratio > 1.0 ? ratio : 1.0)));
}

struct Geometry {
    int size;
    PageFontMetrics metrics;
    int margin, columnGap, blockGap, indent, cellGap, continuation;
    int cellWidth;    // one matrix element, right-aligned in it
    int rowWidth;     // a whole matrix row
    int columnWidth;  // the width of a column of blocks
    int wrapWidth;    // the width text wraps to: the column's, or the view's where that is less
};

float widthOf(const char* text, int length, int size) {
    return pageTextWidth(text, length, size);
}

int textWidth(const char* text, int size) {
    return int(std::ceil(widthOf(text, int(std::strlen(text)), size)));
}

bool isContent(const PageLine& line) {
    return line.kind != PageLine::titleLine && line.kind != PageLine::markLine;
}

// The widest matrix element of the page at a pixel size.
int widestCell(const Page& page, int size) {
    int widest = 0;
    for (int k = 0; k < int(page.lines.size()); ++k) {
        if (page.lines[k].kind != PageLine::matrixRow) continue;
        for (const std::string& cell : page.lines[k].cells) {
            const int w = textWidth(cell.c_str(), size);
            if (w > widest) widest = w;
        }
    }
    return widest;
}

void setGeometry(const Page& page, int size, Geometry& g) {
    g.size = size;
    g.metrics = pageFontMetrics(size);
    g.margin = size / 2 > 3 ? size / 2 : 3;
    g.columnGap = size * 3 / 2;
    g.blockGap = g.metrics.lineHeight / 2;
    g.indent = size / 2;
    g.cellGap = size * 2 / 3;
    g.continuation = size * 2;
    g.cellWidth = widestCell(page, size) + g.cellGap;
    g.rowWidth = g.indent + 4 * g.cellWidth;
}

// The pixel size: the pane's height gives it, a matrix row must fit the
// width (down to a least size), then the zoom scales it.
int chooseSize(const Page& page, const PageView& view) {
    const int natural = naturalPixelSize(view.height, view.lines, view.ratio);
    // A row's width grows with the size: measure it at one size and scale.
    Geometry probe;
    setGeometry(page, 100, probe);
    const double rowPerPixel = probe.rowWidth / 100.0 + 1.0;  // the margins' share too
    int fitted = int(std::floor(view.width / rowPerPixel));
    if (fitted > natural) fitted = natural;
    const int leastFitted = atDensity(smallestFittedSize, view.ratio);
    if (fitted < leastFitted) fitted = leastFitted;
    int size = int(std::lround(fitted * std::pow(zoomStep, view.zoom)));
    if (size < smallestSize) size = smallestSize;
    if (size > largestSize) size = largestSize;
    return size;
}

// Lays out one line at (x, y) in a column of the geometry's width, adding its
// boxes when emit is set; returns the height it takes.
int layoutLine(const Page& page, int index, const Geometry& g, int x, int y, int width,
               bool emit, PageLayout& result) {
    const PageLine& line = page.lines[index];
    const int lineHeight = g.metrics.lineHeight;
    if (line.kind == PageLine::matrixRow) {
        if (emit) {
            for (int c = 0; c < 4; ++c) {
                const int w = textWidth(line.cells[c].c_str(), g.size);
                const int right = x + g.indent + (c + 1) * g.cellWidth;
                result.boxes.push_back({index, c, 0, int(line.cells[c].size()), right - w, y, w,
                                        lineHeight, false, false});
            }
        }
        return lineHeight;
    }
    const char* text = line.text.c_str();
    const int end = int(line.text.size());
    int start = 0, height = 0;
    bool first = true;
    while (start < end || first) {
        const int indent = first ? 0 : g.continuation;
        const int length = start < end ? fittingLength(text, start, end, width - indent, g.size) : 0;
        if (emit) {
            const int w = int(std::ceil(widthOf(text + start, length, g.size)));
            result.boxes.push_back(
                {index, -1, start, length, x + indent, y + height, w, lineHeight, false, false});
        }
        height += lineHeight;
        start += length;
        while (start < end && text[start] == ' ') ++start;
        first = false;
    }
    return height;
}

// The lines of the block that starts at first: up to the next block's start.
int blockEnd(const Page& page, int first) {
    int k = first + 1;
    while (k < int(page.lines.size()) && isContent(page.lines[k]) && !page.lines[k].startsBlock) ++k;
    return k;
}

int layoutBlock(const Page& page, int first, int end, const Geometry& g, int x, int y, bool emit,
                PageLayout& result) {
    int height = 0;
    for (int k = first; k < end; ++k)
        height += layoutLine(page, k, g, x, y + height, g.wrapWidth, emit, result);
    return height;
}

// The nth scroll mark of the page: above, below, left, right.
int markLine(const Page& page, int nth) {
    for (int k = 0; k < int(page.lines.size()); ++k)
        if (page.lines[k].kind == PageLine::markLine && nth-- == 0) return k;
    return -1;
}

// A fixed box for a scroll mark at (x, y), cut to its first character where
// the whole text would not fit the pane.
void addMark(const Page& page, int nth, int x, int y, int room, const Geometry& g,
             PageLayout& result) {
    const int line = markLine(page, nth);
    if (line < 0) return;
    const char* text = page.lines[line].text.c_str();
    int length = int(page.lines[line].text.size());
    int w = textWidth(text, g.size);
    if (w > room) {
        length = fittingLength(text, 0, length, 0, g.size);
        w = int(std::ceil(widthOf(text, length, g.size)));
    }
    result.boxes.push_back({line, -1, 0, length, x, y, w, g.metrics.lineHeight, true, true});
}

}  // namespace

namespace {

// The end of the character that begins at k.
int characterEnd(const char* text, int k, int end) {
    ++k;
    while (k < end && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) ++k;
    return k;
}

}  // namespace

int fittingLength(const char* text, int start, int end, int width, int size) {
    // In time linear in what fits: the width of each prefix as the sum of its
    // characters' widths, as the text's width is their sum; the last prefix
    // that fits by that measure is then measured whole, which decides, and
    // a character more or less where rounding put the two apart.
    const auto fits = [&](int k) { return pageTextWidth(text + start, k - start, size) <= width; };
    double sum = 0.0;
    int fit = start;
    for (int k = start; k < end;) {
        const int next = characterEnd(text, k, end);
        sum += pageTextWidth(text + k, next - k, size);
        if (sum > width + 0.01) break;
        fit = next;
        k = next;
    }
    while (fit > start && !fits(fit)) {
        int before = fit - 1;
        while (before > start && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
        fit = before;
    }
    while (fit < end && fits(characterEnd(text, fit, end))) fit = characterEnd(text, fit, end);
    if (fit == end) return end - start;
    for (int k = fit; k > start; --k)
        if (text[k] == ' ') return k - start;  // the last space within what fits
    if (fit > start) return fit - start;
    return characterEnd(text, start, end) - start;
}

int naturalPixelSize(int paneHeight, int lines, double ratio) {
    int size = int(std::lround(double(paneHeight) / (lines > 0 ? lines : windowLines)));
    const int smallest = atDensity(smallestNaturalSize, ratio);
    if (size < smallest) size = smallest;
    if (size > largestNaturalSize) size = largestNaturalSize;
    return size;
}

void layoutPage(const Page& page, const PageView& view, PageLayout& result) {
    result.boxes.clear();
    Geometry g;
    setGeometry(page, chooseSize(page, view), g);
    result.pixelSize = g.size;
    result.metrics = g.metrics;
    const int lineHeight = g.metrics.lineHeight;
    const int available = view.width - 2 * g.margin > 1 ? view.width - 2 * g.margin : 1;

    // As many columns as matrix rows fit side by side, sharing the width;
    // longer text lines wrap.
    int widest = g.rowWidth;
    for (int k = 0; k < int(page.lines.size()); ++k)
        if (isContent(page.lines[k]) && page.lines[k].kind != PageLine::matrixRow &&
            page.lines[k].kind != PageLine::footerLine) {
            const int w = textWidth(page.lines[k].text.c_str(), g.size);
            if (w > widest) widest = w;
        }
    int columns = (available + g.columnGap) / (g.rowWidth + g.columnGap);
    if (columns < 1) columns = 1;
    g.columnWidth = (available - (columns - 1) * g.columnGap) / columns;
    if (columns == 1 && g.columnWidth > widest) g.columnWidth = widest;
    if (g.columnWidth < g.rowWidth) g.columnWidth = g.rowWidth;
    // A matrix row wider than the pane scrolls sideways, a cell at a time;
    // text wraps to what is seen at once.
    const bool scrollsAcross = g.rowWidth > available;
    const int seenAcross = scrollsAcross ? available - 2 * g.size : available;
    g.wrapWidth = g.columnWidth < seenAcross ? g.columnWidth : seenAcross;
    if (g.wrapWidth < 1) g.wrapWidth = 1;

    // The title, fixed at the top, wrapped to the pane.
    int titleHeight = 0;
    for (int k = 0; k < int(page.lines.size()); ++k)
        if (page.lines[k].kind == PageLine::titleLine) {
            const size_t first = result.boxes.size();
            titleHeight +=
                layoutLine(page, k, g, g.margin, g.margin + titleHeight, available, true, result);
            for (size_t b = first; b < result.boxes.size(); ++b) result.boxes[b].fixed = true;
        }

    // The blocks, in reading order, filling each column to about an even share.
    struct Block {
        int first, end, height;
    };
    std::vector<Block> blocks;
    int total = 0, tallest = 0;
    for (int k = 0; k < int(page.lines.size());) {
        if (!isContent(page.lines[k])) {
            ++k;
            continue;
        }
        blocks.push_back({k, blockEnd(page, k), 0});
        Block& block = blocks.back();
        block.height = layoutBlock(page, block.first, block.end, g, 0, 0, false, result);
        total += block.height + g.blockGap;
        if (block.height > tallest) tallest = block.height;
        k = block.end;
    }
    int share = (total + columns - 1) / columns;
    if (share < tallest) share = tallest;
    int column = 0, y = 0, contentHeight = 0, usedColumns = 1;
    for (const Block& block : blocks) {
        if (y > 0 && y + block.height > share && column + 1 < columns) {
            ++column;
            y = 0;
        }
        const int x = column * (g.columnWidth + g.columnGap);
        layoutBlock(page, block.first, block.end, g, x, y, true, result);
        y += block.height;
        if (y > contentHeight) contentHeight = y;
        y += g.blockGap;
        if (column + 1 > usedColumns) usedColumns = column + 1;
    }
    result.contentWidth = usedColumns * g.columnWidth + (usedColumns - 1) * g.columnGap;
    result.contentHeight = contentHeight;

    // The scrolling part of the pane, with room for the marks where it scrolls.
    result.viewX = g.margin;
    result.viewY = g.margin + titleHeight + g.blockGap;
    result.viewWidth = available;
    result.viewHeight = view.height - result.viewY - g.margin;
    const bool scrollsDown = result.contentHeight > result.viewHeight;
    if (scrollsDown) {
        result.viewY += lineHeight;
        result.viewHeight -= 2 * lineHeight;
    }
    if (scrollsAcross) {
        result.viewX += g.size;
        result.viewWidth -= 2 * g.size;
    }
    if (result.viewWidth < 0) result.viewWidth = 0;
    if (result.viewHeight < 0) result.viewHeight = 0;
    result.maxScrollX = result.contentWidth > result.viewWidth ? result.contentWidth - result.viewWidth : 0;
    result.maxScrollY =
        result.contentHeight > result.viewHeight ? result.contentHeight - result.viewHeight : 0;
    result.scrollX = view.scrollX < 0 ? 0 : view.scrollX > result.maxScrollX ? result.maxScrollX : view.scrollX;
    result.scrollY = view.scrollY < 0 ? 0 : view.scrollY > result.maxScrollY ? result.maxScrollY : view.scrollY;

    for (PageBox& box : result.boxes) {
        if (box.fixed) {
            box.shown = box.x + box.width <= view.width && box.y + box.height <= view.height;
            continue;
        }
        box.shown = box.x >= result.scrollX && box.x + box.width <= result.scrollX + result.viewWidth &&
                    box.y >= result.scrollY && box.y + box.height <= result.scrollY + result.viewHeight;
    }

    // The marks: more above, below, to the left, to the right.
    if (result.scrollY > 0)
        addMark(page, 0, result.viewX, result.viewY - lineHeight, view.width - result.viewX, g, result);
    if (result.scrollY < result.maxScrollY)
        addMark(page, 1, result.viewX, result.viewY + result.viewHeight, view.width - result.viewX, g,
                result);
    const int middle = result.viewY + (result.viewHeight - lineHeight) / 2;
    if (result.scrollX > 0) addMark(page, 2, g.margin, middle, g.size, g, result);
    if (result.scrollX < result.maxScrollX)
        addMark(page, 3, view.width - g.margin - g.size, middle, g.size, g, result);
}

void boxInPane(const PageLayout& layout, const PageBox& box, int& x, int& y) {
    if (box.fixed) {
        x = box.x;
        y = box.y;
        return;
    }
    x = layout.viewX + box.x - layout.scrollX;
    y = layout.viewY + box.y - layout.scrollY;
}

int lineAt(const PageLayout& layout, int x, int y) {
    for (const PageBox& box : layout.boxes) {
        if (!box.shown) continue;
        int left, top;
        boxInPane(layout, box, left, top);
        if (x >= left && x < left + box.width && y >= top && y < top + box.height) return box.line;
    }
    return -1;
}

int lineAt(const PageLayout& layout, const Page& page, int x, int y, int& byte) {
    byte = -1;
    for (const PageBox& box : layout.boxes) {
        if (!box.shown) continue;
        int left, top;
        boxInPane(layout, box, left, top);
        if (x < left || x >= left + box.width || y < top || y >= top + box.height) continue;
        if (box.cell < 0) {
            // The first byte whose text up to its end reaches past the point.
            const char* text = page.lines[box.line].text.c_str() + box.start;
            byte = box.start + box.length - 1;
            for (int k = 1; k <= box.length; ++k)
                if (left + pageTextWidth(text, k, layout.pixelSize) > float(x)) {
                    byte = box.start + k - 1;
                    break;
                }
        }
        return box.line;
    }
    return -1;
}
