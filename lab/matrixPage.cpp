/*
 * Turns the notes of a frame into a fixed array of text lines and matrix cells, and that array
 * into plain text. composePage works from top to bottom (title, projection, lights, objects,
 * footer), and its helpers append through addLine, which yields null once the page is full, so a
 * long page loses its end instead of overflowing. Notes of the previous frame travel down as
 * before pointers, null where there is no counterpart, and decide which cells count as changed.
 * printedPage reads nothing but the finished page.
 */
#include "lab/matrixPage.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "app/sceneTable.h"
#include "lab/chainEdits.h"
#include "lab/chainMatrices.h"

namespace {

// Text cut at the end of a buffer is cut back to its last whole UTF-8
// character, so that no half of one is drawn or printed.
void cutAtWholeCharacter(char* text, int written, int size) {
    // vsnprintf returns the length the whole text needed, so a result below size means nothing was
    // cut.
    if (written < size) return;
    const int length = size - 1;  // what the buffer kept
    int start = length - 1;       // the last character's first byte
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    const int bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // A buffer of 8 keeps 7 bytes. If the last of them is the lead byte of a three-byte character,
    // start is 6 and 6 + 3 exceeds 7, so the text ends at 6. A character that just fits stays.
    if (start + bytes > length) text[start] = '\0';
}

PageLine* addLine(Page& page, PageLine::Kind kind, bool startsBlock, int object,
                  const char* format, ...) {
    // A caller that goes on to set fields of the line has to check for null first.
    if (page.count == maxPageLines) return nullptr;
    PageLine& line = page.lines[page.count++];
    line.kind = kind;
    line.startsBlock = startsBlock;
    line.object = object;
    // composePage resets only the line count, so the flags of a reused line must be set here, or
    // those of an earlier page would show through.
    line.edited = false;
    line.struck = false;
    line.selected = false;
    // -1 stands for no call; addChainStep puts the step's index here.
    line.call = -1;
    line.projection = false;
    std::va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(line.text, sizeof line.text, format, arguments);
    va_end(arguments);
    cutAtWholeCharacter(line.text, written, int(sizeof line.text));
    for (int c = 0; c < 4; ++c) {
        line.cells[c][0] = '\0';
        line.changed[c] = false;
    }
    return &line;
}

// Below this share of a matrix's largest element, the compact form shows an
// element as 0: float residue (-4.37e-08 from a cosine of 90 degrees) where
// the lesson's value is 0. The full form shows it as it is.
constexpr double residueShare = 1e-6;

// A cell in the full form, or compact, where a magnitude below noise shows as 0.
void formatCell(float value, bool full, double noise, char* result, int size) {
    if (full) {
        formatFull(value, result, size);
    } else {
        // The comparison is strict, so with noise 0 it never holds and even the smallest value is
        // written out.
        formatCompact(std::fabs(value) < noise ? 0.0 : value, result, size);
    }
}

// One row of four values; before, where given, is the same row of the frame before.
void addRow(Page& page, const float* values, const float* before, int object, bool full,
            double noise = 0.0) {
    // The text of a matrix row stays empty; its numbers go into the cells.
    PageLine* line = addLine(page, PageLine::matrixRow, false, object, "%s", "");
    if (line == nullptr) return;
    for (int c = 0; c < 4; ++c) {
        formatCell(values[c], full, noise, line->cells[c], sizeof line->cells[c]);
        // The floats themselves are compared, not their printed forms: 0.5001 after 0.5002 counts
        // as changed though both show as 0.5 in the compact form.
        line->changed[c] = before != nullptr && before[c] != values[c];
    }
}

// The four rows of a column-major matrix: row r holds elements r, 4 + r, 8 + r, 12 + r.
void addMatrix(Page& page, const float* m, const float* before, int object, bool full) {
    // The threshold scales with the matrix: with a largest element of 1, -4.37e-08 lies below 1e-6
    // and shows as 0. A matrix of zeros gives a threshold of 0, which hides nothing.
    double largest = 0.0;
    for (int e = 0; e < 16; ++e) largest = std::fmax(largest, std::fabs(double(m[e])));
    for (int r = 0; r < 4; ++r) {
        // For a translation, elements 12, 13 and 14 thus end the first three rows, as in a
        // textbook.
        const float row[4] = {m[r], m[4 + r], m[8 + r], m[12 + r]};
        float rowBefore[4];
        if (before != nullptr)
            for (int c = 0; c < 4; ++c) rowBefore[c] = before[c * 4 + r];
        // rowBefore is filled only when before is given, so null is passed on in the other case
        // and no cell is marked.
        addRow(page, row, before != nullptr ? rowBefore : nullptr, object, full,
               residueShare * largest);
    }
}

// "1, 0, 0" of up to six arguments, compact or with every digit.
void formatArguments(const float* values, int count, char* result, int size, bool full = false) {
    result[0] = '\0';
    int used = 0;
    // snprintf returns the length it wanted, not what it wrote, so used can pass size after a cut.
    // The test stops the loop before size - used turns negative and becomes a huge size_t.
    for (int k = 0; k < count && used < size; ++k) {
        char number[32];
        formatCell(values[k], full, 0.0, number, sizeof number);
        used +=
            std::snprintf(result + used, size_t(size - used), "%s%s", k == 0 ? "" : ", ", number);
    }
}

// The fewest digits that read back as the same float: what the student set
// loads back exactly from what p prints.
void formatExact(float value, char* result, int size) {
    const float magnitude = std::fabs(value);
    // These are the bounds formatCompact uses for scientific notation; the two must stay in step
    // for both to write a number in the same style.
    const bool scientific = magnitude != 0.0f && (magnitude < 1e-4f || magnitude >= 1e7f);
    // Nine significant digits tell any two floats apart, so the loop ends there. For 30, one digit
    // gives 3e+01, which is passed over, and two give 30, which reads back equal.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(result, size_t(size), "%.*g", digits, double(value));
        // 30, not 3e+01: scientific only where the page writes it so.
        if (!scientific && std::strchr(result, 'e') != nullptr) continue;
        if (std::strtof(result, nullptr) == value) return;
    }
    // Reached by a NaN, which never equals what is read back.
    std::snprintf(result, size_t(size), "%.9g", double(value));
}

