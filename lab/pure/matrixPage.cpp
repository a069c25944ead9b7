/*
 * Turns the notes of one frame into the lines of a page, and a finished page into plain text.
 * composePage drives the work: title, projection, lights, objects and footer go onto one list of
 * lines in reading order. The add helpers append at its end, while the hide helpers go back over
 * lines already written, from an index remembered earlier, and put question marks over numbers.
 * What gets hidden therefore depends on where that index was taken and on when the hiding runs.
 * Printing only reads the finished list.
 */
#include "lab/pure/matrixPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/sceneTable.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/chainMatrices.h"
#include "lab/pure/chainText.h"
#include "lab/pure/numberText.h"
#include "lab/pure/pageLines.h"
#include "lab/pure/pageWhy.h"
#include "lab/pure/pointPath.h"

namespace {

// "1, 0, 0" of up to six arguments, compact or with every digit.
std::string formatArguments(const float* values, int count, bool full = false) {
    std::string list;
    for (int k = 0; k < count; ++k) {
        if (k > 0) list += ", ";
        list += formatCell(values[k], full, 0.0);
    }
    return list;
}

// A call of a chain as applied, its line marked edited, switched off, selected.
void addChainStep(Page& page, const ChainEdits& edits, const ObjectNote& note, int s, int object, const CallWriting& how,
                  const LabText& text) {
    bool edited = false;
    const std::string call = chainCallText(edits, note, s, how, text, edited);
    PageLine& line = addLine(page, PageLine::textLine, false, object, call);
    // A call switched off counts as edited even where its arguments are untouched.
    line.edited = edited || note.steps[s].off;
    line.struck = note.steps[s].off;
    // addObject passes -1 here for calls other than the selected one, so 0, the first argument,
    // already means selected.
    line.selected = how.selectedArgument >= 0;
    line.call = s;
}

void addVector(Page& page, const char* name, const float* v, int object, bool full) {
    addLine(page, PageLine::textLine, false, object,
            formatted("  %-8s (", name) + formatArguments(v, 3, full) + ")");
}

// Why an edit was just refused, under the call it was refused for.
void addRefusal(Page& page, const PageOptions& options, int object) {
    if (options.refusal == nullptr) return;
    addLine(page, PageLine::textLine, false, object, std::string("    ") + options.refusal).refusal =
        true;
}

// A value read back from float matrix elements, rounded to the digits it is
// good for: a far plane comes back as 499.995 for 500.
float roundedTo(float value, int digits) {
    // Printing to that many significant digits and parsing the text does the rounding: 499.995
    // becomes 500 at 4 digits and stays 499.995 at 6.
    return float(std::atof(formatted("%.*g", digits, double(value)).c_str()));
}

// The call that made the projection matrix: as the scene issued it, where
// the lab saw it issued, else read back from the matrix itself.
void addProjection(Page& page, const FrameNotes& notes, const FrameNotes* before, const ChainEdits& edits,
                   const PageOptions& options, const LabText& text) {
    const float* p = notes.projection;
    // A perspective read back from the matrix fills only the first four; the rest stay unset, so
    // later loops must go by argumentCount.
    double arguments[6];
    bool edited[6] = {};
    double was[6] = {};
    bool ortho;
    ProjectionCall applied, lesson;
    if (projectionApplied(edits, notes.scene, applied, lesson)) {
        ortho = applied.kind == ProjectionCall::ortho;
        for (int k = 0; k < 6; ++k) {
            arguments[k] = applied.arguments[k];
            // An argument is marked only if projectionFallback reports no refusal as well, so an
            // edit that was turned down leaves the call unmarked.
            edited[k] = projectionArgumentEdited(edits, notes.scene, k) &&
                        projectionFallback(edits, notes.scene) == EditRefusal::none;
            was[k] = lesson.arguments[k];
        }
    } else if (p[11] == 0.0f && p[15] == 1.0f) {  // glOrtho: no division by depth
        ortho = true;
        // glOrtho stores 2 / (right - left) in p[0] and -(right + left) / (right - left) in p[12],
        // so the edges are where p[0] * x + p[12] gives -1 and 1. With p[0] = 0.01 and p[12] = 0
        // they come out as -100 and 100.
        arguments[0] = roundedTo((-1 - p[12]) / p[0], 6);
        arguments[1] = roundedTo((1 - p[12]) / p[0], 6);
        arguments[2] = roundedTo((-1 - p[13]) / p[5], 6);
        arguments[3] = roundedTo((1 - p[13]) / p[5], 6);
        // Depth has its sign reversed, p[10] being -2 / (far - near), hence the other order of
        // signs: p[10] = -0.005 and p[14] = 0 give near -200 and far 200.
        arguments[4] = roundedTo((1 + p[14]) / p[10], 6);
        arguments[5] = roundedTo((p[14] - 1) / p[10], 6);
    } else {  // gluPerspective
        ortho = false;
        // p[5] is the cotangent of half the field of view: 1 gives atan(1) = 45 degrees, doubled
        // to 90.
        arguments[0] = roundedTo(float(2 * std::atan(1.0 / p[5]) * degreesPerRadian), 6);
        arguments[1] = roundedTo(p[5] / p[0], 6);
        // For near 1 and far 500, p[10] is about -1.004008 and p[14] about -2.004008. Dividing by
        // p[10] - 1 gives 1 again; p[10] + 1 is only about -0.004, so the float's rounding error
        // weighs far more there and fewer digits are kept.
        arguments[2] = roundedTo(p[14] / (p[10] - 1), 6);
        // The far plane divides by a small difference of two elements.
        arguments[3] = roundedTo(p[14] / (p[10] + 1), 4);
    }
    bool anyEdited = false;
    for (int k = 0; k < argumentCount(ortho ? ProjectionCall::ortho : ProjectionCall::perspective); ++k)
        anyEdited = anyEdited || edited[k];
    CallWriting how;
    how.selectedArgument = options.projectionSelected ? options.selectedArgument : -1;
    how.entry = options.entry;
    how.full = options.fullPrecision;
    PageLine& line = addLine(page, PageLine::headingLine, true, -1,
                             formatted("%s %s ", text.projection, text.dash) +
                                 projectionCallText(ortho, arguments, edited, was, how, text));
    // The marks are set before addRefusal and addMatrix append more lines, because a growing
    // vector may move its elements and leave this reference dangling.
    line.edited = anyEdited;
    line.selected = options.projectionSelected;
    line.projection = true;
    if (options.projectionSelected) addRefusal(page, options, -1);
    addMatrix(page, p, before != nullptr ? before->projection : nullptr, -1, options.fullPrecision);
}

// Shows the position as given to glLightfv, then the modelview matrix and the eye position noted
// with it. OpenGL transforms a light's position by the modelview matrix current at the call, so
// the same arguments under another matrix place the light elsewhere. Without notes from before,
// null is passed on in place of the earlier values.
void addLight(Page& page, const LightNote& light, const LightNote* before, bool full,
              const LabText& text) {
    addLine(page, PageLine::headingLine, true, -1,
            formatted("%s %s %s", text.light, text.dash, light.setBy));
    // The fourth coordinate decides the kind: {0, 0, 1, 0} is a direction, {0, 0, 1, 1} a point.
    addLine(page, PageLine::textLine, false, -1,
            "  glLightfv(GL_LIGHT0, GL_POSITION, {" + formatArguments(light.given, 4, full) +
                "}): " + (light.given[3] == 0.0f ? text.directional : text.pointLight));
    addLine(page, PageLine::captionLine, false, -1, formatted("  %s", text.lightModelview));
    addMatrix(page, light.modelview, before != nullptr ? before->modelview : nullptr, -1, full);
    addLine(page, PageLine::captionLine, false, -1, formatted("  %s", text.lightEye));
    addRow(page, light.eye, before != nullptr ? before->eye : nullptr, -1, full);
}

// The four rows of a matrix as the compact form shows them.
void compactRows(const float* m, std::string rows[4][4]) {
    // The limit given to formatCell is a share of the largest magnitude in this matrix, so the
    // sixteen elements are scanned before the first is written. Storage is column-major: row 0,
    // column 3 comes from m[12].
    double largest = 0.0;
    for (int e = 0; e < 16; ++e) largest = std::fmax(largest, std::fabs(double(m[e])));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rows[r][c] = formatCell(m[c * 4 + r], false, residueShare * largest);
}

// Whether the numbers shown read as the value: the compact forms alike,
// however many digits d shows.
bool readsAs(const std::string& shown, double value) {
    // Both sides go through formatCompact, so a cell showing 0.707106769 matches 0.70710678: each
    // becomes 0.707. A cell that is already a question mark parses as 0.
    const double read = std::strtod(shown.c_str(), nullptr);
    return formatCompact(read) == formatCompact(value);
}

// Every block of four matrix rows from a line on that shows the answer (the
// whole matrix, or a point as its last column) made question marks, and every
// point of a path that is the answer too.
void hideAnswer(Page& page, size_t from, const HiddenAnswer& answer) {
    // Works on the text of the cells, not on the notes, so it finds the answer whichever helper
    // wrote it. Matrix blocks come first, then points inside lines of text.
    std::string rows[4][4];
    if (answer.hasMatrix) compactRows(answer.matrix, rows);
    // Written as k + 3 < size because the size is unsigned: size - 3 would wrap round on a page of
    // fewer than three lines.
    for (size_t k = from; k + 3 < page.lines.size(); ++k) {
        bool block = true;
        for (size_t r = 0; r < 4; ++r) block = block && page.lines[k + r].kind == PageLine::matrixRow;
        // A run of matrix rows is compared only from its first row, so four rows taken from the
        // middle of one matrix and the start of the next are not mistaken for a block.
        if (!block || (k > 0 && page.lines[k - 1].kind == PageLine::matrixRow)) continue;
        bool matrix = answer.hasMatrix, column = answer.hasPoint;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                const std::string& cell = page.lines[k + size_t(r)].cells[c];
                matrix = matrix && readsAs(cell, std::strtod(rows[r][c].c_str(), nullptr));
                // A point is compared with the top three cells of the last column, where a matrix
                // holds its translation; the fourth row plays no part.
                if (c == 3 && r < 3) column = column && readsAs(cell, answer.point[r]);
            }
        if (!matrix && !column) continue;
        // A match on the last column alone still hides the whole block. The change marks go too,
        // since they would show which elements had moved.
        for (size_t r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                page.lines[k + r].cells[c] = "?";
                page.lines[k + r].changed[c] = false;
            }
    }
    if (!answer.hasPoint) return;
    const double* v = answer.point;
    // The closing parenthesis is left off so that a point written with a fourth coordinate is
    // found as well: for 0, 0, -2.5 the search is for "(0, 0, -2.5", and "(0, 0, -2.5, 1)" becomes
    // "(?)".
    const std::string point = "(" + formatCompact(v[0]) + ", " + formatCompact(v[1]) + ", " +
                              formatCompact(v[2]);
    for (size_t k = from; k < page.lines.size(); ++k) {
        std::string& text = page.lines[k].text;
        const size_t at = text.find(point);
        // Lines that show a call of a chain are passed over: their arguments stay readable even
        // where they equal the answer.
        if (at == std::string::npos || page.lines[k].kind != PageLine::textLine || page.lines[k].call >= 0)
            continue;
        // Where no parenthesis closes the point, the rest of the line goes with it.
        const size_t end = text.find(')', at);
        text.replace(at, end == std::string::npos ? std::string::npos : end + 1 - at, "(?)");
    }
}

