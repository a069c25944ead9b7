#include "lab/matrixPage.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "app/sceneTable.h"

namespace {

constexpr double degreesPerRadian = 57.29577951308232;  // 180 / pi

PageLine* addLine(Page& page, PageLine::Kind kind, bool startsBlock, const char* format, ...) {
    if (page.count == maxPageLines) return nullptr;
    PageLine& line = page.lines[page.count++];
    line.kind = kind;
    line.startsBlock = startsBlock;
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line.text, sizeof line.text, format, arguments);
    va_end(arguments);
    return &line;
}

// The four rows of a column-major matrix: row r holds elements r, 4 + r, 8 + r, 12 + r.
void addMatrix(Page& page, const float* m) {
    for (int r = 0; r < 4; ++r) {
        PageLine* line = addLine(page, PageLine::matrixRow, false, "%s", "");
        if (line == nullptr) return;
        for (int c = 0; c < 4; ++c) line->values[c] = m[c * 4 + r];
    }
}

// "1, 0, 0" of up to four arguments.
void formatArguments(const float* values, int count, char* result, int size) {
    result[0] = '\0';
    int used = 0;
    for (int k = 0; k < count && used < size; ++k) {
        char number[32];
        formatArgument(values[k], number, sizeof number);
        used +=
            std::snprintf(result + used, size_t(size - used), "%s%s", k == 0 ? "" : ", ", number);
    }
}

void addChainStep(Page& page, const ChainStep& step, const float* arguments) {
    struct Shown {
        const char* format;  // the call as the page shows it, %s for its arguments
        int count;           // how many of the step's arguments it takes
    } shown = {"", 0};
    switch (step.call) {
        case ChainCall::translate: shown = {"  glTranslatef(%s)", 3}; break;
        case ChainCall::rotate: shown = {"  glRotatef(%s)", 4}; break;
        case ChainCall::view: shown = {"  applyViewTransform(camera)%s", 0}; break;
        case ChainCall::ownRotation: shown = {"  makeRotation(%s, m)", 4}; break;
        case ChainCall::ownTranslate: shown = {"  m[12], m[13], m[14] = %s", 3}; break;
    }
    char list[128];
    formatArguments(arguments, shown.count, list, sizeof list);
    addLine(page, PageLine::textLine, false, shown.format, list);
}

void addVector(Page& page, const char* name, const float* v) {
    char list[128];
    formatArguments(v, 3, list, sizeof list);
    addLine(page, PageLine::textLine, false, "  %-8s (%s)", name, list);
}

// The call that made the projection matrix, read back from the matrix itself.
void addProjection(Page& page, const float* p, const char* heading, const char* dash) {
    float arguments[6];
    const char* call;
    int count;
    if (p[11] == 0.0f && p[15] == 1.0f) {  // glOrtho: no division by depth
        call = "glOrtho";
        count = 6;
        arguments[0] = (-1 - p[12]) / p[0];
        arguments[1] = (1 - p[12]) / p[0];
        arguments[2] = (-1 - p[13]) / p[5];
        arguments[3] = (1 - p[13]) / p[5];
        arguments[4] = (1 + p[14]) / p[10];
        arguments[5] = (p[14] - 1) / p[10];
    } else {  // gluPerspective
        call = "gluPerspective";
        count = 4;
        arguments[0] = float(2 * std::atan(1.0 / p[5]) * degreesPerRadian);
        arguments[1] = p[5] / p[0];
        arguments[2] = p[14] / (p[10] - 1);
        arguments[3] = p[14] / (p[10] + 1);
    }
    // Read back from float elements, a far plane comes out to about five
    // digits (499.995 for 500): four significant digits give the call's own.
    for (int k = 0; k < count; ++k) {
        char rounded[32];
        std::snprintf(rounded, sizeof rounded, "%.4g", double(arguments[k]));
        arguments[k] = float(std::atof(rounded));
    }
    char list[160];
    formatArguments(arguments, count, list, sizeof list);
    addLine(page, PageLine::headingLine, true, "%s %s %s(%s)", heading, dash, call, list);
    addMatrix(page, p);
}

}  // namespace

void formatArgument(double value, char* result, int size) {
    std::snprintf(result, size_t(size), "%.3f", value);
    char* point = std::strchr(result, '.');
    if (point != nullptr) {
        char* end = result + std::strlen(result);
        while (end > point && (end[-1] == '0' || end[-1] == '.')) {
            const bool wasPoint = end[-1] == '.';
            *--end = '\0';
            if (wasPoint) break;
        }
    }
    if (std::strcmp(result, "-0") == 0) std::snprintf(result, size_t(size), "0");
}

void formatElement(double value, char* result, int size) {
    std::snprintf(result, size_t(size), "%.3f", value);
    if (std::strcmp(result, "-0.000") == 0) std::snprintf(result, size_t(size), "0.000");
}

void composePage(const FrameNotes& notes, Script script, Page& result) {
    const LabText& text = labText(script);
    const char* dash = script == Script::russian ? "—" : "-";
    result.count = 0;
    if (notes.scene < 1 || notes.scene > sceneCount) return;
    addLine(result, PageLine::titleLine, false, "%s %s %s %d%s%s", sceneLabel(notes.scene, script),
            dash, text.frame, notes.frame, notes.paused ? ", " : "",
            notes.paused ? text.paused : "");
    addProjection(result, notes.projection, text.projection, dash);

    for (int k = 0; k < notes.count; ++k) {
        const ObjectNote& note = notes.objects[k];
        const NamedObject& object = *note.object;
        const char* label = labelOf(object, script);
        const bool isView = object.chainLength == 1 && object.chain[0].call == ChainCall::view;
        if (note.hasOwnMatrix) {
            addLine(result, PageLine::headingLine, true, "%s %s %s", label, dash, text.ownMatrix);
        } else if (isView) {
            addLine(result, PageLine::headingLine, true, "%s %s %s, %s %d", label, dash,
                    text.viewMatrix, text.stackDepth, note.stackDepth);
            addVector(result, "origin", note.frame.origin);
            addVector(result, "up", note.frame.up);
            addVector(result, "forward", note.frame.forward);
        } else {
            addLine(result, PageLine::headingLine, true, "%s %s %s %d", label, dash,
                    text.stackDepth, note.stackDepth);
        }
        for (int s = 0; s < object.chainLength && s < maxChainLength; ++s)
            addChainStep(result, object.chain[s], note.arguments[s]);
        if (note.hasOwnMatrix) {
            addMatrix(result, note.ownMatrix);
            addLine(result, PageLine::headingLine, false, "%s, %s %d", text.openGlModelview,
                    text.stackDepth, note.stackDepth);
        }
        addMatrix(result, note.modelview);
    }
    addLine(result, PageLine::footerLine, false, "%s", text.storage);
    addLine(result, PageLine::footerLine, false, "%s", text.keys);
}

void printPage(const Page& page, std::FILE* out) {
    for (int k = 0; k < page.count; ++k) {
        const PageLine& line = page.lines[k];
        if (line.startsBlock) std::fputc('\n', out);
        if (line.kind != PageLine::matrixRow) {
            std::fprintf(out, "%s\n", line.text);
            continue;
        }
        std::fputs("   ", out);
        for (float value : line.values) {
            char number[32];
            formatElement(value, number, sizeof number);
            std::fprintf(out, " %10s", number);
        }
        std::fputc('\n', out);
    }
    std::fflush(out);
}
