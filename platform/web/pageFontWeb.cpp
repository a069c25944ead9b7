// Text for the lab's panes, web variant: the browser's own fonts. Each
// glyph's advance is measured once at a large size, so that a text's width at
// any size is a sum and a product; for drawing, the glyphs of one pixel size
// are drawn by a 2D canvas into one alpha texture (the page's windows share
// one WebGL context, so one texture serves them all) and drawn as textured
// quads, blended over the pane.

#include "platform/pageFont.h"

#include <cmath>
#include <vector>

#include <emscripten.h>

#include "platform/glHeaders.h"
#include "platform/pageGlyphs.h"
#include "platform/utf8.h"

namespace {

constexpr int measuredSize = 1000;  // pixels: the size advances are measured at
constexpr int atlasWidth = 2048;    // pixels; rows of glyphs are packed to it

std::vector<int> codes() {
    std::vector<int> result;
    for (int k = 0; k < pageGlyphCount(); ++k) result.push_back(int(pageGlyphCode(k)));
    return result;
}

EM_JS(void, setUpPageFont, (), {
    if (Module.pageFont) return;
    var canvas = document.createElement("canvas");
    Module.pageFont = {canvas: canvas, context: canvas.getContext("2d", {willReadFrequently: true}),
                       family: '"DejaVu Sans", "Noto Sans", "Liberation Sans", Arial, sans-serif'};
});

EM_JS(double, measureText, (int code, int pixelSize, int what), {
    var font = Module.pageFont;
    font.context.font = pixelSize + "px " + font.family;
    var metrics = font.context.measureText(String.fromCodePoint(code));
    switch (what) {
        case 0: return metrics.width;
        case 1: return metrics.fontBoundingBoxAscent;
        case 2: return metrics.fontBoundingBoxDescent;
        default: return metrics.actualBoundingBoxAscent;
    }
});

// Lays the glyphs out shelf by shelf, drawn white on clear; six numbers a
// glyph into info (x, y, left, top, width, height); returns the height.
EM_JS(int, drawAtlas, (int pixelSize, const int* codes, int count, int width, int* info), {
    var font = Module.pageFont;
    var context = font.context;
    var placed = [];
    var x = 1, y = 1, shelf = 0;
    context.font = pixelSize + "px " + font.family;
    for (var k = 0; k < count; ++k) {
        var text = String.fromCodePoint(HEAP32[(codes >> 2) + k]);
        var m = context.measureText(text);
        var left = Math.floor(-m.actualBoundingBoxLeft), right = Math.ceil(m.actualBoundingBoxRight);
        var top = Math.ceil(m.actualBoundingBoxAscent), bottom = Math.ceil(m.actualBoundingBoxDescent);
        var w = Math.max(0, right - left), h = Math.max(0, top + bottom);
        if (x + w + 1 > width) { x = 1; y += shelf + 1; shelf = 0; }
        placed.push([text, x, y, left, top, w, h]);
        x += w + 1;
        if (h > shelf) shelf = h;
    }
    var height = 1;
    while (height < y + shelf + 1) height *= 2;
    font.canvas.width = width;
    font.canvas.height = height;
    context.font = pixelSize + "px " + font.family;
    context.clearRect(0, 0, width, height);
    context.fillStyle = "white";
    context.textBaseline = "alphabetic";
    placed.forEach(function(g, k) {
        if (g[5] > 0) context.fillText(g[0], g[1] - g[3], g[2] + g[4]);
        for (var n = 0; n < 6; ++n) HEAP32[(info >> 2) + k * 6 + n] = g[n + 1];
    });
    return height;
});

EM_JS(void, readAtlas, (unsigned char* alpha, int width, int height), {
    var data = Module.pageFont.context.getImageData(0, 0, width, height).data;
    for (var i = 0, n = width * height; i < n; ++i) HEAPU8[alpha + i] = data[i * 4 + 3];
});

std::vector<float> advances;  // each glyph's advance at measuredSize, measured once

void measureAdvances() {
    if (!advances.empty()) return;
    setUpPageFont();
    for (int code : codes()) advances.push_back(float(measureText(code, measuredSize, 0)));
}

struct Atlas {
    int pixelSize;
    GLuint texture;
    std::vector<PageGlyph> glyphs;
};
std::vector<Atlas> atlases;  // one for each size drawn
const Atlas* drawing = nullptr;  // the one between beginPageText and endPageText
float drawingScale = 0;          // pixels per measured pixel while drawing

const Atlas& atlasFor(int pixelSize) {
    for (const Atlas& atlas : atlases)
        if (atlas.pixelSize == pixelSize) return atlas;
    measureAdvances();
    const std::vector<int> all = codes();
    const int count = int(all.size());
    std::vector<int> info(size_t(count) * 6);
    const int height = drawAtlas(pixelSize, all.data(), count, atlasWidth, info.data());
    std::vector<unsigned char> alpha(size_t(atlasWidth) * size_t(height));
    readAtlas(alpha.data(), atlasWidth, height);
    Atlas atlas{pixelSize, 0, std::vector<PageGlyph>(size_t(count))};
    for (int k = 0; k < count; ++k) {
        const int* g = &info[size_t(k) * 6];
        PageGlyph& glyph = atlas.glyphs[size_t(k)];
        glyph.left = g[2];
        glyph.top = g[3];
        glyph.width = g[4];
        glyph.height = g[5];
        // The canvas's rows run top down: t grows downwards.
        glyph.s0 = float(g[0]) / atlasWidth;
        glyph.s1 = float(g[0] + g[4]) / atlasWidth;
        glyph.t0 = float(g[1]) / float(height);
        glyph.t1 = float(g[1] + g[5]) / float(height);
    }
    loadGlyphTexture(atlas.texture, atlasWidth, height, alpha.data());
    atlases.push_back(atlas);
    return atlases.back();
}

}  // namespace

bool pageFontHasCyrillic() {
    return true;  // the browser's fonts have it
}

PageFontMetrics pageFontMetrics(int pixelSize) {
    setUpPageFont();
    const double scale = double(pixelSize) / measuredSize;
    const double ascent = measureText('H', measuredSize, 1) * scale;
    const double descent = measureText('H', measuredSize, 2) * scale;
    // Baseline to baseline as the desktop's face gives it: its ascent and descent together.
    return {int(std::ceil(ascent)), int(std::ceil(descent)), int(std::ceil(ascent + descent))};
}

float pageTextWidth(const char* utf8, int length, int pixelSize) {
    measureAdvances();
    float width = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = s + length;
    while (s < end && *s != 0) width += advances[size_t(pageGlyphIndex(nextCodePoint(s)))];
    return width * float(pixelSize) / float(measuredSize);
}

int pageDigitHeight(int pixelSize) {
    setUpPageFont();
    return int(std::lround(measureText('0', pixelSize, 3)));
}

void beginPageText(int pixelSize) {
    measureAdvances();
    const Atlas& atlas = atlasFor(pixelSize);
    drawing = &atlas;
    drawingScale = float(pixelSize) / float(measuredSize);
    beginGlyphQuads(atlas.texture);
}

void drawPageText(float x, float baselineY, const char* utf8, int length) {
    if (drawing == nullptr) return;
    drawGlyphQuads(drawing->glyphs.data(), advances.data(), drawingScale, x, baselineY, utf8, length);
}

void endPageText() {
    if (drawing == nullptr) return;
    endGlyphQuads();
    drawing = nullptr;
}