const char* hiddenTextOf(const PageOptions& options) {
    return options.hiddenText != nullptr ? options.hiddenText : "?";
}

// The matrix rows from a line on, hidden by an exercise: each element a ?,
// and, where said is false, a line before the first says why.
void hideMatrixRows(Page& page, size_t from, const PageOptions& options, bool said = false) {
    // Only matrix rows are touched; captions, calls and headings from this index on stay as they
    // are. The size is read anew on each pass because a line may be inserted on the way.
    for (size_t k = from; k < page.lines.size(); ++k) {
        PageLine& line = page.lines[k];
        if (line.kind != PageLine::matrixRow) continue;
        for (int c = 0; c < 4; ++c) {
            line.cells[c] = "?";
            line.changed[c] = false;
        }
        if (!said && line.kind == PageLine::matrixRow) {
            said = true;
            // The explanation starts as a copy of the row, which gives it the same object and
            // flags, and is then turned into text. The insertion shifts the row to k + 1 and
            // invalidates line, so the new line is fetched again by index and k steps over the
            // shifted row.
            page.lines.insert(page.lines.begin() + long(k), page.lines[k]);
            PageLine& note = page.lines[k];
            note.kind = PageLine::textLine;
            note.text = std::string("    ") + hiddenTextOf(options);
            ++k;
        }
    }
}

