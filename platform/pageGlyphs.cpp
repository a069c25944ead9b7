// How the page fonts draw their glyphs: one alpha texture of one size's
// glyphs, drawn as textured quads blended over the pane, a page of a few
// thousand characters one primitive.

#include "platform/pageGlyphs.h"

#include <cmath>

#include "platform/utf8.h"

void loadGlyphTexture(GLuint& texture, int width, int height, const unsigned char* alpha) {
    GLint unpack = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    // The rows are packed without padding: at alignment 4 a texture 5 wide would be read as 8
    // bytes a row, and the glyphs would shear. The caller's setting is put back below.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture == 0) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Quads sit on whole pixels at the bitmap's own size, so nearest sampling copies texels
    // unblurred.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
}

// Saves the state it changes and leaves a glBegin open, so endGlyphQuads must follow.
void beginGlyphQuads(GLuint texture) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
}

// glyphs and advances are both indexed by pageGlyphIndex, so each needs pageGlyphCount entries.
// Text ends at length bytes or at a zero byte, whichever comes first.
void drawGlyphQuads(const PageGlyph* glyphs, const float* advances, float scale, float x,
                    float baselineY, const char* utf8, int length) {
    float pen = x;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = s + length;
    while (s < end && *s != 0) {
        const int index = pageGlyphIndex(nextCodePoint(s));
        const PageGlyph& g = glyphs[index];
        if (g.width > 0) {
            // Only the quad is rounded; pen keeps its fraction. With advances of 7.4 the glyphs
            // start at 0, 7 and 15, so rounding errors do not add up along a line.
            const float left = std::floor(pen + 0.5f) + float(g.left);
            const float top = std::floor(baselineY + 0.5f) + float(g.top);
            // Bitmap rows run top down, so t0 belongs to the upper edge and t1 to the lower.
            glTexCoord2f(g.s0, g.t1);
            glVertex2f(left, top - float(g.height));
            glTexCoord2f(g.s1, g.t1);
            glVertex2f(left + float(g.width), top - float(g.height));
            glTexCoord2f(g.s1, g.t0);
            glVertex2f(left + float(g.width), top);
            glTexCoord2f(g.s0, g.t0);
            glVertex2f(left, top);
        }
        pen += advances[index] * scale;
    }
}

void endGlyphQuads() {
    // glPopAttrib is not allowed between glBegin and glEnd, so the quads are closed first.
    glEnd();
    glPopAttrib();
}
