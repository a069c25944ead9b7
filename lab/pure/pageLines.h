// The lines a page is built of: a line added to it, a row and a matrix of
// numbers, a point's coordinates, each in the compact form or with every
// digit a float holds (d).
#pragma once

#include <string>

#include "lab/pure/page.h"

// Below this share of a matrix's largest element, the compact form shows an
// element as 0: float residue (-4.37e-08 from a cosine of 90 degrees) where
// the lesson's value is 0. The full form shows it as it is.
constexpr double residueShare = 1e-6;

// A line of the kind, at the page's end.
PageLine& addLine(Page& page, PageLine::Kind kind, bool startsBlock, int object, std::string text);

// A cell in the full form, or compact, where a magnitude below noise shows as 0.
std::string formatCell(float value, bool full, double noise);

// One row of four values; before, where given, is the same row of the frame before.
void addRow(Page& page, const float* values, const float* before, int object, bool full,
            double noise = 0.0);

// The four rows of a column-major matrix: row r holds elements r, 4 + r, 8 + r, 12 + r.
void addMatrix(Page& page, const float* m, const float* before, int object, bool full);

// "(1, 0, -300, 1)": a point's coordinates, its float residue shown as 0
// as in a matrix, or with d every digit.
std::string formatPoint(const double* v, int count, bool full);