// What an argument is made of: "earthAngle + 30", "-2 * worldAngle", "105".
void formatSource(const ChainAmount& amount, char* result, int size) {
    // Without a variable the offset is the whole value, and factor plays no part.
    if (amount.variable == nullptr) {
        formatCompact(amount.offset, result, size);
        return;
    }
    char offset[32];
    // The sign is written apart, as the operator: an offset of -30 gives "earthAngle - 30" and not
    // "earthAngle + -30".
    formatExact(std::fabs(amount.offset), offset, sizeof offset);
    char factor[40] = "";
    if (amount.factor != 1.0) {
        formatCompact(amount.factor, factor, sizeof factor);
        std::strcat(factor, " * ");
    }
    if (amount.offset == 0.0f) {
        std::snprintf(result, size_t(size), "%s%s", factor, variableName(amount.variable));
    } else {
        std::snprintf(result, size_t(size), "%s%s %c %s", factor, variableName(amount.variable),
                      amount.offset < 0 ? '-' : '+', offset);
    }
}

// One argument as the page shows it: its value; where edited (or named),
// what it is made of, followed by aside, or what it was, as a comment the
// compiler passes over; where selected, in brackets, with the value being
// typed in place of it.
void formatArgument(double value, const ChainAmount* amount, const ChainAmount* was, bool edited,
                    bool selected, const char* entry, bool named, const char* aside,
                    const LabText& text, char* result, int size) {
    char number[32];
    // An edited constant is written with enough digits to read back as the same float. Other
    // values, including edited ones that follow a variable, take the compact form, since the
    // comment beside those shows their source.
    if (edited && amount != nullptr && amount->variable == nullptr) {
        formatExact(float(value), number, sizeof number);
    } else {
        formatCompact(value, number, sizeof number);
    }
    char comment[96] = "";
    // The present source goes before the old one: an argument with a variable shows what it is
    // made of now, even when edited. A constant changed from 105 to 90 shows 90, then text.was and
    // 105 in the comment.
    if ((edited || named) && amount != nullptr && amount->variable != nullptr) {
        char source[64];
        formatSource(*amount, source, sizeof source);
        std::snprintf(comment, sizeof comment, " /* %s%s */", source, aside);
    } else if (edited && was != nullptr) {
        char source[64];
        formatSource(*was, source, sizeof source);
        std::snprintf(comment, sizeof comment, " /* %s %s */", text.was, source);
    }
    // The typed text replaces both number and comment, with an underscore as the cursor: typing 4
    // shows [4_].
    if (selected && entry != nullptr) {
        std::snprintf(result, size_t(size), "[%s_]", entry);
    } else if (selected) {
        std::snprintf(result, size_t(size), "[%s%s]", number, comment);
    } else {
        std::snprintf(result, size_t(size), "%s%s", number, comment);
    }
}

