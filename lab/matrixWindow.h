// The matrix window: the page of the last frame's matrices, drawn as text in
// two columns, with every matrix in rows and columns.
#pragma once

#include "lab/matrixPage.h"

constexpr int matrixWindowWidth = 700;   // pixels
constexpr int matrixWindowHeight = 600;  // pixels

// Draws the page into the current window, which is width x height pixels,
// and swaps its buffers.
void drawPage(const Page& page, int width, int height);
