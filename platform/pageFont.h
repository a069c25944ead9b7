// Text for the lab's panes, at any pixel size: measured for the layout and
// drawn into the current GL context, so that the page can grow with its pane
// on a projector and shrink in a small window.
//
// Three variants, CMake choosing: posix/pageFontFreetype.cpp (FreeType:
// anti-aliased UTF-8 text with Cyrillic, each size's glyphs packed once into
// a texture of the context that draws them), web/pageFontWeb.cpp (the
// browser's own fonts, drawn the same way) and pageFontStroke.cpp (the
// toolkit's stroke font: ASCII, a few other characters replaced by their
// nearest ASCII, where neither is built in). Known limit: no kerning and no glyphs beyond Latin-1, Cyrillic
// and the handful of symbols the lab uses; any other character draws as '?'.
#pragma once

// Whether Russian text can be drawn; where not, the lab writes transliterated.
bool pageFontHasCyrillic();

struct PageFontMetrics {
    int ascent;      // pixels above the baseline
    int descent;     // pixels below it
    int lineHeight;  // baseline to baseline
};
PageFontMetrics pageFontMetrics(int pixelSize);

// The advance width of the first length bytes of a UTF-8 text, in pixels. It
// grows linearly with the pixel size: a layout can scale it to try a size.
float pageTextWidth(const char* utf8, int length, int pixelSize);

// How many pixel rows the digit 0 covers when drawn at pixelSize.
int pageDigitHeight(int pixelSize);

// Drawing, in the current context, under a projection of one unit per pixel
// with y up. Between begin and end only drawPageText and glColor may be
// called; each text takes the current colour.
void beginPageText(int pixelSize);
void drawPageText(float x, float baselineY, const char* utf8, int length);
void endPageText();