// A call of a chain as applied, with its arguments at the mark: edited ones
// marked, the selected one in brackets, a call switched off commented out.
void addChainStep(Page& page, const ObjectNote& note, int s, int object, int selectedArgument,
                  const char* entry, bool named, const LabText& text) {
    const ChainStep& step = note.steps[s];
    const float* arguments = note.arguments[s];
    // Edits are looked up by the chain's own part and slot, while step is the copy with the edits
    // already applied.
    const ChainPart& part = *note.parts[s];
    const int slot = note.slots[s];
    // A selectedArgument of -1 means this call is not the selected one, and then no argument index
    // can match it either.
    const bool selected = selectedArgument >= 0;
    const int count = argumentCount(step.call);
    const char* name = "";
    switch (step.call) {
        case ChainCall::translate: name = "glTranslatef"; break;
        case ChainCall::rotate: name = "glRotatef"; break;
        // The view call needs no name here, since its line is written in a form of its own below.
        case ChainCall::view: break;
        case ChainCall::ownRotation: name = "makeRotation"; break;
        case ChainCall::ownTranslate: name = "m[12], m[13], m[14] ="; break;
    }
    // A step that was moved counts as edited even if its arguments are the lesson's.
    bool edited = stepMoved(part, slot);
    char list[400] = "";
    int used = 0;
    for (int a = 0; a < count && used < int(sizeof list); ++a) {
        const bool argumentChanged = argumentEdited(part, slot, a);
        edited = edited || argumentChanged;
        // The program works in radians: the degrees say what the angle is, in
        // print within the comment, where a compiler and the lab pass over them.
        const bool radians = a == 0 && step.call == ChainCall::ownRotation;
        char degrees[48] = "";
        if (radians) {
            char number[32];
            formatCompact(arguments[0] * degreesPerRadian, number, sizeof number);
            std::snprintf(degrees, sizeof degrees, " = %s%s", number, text.degree);
        }
        char shown[160];
        formatArgument(arguments[a], &step.amounts[a], &lessonAmount(part, slot, a),
                       argumentChanged, a == selectedArgument, entry, named,
                       radians && named ? degrees : "", text, shown, sizeof shown);
        // On screen an unedited, unselected angle is rewritten with four fixed decimals and its
        // degrees: 1.0472 is followed by = 60 and the degree sign text. The fixed width keeps the
        // line from jumping as the angle runs.
        if (radians && !named && !argumentChanged && a != selectedArgument) {
            char value[32];
            std::snprintf(value, sizeof value, "%.4f", double(arguments[0]));
            // A tiny negative angle such as -0.00003 rounds to -0.0000, whose sign would flicker
            // around zero.
            std::snprintf(shown, sizeof shown, "%s%s",
                          std::strcmp(value, "-0.0000") == 0 ? "0.0000" : value, degrees);
        }
        // As in formatArguments, used may pass the end of list after a cut, and the loop condition
        // then stops.
        used += std::snprintf(list + used, sizeof list - size_t(used), "%s%s", a == 0 ? "" : ", ",
                              shown);
    }
    const char* off = step.off ? "// " : "";
    PageLine* line;
    if (step.call == ChainCall::view) {
        // The argument is the word camera, not a number, so list goes unused and the brackets are
        // put on here.
        line = addLine(page, PageLine::textLine, false, object, "  %sapplyViewTransform(%s)", off,
                       selected ? "[camera]" : "camera");
    } else if (step.call == ChainCall::ownTranslate) {
        // This one is an assignment, not a call: the name already ends in =, and the list follows
        // without parentheses.
        line = addLine(page, PageLine::textLine, false, object, "  %s%s %s", off, name, list);
    } else if (step.call == ChainCall::ownRotation) {
        line = addLine(page, PageLine::textLine, false, object, "  %s%s(%s, m)", off, name, list);
    } else {
        line = addLine(page, PageLine::textLine, false, object, "  %s%s(%s)", off, name, list);
    }
    if (line == nullptr) return;
    // Switching a call off is itself an edit, so such a line is both edited and struck.
    line->edited = edited || step.off;
    line->struck = step.off;
    line->selected = selected;
    line->call = s;
}

