#include "lab/stateful/pagePane.h"

#include "platform/glHeaders.h"

namespace {

struct Colour {
    unsigned char r, g, b;
};

constexpr Colour background = {31, 31, 36};
constexpr Colour titleColour = {255, 255, 255};
constexpr Colour headingColour = {255, 220, 120};
constexpr Colour selectedColour = {130, 210, 255};  // the expanded object's heading
constexpr Colour textColour = {190, 200, 210};
constexpr Colour captionColour = {150, 160, 170};
constexpr Colour elementColour = {255, 255, 255};
constexpr Colour changedColour = {255, 130, 80};  // an element that changed since the frame before
constexpr Colour footerColour = {160, 170, 180};
constexpr Colour editedColour = {120, 235, 150};    // a call the student changed
constexpr Colour chosenColour = {130, 210, 255};    // the call whose argument is selected
constexpr Colour markColour = {255, 255, 255};
constexpr Colour refusalColour = {255, 110, 110};  // why an edit was refused

Colour colourOf(const PageLine& line, int cell, int selected) {
    switch (line.kind) {
        case PageLine::titleLine: return titleColour;
        case PageLine::headingLine:
            if (line.selected) return chosenColour;
            if (line.edited) return editedColour;
            return line.object >= 0 && line.object == selected ? selectedColour : headingColour;
        case PageLine::textLine:
            if (line.refusal) return refusalColour;
            if (line.selected) return chosenColour;
            return line.edited ? editedColour : textColour;
        case PageLine::captionLine: return line.selected ? chosenColour : captionColour;
        case PageLine::matrixRow:
            if (line.selected) return chosenColour;  // the product of a chain played so far
            // An element an exercise found wrong, or one that changed since the frame before.
            if (cell >= 0 && line.changed[cell]) return line.refusal ? refusalColour : changedColour;
            return elementColour;
        case PageLine::footerLine: return footerColour;
        case PageLine::markLine: break;
    }
    return markColour;
}

}  // namespace

void beginTextPane(int width, int height, unsigned char red, unsigned char green,
                   unsigned char blue) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void drawPage(const Page& page, const PageLayout& layout, int width, int height, int selected) {
    beginTextPane(width, height, background.r, background.g, background.b);

    beginPageText(layout.pixelSize);
    for (const PageBox& box : layout.boxes) {
        if (!box.shown) continue;
        const PageLine& line = page.lines[box.line];
        const Colour colour = colourOf(line, box.cell, selected);
        glColor3ub(colour.r, colour.g, colour.b);
        int x, y;
        boxInPane(layout, box, x, y);
        const char* text = (box.cell >= 0 ? line.cells[box.cell] : line.text).c_str();
        // GL counts from the bottom; a box's baseline lies its ascent below its top.
        drawPageText(float(x), float(height - y - layout.metrics.ascent), text + box.start,
                     box.length);
    }
    endPageText();

    // A call switched off is struck through, box by box.
    glBegin(GL_LINES);
        glColor3ub(editedColour.r, editedColour.g, editedColour.b);
        for (const PageBox& box : layout.boxes) {
            if (!box.shown || !page.lines[box.line].struck) continue;
            int x, y;
            boxInPane(layout, box, x, y);
            const float middle = float(height - y) - 0.55f * float(layout.metrics.ascent);
            glVertex2f(float(x), middle);
            glVertex2f(float(x + box.width), middle);
        }
    glEnd();
}
