// Text for the lab's panes, stroke-font variant, for builds without
// FreeType: the toolkit's stroke font, ASCII only, so the lab writes its
// pages transliterated.

#include "platform/pageFont.h"
#include "platform/strokeText.h"

bool pageFontHasCyrillic() {
    return false;
}

PageFontMetrics pageFontMetrics(int pixelSize) {
    return strokeMetrics(pixelSize);
}

float pageTextWidth(const char* utf8, int length, int pixelSize) {
    return strokeTextWidth(utf8, length, pixelSize);
}

int pageDigitHeight(int pixelSize) {
    return strokeDigitHeight(pixelSize);
}

void beginPageText(int pixelSize) {
    beginStrokeText(pixelSize);
}

void drawPageText(float x, float baselineY, const char* utf8, int length) {
    drawStrokeText(x, baselineY, utf8, length);
}

void endPageText() {
    endStrokeText();
}
