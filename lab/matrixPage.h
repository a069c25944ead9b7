// The matrix window's contents as lines of text, composed from the notes of
// a frame: the same page is drawn in the window and printed on request.
// Every matrix is laid out in rows and columns, as in a textbook.
#pragma once

#include <cstdio>

#include "lab/labText.h"
#include "lab/matrixNotes.h"

struct PageLine {
    enum Kind { titleLine, headingLine, textLine, matrixRow, footerLine } kind;
    bool startsBlock;  // a heading that begins a block kept together in one column
    char text[192];
    float values[4];  // for matrixRow: one row of a matrix
};

constexpr int maxPageLines = 220;

struct Page {
    int count;
    PageLine lines[maxPageLines];
};

void composePage(const FrameNotes& notes, Script script, Page& result);

// The page as plain text, a matrix row as four fixed-width columns.
void printPage(const Page& page, std::FILE* out);

// A number as the page shows it in a call's argument list: at most three
// decimals, no trailing zeros, and -0 as 0 ("45", "-2.5", "1.047").
void formatArgument(double value, char* result, int size);
// A matrix element: three decimals, -0 as 0 ("-0.707", "0.000").
void formatElement(double value, char* result, int size);