void addVector(Page& page, const char* name, const float* v, int object, bool full) {
    char list[128];
    formatArguments(v, 3, list, sizeof list, full);
    // Names are padded to eight columns, so that the lists of origin, up and forward start below
    // one another.
    addLine(page, PageLine::textLine, false, object, "  %-8s (%s)", name, list);
}

// A value read back from float matrix elements, rounded to the digits it is
// good for: a far plane comes back as 499.995 for 500.
float roundedTo(float value, int digits) {
    char text[32];
    // Going through text rounds in decimal digits: 499.995 to four digits gives 500, but to six it
    // stays 499.995.
    std::snprintf(text, sizeof text, "%.*g", digits, double(value));
    return float(std::atof(text));
}

// The call that made the projection matrix: as the scene issued it, where
// the lab saw it issued, else read back from the matrix itself.
void addProjection(Page& page, const FrameNotes& notes, const FrameNotes* before,
                   const PageOptions& options, const LabText& text) {
    const float* p = notes.projection;
    double arguments[6];
    bool edited[6] = {};
    double was[6] = {};
    bool ortho;
    ProjectionCall applied, lesson;
    if (projectionApplied(notes.scene, applied, lesson)) {
        ortho = applied.kind == ProjectionCall::ortho;
        // All six entries are copied whichever the kind; count below decides how many are shown.
        for (int k = 0; k < 6; ++k) {
            arguments[k] = applied.arguments[k];
            // An argument is marked only while projectionFallback reports no refusal for the
            // scene, even if an edit of it is on record.
            edited[k] = projectionArgumentEdited(notes.scene, k) &&
                        projectionFallback(notes.scene) == EditRefusal::none;
            was[k] = lesson.arguments[k];
        }
    } else if (p[11] == 0.0f && p[15] == 1.0f) {  // glOrtho: no division by depth
        ortho = true;
        // For left -2 and right 6, p[0] is 2 / 8 = 0.25 and p[12] is -4 / 8 = -0.5. This gives (-1
        // + 0.5) / 0.25 = -2, and the next line (1 + 0.5) / 0.25 = 6. Bottom and top follow the
        // same way.
        arguments[0] = roundedTo((-1 - p[12]) / p[0], 6);
        arguments[1] = roundedTo((1 - p[12]) / p[0], 6);
        arguments[2] = roundedTo((-1 - p[13]) / p[5], 6);
        arguments[3] = roundedTo((1 - p[13]) / p[5], 6);
        // The depth row has the opposite sign. For near 1 and far 5, p[10] is -0.5 and p[14] is
        // -1.5, so near is -0.5 / -0.5 = 1 and far -2.5 / -0.5 = 5.
        arguments[4] = roundedTo((1 + p[14]) / p[10], 6);
        arguments[5] = roundedTo((p[14] - 1) / p[10], 6);
    } else {  // gluPerspective
        ortho = false;
        // p[5] is the cotangent of half the field of view: 1 gives 2 * 45 = 90 degrees. p[0] is
        // the same divided by the aspect ratio, hence the quotient in the next line.
        arguments[0] = roundedTo(float(2 * std::atan(1.0 / p[5]) * degreesPerRadian), 6);
        arguments[1] = roundedTo(p[5] / p[0], 6);
        // For near 1 and far 3, p[10] is -2 and p[14] is -3: near is -3 / -3 = 1, and far below is
        // -3 / -1 = 3.
        arguments[2] = roundedTo(p[14] / (p[10] - 1), 6);
        // The far plane divides by a small difference of two elements.
        arguments[3] = roundedTo(p[14] / (p[10] + 1), 4);
    }
    const int count = argumentCount(ortho ? ProjectionCall::ortho : ProjectionCall::perspective);
    char list[600] = "";
    int used = 0;
    bool anyEdited = false;
    for (int k = 0; k < count && used < int(sizeof list); ++k) {
        const bool selected = options.projectionSelected && options.selectedArgument == k;
        // The lesson's number is wrapped as an amount without a variable, so that formatArgument
        // can print it as the old value. The null amount passed with it keeps even an edited value
        // in the compact form.
        const ChainAmount lessonValue = {nullptr, 0.0, float(was[k])};
        char shown[160];
        formatArgument(arguments[k], nullptr, &lessonValue, edited[k], selected, options.entry,
                       false, "", text, shown, sizeof shown);
        anyEdited = anyEdited || edited[k];
        used += std::snprintf(list + used, sizeof list - size_t(used), "%s%s", k == 0 ? "" : ", ",
                              shown);
    }
    // Object -1 marks a line that belongs to no object.
    PageLine* line = addLine(page, PageLine::headingLine, true, -1, "%s %s %s(%s)",
                             text.projection, text.dash, ortho ? "glOrtho" : "gluPerspective",
                             list);
    if (line != nullptr) {
        line->edited = anyEdited;
        line->selected = options.projectionSelected;
        line->projection = true;
    }
    addMatrix(page, p, before != nullptr ? before->projection : nullptr, -1, options.fullPrecision);
}