// Writes one object's block: heading, calls, matrices and, for the expanded object, its point's
// path and coverage. Three indices into the page (firstLine, productAt, matricesAt) remember where
// parts begin, so that later steps can hide or mark just those parts. before is null when the
// object has no counterpart in the previous frame, and then no earlier values are passed on.
void addObject(Page& page, const ChainEdits& edits, const ObjectNote& note, const ObjectNote* before, int index,
               const FrameNotes& notes, const PageOptions& options) {
    const Script script = options.script;
    const bool full = options.fullPrecision;
    // Selecting the projection closes the expanded chain, so a selected argument belongs to one or
    // the other.
    const bool expanded = index == options.expanded && !options.projectionSelected;
    const bool withProducts = expanded && !options.presenter;  // the presenter's page: the calls alone
    const LabText& text = labText(script);
    const NamedObject& object = *note.object;
    const bool isView = object.kind == ObjectKind::camera;
    const size_t firstLine = page.lines.size();
    // index is never negative, so a hiddenObject of -1 matches no object.
    const bool hidden = index == options.hiddenObject;
    addLine(page, PageLine::headingLine, true, index, objectHeadingText(note, script, text));
    if (isView) {
        addVector(page, "origin", note.frame.origin, index, full);
        addVector(page, "up", note.frame.up, index, full);
        addVector(page, "forward", note.frame.forward, index, full);
    }
    if (!expanded && !options.presenter && !isView) addNotAllShown(page, notes, index, options, text);
    if (expanded && options.playedCalls > 0 && !options.forPrint)
        addLine(page, PageLine::textLine, false, index,
                "  " + formatted(text.played, options.playedCalls, note.stepCount));
    const int steps = note.stepCount;
    // productsBefore stays unset without an earlier note, so its reads below are guarded by the
    // same test of before.
    Mat44 products[maxChainLength], productsBefore[maxChainLength];
    if (withProducts) {
        chainProducts(note, products);
        if (before != nullptr) chainProducts(*before, productsBefore);
    }
    for (int s = 0; s < steps; ++s) {
        const bool selected = expanded && s == options.selectedCall;
        CallWriting how;
        how.selectedArgument = selected ? options.selectedArgument : -1;
        // The half-typed value goes to the selected call alone; the others are written with their
        // own arguments.
        how.entry = selected ? options.entry : nullptr;
        how.named = options.forPrint;
        how.full = full;
        addChainStep(page, edits, note, s, index, how, text);
        // Comes right after the call's line and ahead of its matrices, so the reason stands
        // directly under what was refused.
        if (selected) addRefusal(page, options, index);
        if (!withProducts) continue;
        Mat44 mStep, mStepBefore;
        stepMatrix(note, s, mStep);
        if (before != nullptr) stepMatrix(*before, s, mStepBefore);
        addLine(page, PageLine::captionLine, false, index, formatted("    %s", text.callMatrix));
        addMatrix(page, mStep, before != nullptr ? mStepBefore : nullptr, index, full);
        // Taken after the call's own matrix and before the caption, so hiding and selecting from
        // here cover the product with its caption but not the matrix above it.
        const size_t productAt = page.lines.size();
        addLine(page, PageLine::captionLine, false, index, formatted("    %s", text.productSoFar));
        addMatrix(page, products[s], before != nullptr ? productsBefore[s] : nullptr, index, full);
        // An exercise that asks for the matrix hides the products, not each call's own matrix.
        if (hidden && options.matricesHidden) hideMatrixRows(page, productAt, options, s > 0);
        // Played call by call: the product so far is where the object is drawn.
        if (selected && options.playedCalls > 0)
            for (size_t k = productAt; k < page.lines.size(); ++k) page.lines[k].selected = true;
    }
    // Hiding the object's matrices starts here when products were shown: those are hidden already,
    // and starting at firstLine would also wipe out the calls' own matrices. The reason is
    // repeated only if no call has given it, as with an empty chain.
    const size_t matricesAt = page.lines.size();
    if (note.hasOwnMatrix) {
        addMatrix(page, note.ownMatrix, before != nullptr ? before->ownMatrix : nullptr, index,
                  full);
        // This heading parts the object's own matrix from the modelview rows that follow; without
        // an own matrix it is left out.
        addLine(page, PageLine::headingLine, false, index, formatted("%s, %s %d", text.openGlModelview,
                text.stackDepth, note.stackDepth));
    }
    addMatrix(page, note.modelview, before != nullptr ? before->modelview : nullptr, index, full);
    // The path of its point and what the scene pane shows of it, on the page
    // and in print (the presenter's page keeps to the object's own block).
    if (hidden && options.matricesHidden)
        hideMatrixRows(page, withProducts ? matricesAt : firstLine, options, withProducts && steps > 0);
    if (expanded && !options.presenter && !isView) {
        // Marks where the path begins, so that only its lines are flagged as picked.
        const size_t pathStart = page.lines.size();
        if (hidden && options.pathHidden) {
            addLine(page, PageLine::textLine, false, index,
                    std::string("  ") + text.pointPath + ": " + hiddenTextOf(options));
        } else {
            addPointPath(page, note, notes, index, options.followedPoint, full, text);
        }
        // A point just picked is what the student looks for: the page scrolls to its path.
        for (size_t k = pathStart; options.followedPoint != nullptr && k < page.lines.size(); ++k)
            page.lines[k].picked = true;
        // Added after the marking, so coverage lines are not flagged as part of the picked path.
        addCoverage(page, notes, index, options, text);
    }
}

