/*
 * Appends lines to the end of a page and turns numbers into their text. A matrix is split into
 * rows, each row becomes one line through addLine, and each of its cells goes through formatCell.
 * In the compact form the cutoff for residue is relative to the largest magnitude of the whole
 * matrix or point.
 */
#include "lab/pure/pageLines.h"

#include <cmath>
#include <utility>

#include "lab/pure/numberText.h"

// The reference points into page.lines: finish filling the line before adding another.
PageLine& addLine(Page& page, PageLine::Kind kind, bool startsBlock, int object,
                  std::string text) {
    PageLine line{};
    line.kind = kind;
    line.startsBlock = startsBlock;
    line.object = object;
    line.call = -1;
    line.text = std::move(text);
    page.lines.push_back(std::move(line));
    return page.lines.back();
}

std::string formatCell(float value, bool full, double noise) {
    if (full) return formatFull(value);
    return formatCompact(std::fabs(value) < noise ? 0.0 : value);
}

void addRow(Page& page, const float* values, const float* before, int object, bool full,
            double noise) {
    PageLine& line = addLine(page, PageLine::matrixRow, false, object, "");
    for (int c = 0; c < 4; ++c) {
        line.cells[c] = formatCell(values[c], full, noise);
        // Compares the values, not their texts, so a change too small for the compact form still
        // marks the cell.
        line.changed[c] = before != nullptr && before[c] != values[c];
    }
}

void addMatrix(Page& page, const float* m, const float* before, int object, bool full) {
    double largest = 0.0;
    for (int e = 0; e < 16; ++e) largest = std::fmax(largest, std::fabs(double(m[e])));
    for (int r = 0; r < 4; ++r) {
        const float row[4] = {m[r], m[4 + r], m[8 + r], m[12 + r]};
        float rowBefore[4];
        if (before != nullptr)
            for (int c = 0; c < 4; ++c) rowBefore[c] = before[c * 4 + r];
        addRow(page, row, before != nullptr ? rowBefore : nullptr, object, full,
               residueShare * largest);
    }
}

std::string formatPoint(const double* v, int count, bool full) {
    double largest = 0.0;
    for (int k = 0; k < count; ++k) largest = std::fmax(largest, std::fabs(v[k]));
    std::string text = "(";
    for (int k = 0; k < count; ++k) {
        if (k > 0) text += ", ";
        // With (0.0001, 0, -300, 1) the cutoff is 0.0003, so the first coordinate shows as 0.
        text += full ? formatNumber(v[k], true)
                     : formatCompact(std::fabs(v[k]) < residueShare * largest ? 0.0 : v[k]);
    }
    return text + ")";
}