void addLight(Page& page, const LightNote& light, const LightNote* before, bool full,
              const LabText& text) {
    char list[128];
    formatArguments(light.given, 4, list, sizeof list, full);
    addLine(page, PageLine::headingLine, true, -1, "%s %s %s", text.light, text.dash, light.setBy);
    // In OpenGL a position whose fourth component is 0 is a direction, so it decides the wording.
    addLine(page, PageLine::textLine, false, -1, "  glLightfv(GL_LIGHT0, GL_POSITION, {%s}): %s",
            list, light.given[3] == 0.0f ? text.directional : text.pointLight);
    addLine(page, PageLine::captionLine, false, -1, "  %s", text.lightModelview);
    addMatrix(page, light.modelview, before != nullptr ? before->modelview : nullptr, -1, full);
    addLine(page, PageLine::captionLine, false, -1, "  %s", text.lightEye);
    // No noise threshold is given for this single row, so a residue such as -4.37e-08 is shown and
    // not hidden as 0.
    addRow(page, light.eye, before != nullptr ? before->eye : nullptr, -1, full);
}

void addObject(Page& page, const ObjectNote& note, const ObjectNote* before, int index,
               const PageOptions& options) {
    const Script script = options.script;
    const bool full = options.fullPrecision;
    // Selecting the projection folds the expanded object, so just one of them can carry the
    // selection.
    const bool expanded = index == options.expanded && !options.projectionSelected;
    const LabText& text = labText(script);
    const NamedObject& object = *note.object;
    const char* label = labelOf(object, script);
    const bool isView = object.kind == ObjectKind::camera;
    // The own matrix takes precedence over the view kind. Its heading leaves out the stack depth,
    // which follows with OpenGL's matrix below.
    if (note.hasOwnMatrix) {
        addLine(page, PageLine::headingLine, true, index, "%s %s %s", label, text.dash,
                text.ownMatrix);
    } else if (isView) {
        addLine(page, PageLine::headingLine, true, index, "%s %s %s, %s %d", label, text.dash,
                text.viewMatrix, text.stackDepth, note.stackDepth);
        addVector(page, "origin", note.frame.origin, index, full);
        addVector(page, "up", note.frame.up, index, full);
        addVector(page, "forward", note.frame.forward, index, full);
    } else {
        addLine(page, PageLine::headingLine, true, index, "%s %s %s %d", label, text.dash,
                text.stackDepth, note.stackDepth);
    }
    const int steps = note.stepCount;
    // Filled only for an expanded object, and productsBefore only where a note of the frame before
    // exists; the loop reads them under the same conditions.
    Mat44 products[maxChainLength], productsBefore[maxChainLength];
    if (expanded) {
        chainProducts(note, products);
        if (before != nullptr) chainProducts(*before, productsBefore);
    }
    for (int s = 0; s < steps; ++s) {
        const bool selected = expanded && s == options.selectedCall;
        // Every other step gets -1 and no entry, so brackets and typed text appear in one call at
        // most.
        addChainStep(page, note, s, index, selected ? options.selectedArgument : -1,
                     selected ? options.entry : nullptr, options.forPrint, text);
        if (!expanded) continue;
        Mat44 mStep, mStepBefore;
        stepMatrix(note, s, mStep);
        if (before != nullptr) stepMatrix(*before, s, mStepBefore);
        addLine(page, PageLine::captionLine, false, index, "    %s", text.callMatrix);
        addMatrix(page, mStep, before != nullptr ? mStepBefore : nullptr, index, full);
        addLine(page, PageLine::captionLine, false, index, "    %s", text.productSoFar);
        addMatrix(page, products[s], before != nullptr ? productsBefore[s] : nullptr, index, full);
    }
    if (note.hasOwnMatrix) {
        // The program's matrix comes first, then the one OpenGL holds at the mark, each under its
        // own heading.
        addMatrix(page, note.ownMatrix, before != nullptr ? before->ownMatrix : nullptr, index,
                  full);
        addLine(page, PageLine::headingLine, false, index, "%s, %s %d", text.openGlModelview,
                text.stackDepth, note.stackDepth);
    }
    addMatrix(page, note.modelview, before != nullptr ? before->modelview : nullptr, index, full);
}