// Zeros dropped from the end of a number with a decimal point, and the point
// if nothing follows it.

}  // namespace

// Clears the result and builds it anew, so one Page can be reused from frame to frame. The order
// of steps matters: projection, its hiding, lights, objects, hiding of the answer, cutting of long
// lines, footer and marks.
void composePage(const FrameNotes& notes, const FrameNotes& previous, const ChainEdits& edits,
                 const PageOptions& options,
                 Page& result) {
    const LabText& text = labText(options.script);
    const bool full = options.fullPrecision;
    result.lines.clear();
    // A scene number outside 1 to sceneCount leaves the page empty, without title or footer.
    if (notes.scene < 1 || notes.scene > sceneCount) return;
    // Notes from another scene are dropped altogether, so switching scenes marks no change.
    const FrameNotes* before = previous.scene == notes.scene ? &previous : nullptr;
    addLine(result, PageLine::titleLine, false, -1, formatted("%s %s %s %d%s%s",
            sceneLabel(notes.scene, options.script), text.dash, text.frame, notes.frame,
            options.paused ? ", " : "", options.paused ? text.paused : "") +
            (options.frameEntry != nullptr
                 ? std::string(options.script == Script::transliterated ? " -> " : " → ") +
                       text.frame + " [" + options.frameEntry + "_]"
                 : "") +
            (options.refusal != nullptr ? std::string(" ") + text.dash + " " + options.refusal
                                        : ""));
    if (options.note != nullptr) addLine(result, PageLine::textLine, false, -1, options.note);
    if (options.exercise != nullptr)
        result.lines.insert(result.lines.end(), options.exercise->begin(), options.exercise->end());
    // Taken after the note and the exercise, so neither hiding pass reaches the question itself.
    const size_t projectionAt = result.lines.size();
    addProjection(result, notes, before, edits, options, text);
    // Runs before lights and objects are appended; later it would cover their matrices as well.
    if (options.hiddenObject < 0 && options.matricesHidden)
        hideMatrixRows(result, projectionAt, options);

    // The presenter's page: the projection and the object selected, nothing else.
    for (int k = 0; k < notes.lightCount && !options.presenter; ++k) {
        const LightNote* lightBefore = nullptr;
        // Lights are paired by position and by the text of setBy, so a light set from another
        // place is not compared with the one that had its index.
        if (before != nullptr && k < before->lightCount &&
            std::strcmp(before->lights[k].setBy, notes.lights[k].setBy) == 0)
            lightBefore = &before->lights[k];
        addLight(result, notes.lights[k], lightBefore, full, text);
    }
    for (int k = 0; k < notes.count; ++k) {
        if (options.presenter && k != options.expanded) continue;
        const ObjectNote* objectBefore = nullptr;
        // Objects are paired by index and by identity, the pointer to the same named object; a
        // different one in that slot counts as new.
        if (before != nullptr && k < before->count &&
            before->objects[k].object == notes.objects[k].object)
            objectBefore = &before->objects[k];
        addObject(result, edits, notes.objects[k], objectBefore, k, notes, options);
    }
    // Comes before the cutting below, while the lines are whole and a point's coordinates can
    // still be found in full.
    if (options.hiddenAnswer != nullptr) hideAnswer(result, projectionAt, *options.hiddenAnswer);
    for (PageLine& line : result.lines) {
        if (line.text.size() <= longestPageLine) continue;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the
        // character's first byte. If a two-byte letter fills bytes 4095 and 4096, the cut falls at
        // 4095 and the letter is dropped whole. The ellipsis is added on top of the limit.
        size_t cut = longestPageLine;
        while (cut > 0 && (static_cast<unsigned char>(line.text[cut]) & 0xC0) == 0x80) --cut;
        line.text.resize(cut);
        line.text += "…";
    }
    if (options.presenter) {
        addLine(result, PageLine::footerLine, true, -1, text.wholePage);
    } else {
        addLine(result, PageLine::footerLine, true, -1, text.storage);
        addLine(result, PageLine::footerLine, false, -1, text.selecting);
        addLine(result, PageLine::footerLine, false, -1, text.help);
    }
    // Marks are appended last and unconditionally; printedPage skips them by their kind.
    addLine(result, PageLine::markLine, false, -1, text.moreAbove);
    addLine(result, PageLine::markLine, false, -1, text.moreBelow);
    addLine(result, PageLine::markLine, false, -1, "◀");
    addLine(result, PageLine::markLine, false, -1, "▶");
}

