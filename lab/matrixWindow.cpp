/*
 * Draws a page of text lines and matrix rows in two columns of GLUT bitmap characters. drawPage
 * sets one unit per pixel with the origin at the bottom left, so y falls from line to line. It
 * places the page block by block, asking blockEnd where each block stops, and then draws the
 * footers in a pass of their own. It needs a current GLUT window.
 */
#include "lab/matrixWindow.h"

#include "platform/glHeaders.h"

namespace {

void* const font = GLUT_BITMAP_HELVETICA_12;
constexpr int margin = 10;        // pixels around the page and between columns
constexpr int cellWidth = 70;     // pixels for one matrix element, right-aligned
constexpr int matrixIndent = 16;  // pixels before a matrix's first column

// The raster position takes the colour current at that moment, so glColor must come before this
// call.
void drawText(int x, int y, const char* text) {
    glRasterPos2i(x, y);
    glutBitmapString(font, reinterpret_cast<const unsigned char*>(text));
}

void drawRow(int x, int y, const float* values) {
    for (int c = 0; c < 4; ++c) {
        char number[32];
        formatElement(values[c], number, sizeof number);
        const int width = glutBitmapLength(font, reinterpret_cast<const unsigned char*>(number));
        // The measured width is taken off the column's right edge: with x = 10 the first column
        // ends at 10 + 16 + 70 = 96, so a number 30 pixels wide starts at 66.
        drawText(x + matrixIndent + (c + 1) * cellWidth - width, y, number);
    }
}

// The lines from first up to the next block's start.
int blockEnd(const Page& page, int first) {
    // Starting past first gives a block at least one line, so drawPage's loop advances even where
    // first is not marked as a start.
    int k = first + 1;
    while (k < page.count && !page.lines[k].startsBlock &&
           page.lines[k].kind != PageLine::footerLine)
        ++k;
    return k;
}

}  // namespace

void drawPage(const Page& page, int width, int height) {
    const int lineHeight = glutBitmapHeight(font);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.12f, 0.12f, 0.14f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    int footers = 0;
    for (int k = 0; k < page.count; ++k) footers += page.lines[k].kind == PageLine::footerLine;
    const int top = height - margin - lineHeight;
    const int bottom = margin + footers * lineHeight + lineHeight / 2;
    const int columnWidth = (width - 3 * margin) / 2;
    int column = 0, y = top;
    for (int k = 0; k < page.count;) {
        const PageLine& line = page.lines[k];
        if (line.kind == PageLine::titleLine) {
            glColor3ub(255, 255, 255);
            drawText(margin, y, line.text);
            y -= lineHeight * 3 / 2;
            ++k;
            continue;
        }
        if (line.kind == PageLine::footerLine) break;
        // A block stays in one column: move to the next when it does not fit.
        const int end = blockEnd(page, k);
        const int blockHeight = (end - k) * lineHeight;
        // A block already at the very top would gain no room by moving, and after the second
        // column there is no further one.
        if (y - blockHeight < bottom && y != top && column == 0) {
            column = 1;
            y = top - lineHeight * 3 / 2;
        }
        const int x = margin + column * (columnWidth + margin);
        for (; k < end; ++k, y -= lineHeight) {
            const PageLine& l = page.lines[k];
            if (l.kind == PageLine::matrixRow) {
                glColor3ub(255, 255, 255);
                drawRow(x, y, l.values);
            } else {
                if (l.kind == PageLine::headingLine)
                    glColor3ub(255, 220, 120);
                else
                    glColor3ub(190, 200, 210);
                drawText(x, y, l.text);
            }
        }
        y -= lineHeight / 2;
    }
    glColor3ub(160, 170, 180);
    // The first footer goes highest and the last sits on the margin: three footers of 15 pixels
    // land at 40, 25 and 10.
    int footerY = margin + (footers - 1) * lineHeight;
    for (int k = 0; k < page.count; ++k)
        if (page.lines[k].kind == PageLine::footerLine) {
            drawText(margin, footerY, page.lines[k].text);
            footerY -= lineHeight;
        }
    glutSwapBuffers();
}