// Zeros dropped from the end of a number with a decimal point, and the point
// if nothing follows it.
void trimZeros(char* number) {
    char* point = std::strchr(number, '.');
    // Zeros at the end of an exponent carry value: trimmed, 1.5e+10 would become 1.5e+1. Without a
    // point, as in 100, the zeros count too.
    if (point == nullptr || std::strchr(number, 'e') != nullptr) return;
    char* end = number + std::strlen(number);
    while (end > point + 1 && end[-1] == '0') *--end = '\0';
    // 45.000 has by now shrunk to "45." and loses its point as well; 2.500 stopped at 2.5.
    if (end == point + 1) *point = '\0';
}

}  // namespace

void formatCompact(double value, char* result, int size) {
    const double magnitude = std::fabs(value);
    // Negative zero lands here too, so its sign is never printed.
    if (magnitude == 0.0) {
        std::snprintf(result, size_t(size), "0");
        return;
    }
    if (magnitude < 1e-4 || magnitude >= 1e7) {
        std::snprintf(result, size_t(size), "%.3g", value);
        return;
    }
    // For 0.00833 the logarithm is about -2.08 and its floor -3, which gives 5 decimals. With
    // magnitude at least 1e-4 here, decimals cannot exceed 6.
    int decimals = 3;
    // Below 0.1, enough decimals for three significant digits: 0.00833, not 0.008.
    if (magnitude < 0.1) decimals = 2 - int(std::floor(std::log10(magnitude)));
    std::snprintf(result, size_t(size), "%.*f", decimals, value);
    trimZeros(result);
}

