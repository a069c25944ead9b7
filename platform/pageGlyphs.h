// The characters the lab's pages use, for the page fonts that draw them from
// a table of glyphs (posix/pageFontFreetype.cpp, web/pageFontWeb.cpp): ASCII, Latin-1
// (°, ·, ×), Cyrillic, dashes and quotes, superscripts, arrows, the minus
// sign and the scroll marks, numbered one after another; and how both
// variants draw them, from one alpha texture of one size's glyphs
// (pageGlyphs.cpp).
#pragma once

#include "platform/glHeaders.h"

struct GlyphRange {
    char32_t first, last;
};

constexpr GlyphRange pageGlyphRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x400, 0x45F},   {0x2010, 0x2027},
    {0x2070, 0x209F}, {0x2190, 0x2193}, {0x2212, 0x2212}, {0x25B2, 0x25B2},
    {0x25B6, 0x25B6}, {0x25BC, 0x25BC}, {0x25C0, 0x25C0}};
constexpr char32_t pageGlyphReplacement = '?';  // drawn for a character not covered

inline int pageGlyphCount() {
    int count = 0;
    for (const GlyphRange& range : pageGlyphRanges) count += int(range.last - range.first) + 1;
    return count;
}

// The glyph's place in the table, or that of '?' for a character not covered.
inline int pageGlyphIndex(char32_t code) {
    int base = 0;
    for (const GlyphRange& range : pageGlyphRanges) {
        if (code >= range.first && code <= range.last) return base + int(code - range.first);
        base += int(range.last - range.first) + 1;
    }
    return int(pageGlyphReplacement - pageGlyphRanges[0].first);
}

// The character of the glyph at index.
inline char32_t pageGlyphCode(int index) {
    for (const GlyphRange& range : pageGlyphRanges) {
        const int size = int(range.last - range.first) + 1;
        if (index < size) return range.first + char32_t(index);
        index -= size;
    }
    return pageGlyphReplacement;
}

// A glyph's place in its size's texture and beside the pen.
struct PageGlyph {
    float s0, t0, s1, t1;   // texture coordinates
    int left, top;          // bitmap offset from the pen, pixels (top above the baseline)
    int width, height;      // bitmap size, pixels
};

// width x height alpha values, rows top down, into texture (made where 0).
void loadGlyphTexture(GLuint& texture, int width, int height, const unsigned char* alpha);

// Textured quads blended over the pane, between begin and end: each glyph of
// a text at the pen, which each glyph's advance (in units) times scale moves on.
void beginGlyphQuads(GLuint texture);
void drawGlyphQuads(const PageGlyph* glyphs, const float* advances, float scale, float x,
                    float baselineY, const char* utf8, int length);
void endGlyphQuads();
