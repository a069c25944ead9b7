// Text in the toolkit's scalable Roman stroke font.

#include "platform/strokeText.h"

#include <cmath>

#include "platform/glHeaders.h"
#include "platform/utf8.h"

namespace {

void* const font = GLUT_STROKE_ROMAN;
constexpr float fontAscent = 119.05f;  // font units above the baseline
constexpr float fontDescent = 33.33f;  // font units below it
// Set by beginStrokeText and read by drawStrokeText, which takes no size of its own.
int drawingSize = 0;

// The ASCII character drawn for a code point.
int asciiFor(char32_t code) {
    if (code >= 0x20 && code < 0x7F) return int(code);
    switch (code) {
        case 0xB0: return 'o';                   // degree sign
        case 0xB7: return '.';                   // middle dot
        case 0xD7: return 'x';                   // multiplication sign
        case 0x2012: case 0x2013: case 0x2014:  // dashes
        case 0x2212: return '-';                 // minus sign
        case 0x25B2: return '^';
        case 0x25BC: return 'v';
        case 0x25C0: return '<';
        case 0x25B6: return '>';
        default: return '?';
    }
}

// Ascent and descent together, 152.38 units, fill pixelSize: 20 pixels give a scale of about
// 0.131.
float scaleFor(int pixelSize) {
    return float(pixelSize) / (fontAscent + fontDescent);
}

}  // namespace

// Each part is rounded up by itself: at 20 pixels, 15.6 and 4.4 become 16 and 5, together one more
// than pixelSize.
PageFontMetrics strokeMetrics(int pixelSize) {
    const float scale = scaleFor(pixelSize);
    return {int(std::ceil(fontAscent * scale)), int(std::ceil(fontDescent * scale)),
            int(std::ceil(pixelSize * 1.2f))};
}

// length counts bytes, not characters, and a zero byte ends the text sooner. Characters go through
// asciiFor as in drawStrokeText, so the width is that of what is drawn.
float strokeTextWidth(const char* utf8, int length, int pixelSize) {
    float units = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = s + length;
    while (s < end && *s != 0) units += float(glutStrokeWidth(font, asciiFor(nextCodePoint(s))));
    return units * scaleFor(pixelSize);
}

int strokeDigitHeight(int pixelSize) {
    return int(std::lround(100.0f * scaleFor(pixelSize)));  // the Roman digits' height
}

// endStrokeText must follow, or the entry pushed here stays on the attribute stack and the changes
// below stay in force.
void beginStrokeText(int pixelSize) {
    drawingSize = pixelSize;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(pixelSize >= 24 ? 2.0f : 1.0f);
}

// Each glutStrokeCharacter moves the matrix on by the character's width, which sets the next one
// beside it; the pop undoes that along with the scale.
void drawStrokeText(float x, float baselineY, const char* utf8, int length) {
    const float scale = scaleFor(drawingSize);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, baselineY, 0);
    glScalef(scale, scale, 1);
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = s + length;
    while (s < end && *s != 0) glutStrokeCharacter(font, asciiFor(nextCodePoint(s)));
    glPopMatrix();
}

void endStrokeText() {
    glPopAttrib();
}