// Goes over the lines twice: first for the widest matrix cell on the page, then to write. One
// width for the whole page keeps columns aligned from block to block.
std::string printedPage(const Page& page) {
    size_t width = 0;
    for (const PageLine& line : page.lines)
        if (line.kind == PageLine::matrixRow)
            for (const std::string& cell : line.cells) width = std::max(width, cell.size());
    std::string text;
    for (const PageLine& line : page.lines) {
        if (line.kind == PageLine::markLine) continue;
        if (line.startsBlock) text += '\n';
        if (line.kind != PageLine::matrixRow) {
            text += line.text;
            text += '\n';
            continue;
        }
        text += "  ";
        for (int c = 0; c < 4; ++c) {
            text += "  ";
            // Cannot wrap below zero, since width is the maximum over these same cells. With a
            // width of 6, "0.707" gets one space before it.
            text.append(width - line.cells[c].size(), ' ');
            text += line.cells[c];
            // An unchanged element gets a space in place of the star, which keeps the next column
            // in line.
            text += line.changed[c] ? '*' : ' ';
        }
        text += '\n';
    }
    return text;
}

// Writes the text by its length, not as a format, so a percent sign in it is printed as it stands;
// the flush brings it out at once.
void printPage(const Page& page, std::FILE* out) {
    const std::string text = printedPage(page);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}