void formatFull(float value, char* result, int size) {
    // Comparing with zero turns -0 into 0; nine digits identify any other finite float.
    std::snprintf(result, size_t(size), "%.9g", value == 0.0f ? 0.0 : double(value));
}

void composePage(const FrameNotes& notes, const FrameNotes& previous, const PageOptions& options,
                 Page& result) {
    const LabText& text = labText(options.script);
    const bool full = options.fullPrecision;
    result.count = 0;
    // A scene out of range leaves an empty page, before the number is used for any lookup.
    if (notes.scene < 1 || notes.scene > sceneCount) return;
    // Frames are compared only within one scene. Cleared notes hold scene 0, which no valid scene
    // matches, so nothing is marked as changed after a fresh start.
    const FrameNotes* before = previous.scene == notes.scene ? &previous : nullptr;
    addLine(result, PageLine::titleLine, false, -1, "%s %s %s %d%s%s",
            sceneLabel(notes.scene, options.script), text.dash, text.frame, notes.frame,
            options.paused ? ", " : "", options.paused ? text.paused : "");
    if (options.note != nullptr) addLine(result, PageLine::textLine, false, -1, "%s", options.note);
    addProjection(result, notes, before, options, text);

    for (int k = 0; k < notes.lightCount; ++k) {
        const LightNote* lightBefore = nullptr;
        // A light is paired by its place in the list and the text of setBy; if either differs, its
        // cells are shown unmarked.
        if (before != nullptr && k < before->lightCount &&
            std::strcmp(before->lights[k].setBy, notes.lights[k].setBy) == 0)
            lightBefore = &before->lights[k];
        addLight(result, notes.lights[k], lightBefore, full, text);
    }
    for (int k = 0; k < notes.count; ++k) {
        const ObjectNote* objectBefore = nullptr;
        // The same object must stand at the same index. If the scene marks its objects in another
        // order, they count as new.
        if (before != nullptr && k < before->count &&
            before->objects[k].object == notes.objects[k].object)
            objectBefore = &before->objects[k];
        addObject(result, notes.objects[k], objectBefore, k, options);
    }
    // Texts are passed as arguments to "%s", never as the format, so a percent sign in one is
    // printed as it stands.
    addLine(result, PageLine::footerLine, true, -1, "%s", text.storage);
    addLine(result, PageLine::footerLine, false, -1, "%s", text.selecting);
    addLine(result, PageLine::footerLine, false, -1, "%s", text.editing);
    addLine(result, PageLine::footerLine, false, -1, "%s", text.keys);
    // The mark lines travel with the page for drawing, and printedPage leaves them out.
    addLine(result, PageLine::markLine, false, -1, "%s", text.moreAbove);
    addLine(result, PageLine::markLine, false, -1, "%s", text.moreBelow);
    addLine(result, PageLine::markLine, false, -1, "%s", "◀");
    addLine(result, PageLine::markLine, false, -1, "%s", "▶");
}

std::string printedPage(const Page& page) {
    // The widest cell of the whole page sets the width, so that columns line up from one matrix to
    // the next.
    size_t width = 0;
    for (int k = 0; k < page.count; ++k)
        if (page.lines[k].kind == PageLine::matrixRow)
            for (const char* cell : page.lines[k].cells)
                if (std::strlen(cell) > width) width = std::strlen(cell);
    std::string text;
    for (int k = 0; k < page.count; ++k) {
        const PageLine& line = page.lines[k];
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
            // width is the maximum over these same cells, so the unsigned subtraction cannot wrap.
            text.append(width - std::strlen(line.cells[c]), ' ');
            text += line.cells[c];
            // An unchanged cell gets a space in place of the star, which keeps the columns
            // aligned.
            text += line.changed[c] ? '*' : ' ';
        }
        text += '\n';
    }
    return text;
}

void printPage(const Page& page, std::FILE* out) {
    const std::string text = printedPage(page);
    std::fwrite(text.data(), 1, text.size(), out);
    // Flushed so that the page appears at once, even where the stream is buffered.
    std::fflush(out);
}
