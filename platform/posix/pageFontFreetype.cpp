// Text for the lab's panes, FreeType variant. Each glyph's advance is read
// once in font units, so that a text's width at any size is a sum and a
// product. For drawing, the glyphs of one pixel size are rendered with light
// hinting into one alpha texture per window (its GL context) and drawn as
// textured quads, blended over the pane: a page of a few thousand characters
// is one primitive. Without a face with Cyrillic the toolkit's stroke font
// serves, and the lab writes transliterated.

#include "platform/pageFont.h"

#include <cmath>
#include <vector>

#include "platform/posix/freetypeFace.h"
#include "platform/glHeaders.h"
#include "platform/pageGlyphs.h"
#include "platform/strokeText.h"
#include "platform/utf8.h"

namespace {

std::vector<float> unitAdvances;  // each glyph's advance in font units, read once

void readAdvances(FT_Face face) {
    if (!unitAdvances.empty()) return;
    unitAdvances.assign(size_t(pageGlyphCount()), 0.0f);
    for (int k = 0; k < pageGlyphCount(); ++k)
        if (loadChar(face, pageGlyphCode(k), FT_LOAD_NO_SCALE) == 0)
            unitAdvances[size_t(k)] = float(face->glyph->advance.x);
}

// One window's texture of one size's glyphs.
struct Atlas {
    int window;
    int pixelSize;
    GLuint texture;
    std::vector<PageGlyph> glyphs;
};
constexpr int atlasWidth = 2048;  // pixels; rows of glyphs are packed to it
std::vector<Atlas> atlases;       // one for each window that draws text
Atlas* drawing = nullptr;         // the one between beginPageText and endPageText
float drawingScale = 0;           // pixels per font unit while drawing

void buildAtlas(FT_Face face, Atlas& atlas) {
    setPixelSizes(face, 0, FT_UInt(atlas.pixelSize));
    const int count = pageGlyphCount();
    atlas.glyphs.assign(size_t(count), PageGlyph{0, 0, 0, 0, 0, 0, 0, 0});
    // First pass: where each glyph goes, shelf by shelf.
    struct Rendered {
        std::vector<unsigned char> alpha;
        int x, y;
    };
    std::vector<Rendered> rendered(static_cast<size_t>(count));
    int x = 1, y = 1, shelf = 0;
    for (int k = 0; k < count; ++k) {
        PageGlyph& glyph = atlas.glyphs[size_t(k)];
        if (loadChar(face, pageGlyphCode(k), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
        glyph.width = int(bitmap.width);
        glyph.height = int(bitmap.rows);
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        if (x + glyph.width + 1 > atlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        Rendered& r = rendered[size_t(k)];
        r.x = x;
        r.y = y;
        r.alpha.resize(size_t(glyph.width) * size_t(glyph.height));
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                r.alpha[size_t(row) * size_t(glyph.width) + size_t(column)] =
                    bitmap.buffer[row * bitmap.pitch + column];
        x += glyph.width + 1;
        if (glyph.height > shelf) shelf = glyph.height;
    }
    int height = 1;
    while (height < y + shelf + 1) height *= 2;
    std::vector<unsigned char> pixels(size_t(atlasWidth) * size_t(height), 0);
    for (int k = 0; k < count; ++k) {
        PageGlyph& glyph = atlas.glyphs[size_t(k)];
        const Rendered& r = rendered[size_t(k)];
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                pixels[size_t(r.y + row) * atlasWidth + size_t(r.x + column)] =
                    r.alpha[size_t(row) * size_t(glyph.width) + size_t(column)];
        // The texture's rows run as FreeType's, top down: t grows downwards.
        glyph.s0 = float(r.x) / atlasWidth;
        glyph.s1 = float(r.x + glyph.width) / atlasWidth;
        glyph.t0 = float(r.y) / float(height);
        glyph.t1 = float(r.y + glyph.height) / float(height);
    }
    loadGlyphTexture(atlas.texture, atlasWidth, height, pixels.data());
}

Atlas* atlasFor(FT_Face face, int pixelSize) {
    const int window = glutGetWindow();
    for (Atlas& atlas : atlases) {
        if (atlas.window != window) continue;
        if (atlas.pixelSize != pixelSize) {
            atlas.pixelSize = pixelSize;
            buildAtlas(face, atlas);  // the old texture is this context's own: replaced in place
        }
        return &atlas;
    }
    atlases.push_back(Atlas{window, pixelSize, 0, {}});
    buildAtlas(face, atlases.back());
    return &atlases.back();
}

}  // namespace

bool pageFontHasCyrillic() {
    return cyrillicFace() != nullptr;
}

PageFontMetrics pageFontMetrics(int pixelSize) {
    FT_Face face = cyrillicFace();
    if (face == nullptr) return strokeMetrics(pixelSize);
    const double scale = double(pixelSize) / face->units_per_EM;
    return {int(std::ceil(face->ascender * scale)), int(std::ceil(-face->descender * scale)),
            int(std::ceil(face->height * scale))};
}

float pageTextWidth(const char* utf8, int length, int pixelSize) {
    FT_Face face = cyrillicFace();
    if (face == nullptr) return strokeTextWidth(utf8, length, pixelSize);
    readAdvances(face);
    float units = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = s + length;
    while (s < end && *s != 0) units += unitAdvances[size_t(pageGlyphIndex(nextCodePoint(s)))];
    return units * float(pixelSize) / float(face->units_per_EM);
}

int pageDigitHeight(int pixelSize) {
    FT_Face face = cyrillicFace();
    if (face == nullptr) return strokeDigitHeight(pixelSize);
    setPixelSizes(face, 0, FT_UInt(pixelSize));
    if (loadChar(face, '0', FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return 0;
    return int(face->glyph->bitmap.rows);
}

void beginPageText(int pixelSize) {
    FT_Face face = cyrillicFace();
    drawing = nullptr;
    if (face == nullptr) {
        beginStrokeText(pixelSize);
        return;
    }
    readAdvances(face);
    drawing = atlasFor(face, pixelSize);
    drawingScale = float(pixelSize) / float(face->units_per_EM);
    beginGlyphQuads(drawing->texture);
}

void drawPageText(float x, float baselineY, const char* utf8, int length) {
    if (drawing == nullptr) {
        drawStrokeText(x, baselineY, utf8, length);
        return;
    }
    drawGlyphQuads(drawing->glyphs.data(), unitAdvances.data(), drawingScale, x, baselineY, utf8,
                   length);
}

void endPageText() {
    if (drawing == nullptr) {
        endStrokeText();
        return;
    }
    endGlyphQuads();
    drawing = nullptr;
}
