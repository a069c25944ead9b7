// The menu font, FreeType variant: the program's own glutBitmapString and
// glutBitmapLength, for the toolkit's menu. The face is the shared one of
// freetypeFace.h (a sans-serif with Cyrillic: DejaVu Sans on Debian); each glyph is
// rasterised once by FreeType to a 1-bit bitmap and drawn with glBitmap at
// the raster position the toolkit set, so the menu keeps its look and only
// the glyphs change.
//
// Where it works: a dynamically linked toolkit whose menu code reaches these
// definitions through the dynamic linker (freeglut on Debian and Fedora); the
// executable exports both names for that. Known limits: a toolkit linked with
// -Bsymbolic-functions or statically never calls them, and without a face
// with Cyrillic glyphs they hand the text to the toolkit's own routines; in
// both cases menuFontServesMenu() says false and the menu is transliterated.

#include "platform/menuFont.h"

#include <map>
#include <vector>

#include "platform/posix/freetypeFace.h"
#include "platform/glHeaders.h"
#include "platform/toolkitFunction.h"
#include "platform/utf8.h"

namespace {

struct Glyph {
    GLsizei width, height;      // bitmap size, pixels
    GLfloat originX, originY;   // from the bitmap's lower left to the pen
    GLfloat advance;            // pen movement, pixels
    std::vector<GLubyte> rows;  // 1 bit a pixel, bottom row first, rows byte-aligned
};

std::map<std::pair<int, char32_t>, Glyph> glyphs;  // by pixel size and code point
std::map<std::pair<int, char32_t>, int> advances;  // for measuring, without rendering
bool reached = false;  // the toolkit called one of the definitions below

// The toolkit's own Latin-1 routines, for when no font could be loaded.
using BitmapString = void (*)(void*, const unsigned char*);
using BitmapLength = int (*)(void*, const unsigned char*);

template <typename Function>
Function toolkitDefinition(const char* name) {
    return reinterpret_cast<Function>(toolkitFunction(name));
}

// A pixel size near the toolkit font's own, so that the text fits its rows.
int pixelSizeFor(void* font) {
    return glutBitmapHeight(font) * 3 / 4;
}

const Glyph& glyphFor(FT_Face face, int pixelSize, char32_t codePoint) {
    const auto key = std::make_pair(pixelSize, codePoint);
    const auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;

    Glyph glyph{0, 0, 0, 0, 0, {}};
    setPixelSizes(face, 0, FT_UInt(pixelSize));
    if (loadChar(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.width = GLsizei(bitmap.width);
        glyph.height = GLsizei(bitmap.rows);
        glyph.originX = GLfloat(-face->glyph->bitmap_left);
        glyph.originY = GLfloat(int(bitmap.rows) - face->glyph->bitmap_top);
        glyph.advance = GLfloat(face->glyph->advance.x >> 6);
        const int rowBytes = (int(bitmap.width) + 7) / 8;
        glyph.rows.resize(size_t(rowBytes) * bitmap.rows);
        // FreeType's rows run top down, glBitmap's bottom up.
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (int b = 0; b < rowBytes; ++b)
                glyph.rows[size_t(bitmap.rows - 1 - row) * rowBytes + b] =
                    bitmap.buffer[row * bitmap.pitch + b];
    }
    return glyphs.emplace(key, std::move(glyph)).first->second;
}

// How far a glyph moves the pen, as glyphFor would render it: the same
// hinting, without making the bitmap.
int advanceFor(FT_Face face, int pixelSize, char32_t codePoint) {
    const auto key = std::make_pair(pixelSize, codePoint);
    const auto found = advances.find(key);
    if (found != advances.end()) return found->second;
    int advance = 0;
    setPixelSizes(face, 0, FT_UInt(pixelSize));
    if (loadChar(face, codePoint, FT_LOAD_TARGET_MONO) == 0)
        advance = int(face->glyph->advance.x >> 6);
    return advances.emplace(key, advance).first->second;
}

}  // namespace

bool menuFontServesMenu() {
    return reached && cyrillicFace() != nullptr;
}

void openMenuFontAhead() {
    openCyrillicFaceAhead();
}

void glutBitmapString(void* font, const unsigned char* string) {
    reached = true;
    FT_Face face = cyrillicFace();
    if (face == nullptr) {
        static const auto toolkit = toolkitDefinition<BitmapString>("glutBitmapString");
        if (toolkit != nullptr) toolkit(font, string);
        return;
    }
    if (string == nullptr) return;
    const int pixelSize = pixelSizeFor(font);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLfloat lineStart = 0;  // pen offset from where the line began
    for (const unsigned char* s = string; *s != 0;) {
        const char32_t code = nextCodePoint(s);
        if (code == '\n') {
            glBitmap(0, 0, 0, 0, -lineStart, -GLfloat(glutBitmapHeight(font)), nullptr);
            lineStart = 0;
            continue;
        }
        const Glyph& glyph = glyphFor(face, pixelSize, code);
        glBitmap(glyph.width, glyph.height, glyph.originX, glyph.originY, glyph.advance, 0,
                 glyph.rows.empty() ? nullptr : glyph.rows.data());
        lineStart += glyph.advance;
    }
    glPopClientAttrib();
}

int glutBitmapLength(void* font, const unsigned char* string) {
    reached = true;
    FT_Face face = cyrillicFace();
    if (face == nullptr) {
        static const auto toolkit = toolkitDefinition<BitmapLength>("glutBitmapLength");
        return toolkit != nullptr ? toolkit(font, string) : 0;
    }
    if (string == nullptr) return 0;
    const int pixelSize = pixelSizeFor(font);
    int longest = 0, line = 0;
    for (const unsigned char* s = string; *s != 0;) {
        const char32_t code = nextCodePoint(s);
        if (code == '\n') {
            line = 0;
            continue;
        }
        line += advanceFor(face, pixelSize, code);
        if (line > longest) longest = line;
    }
    return longest;
}
