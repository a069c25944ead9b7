// The program's own glutBitmapString and glutBitmapLength: UTF-8 decoded,
// measured and drawn with a real font, against the toolkit's Latin-1 ones.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "app/sceneTable.h"
#include "platform/glHeaders.h"
#include "platform/menuFont.h"
#include "tests/glHarness.h"

namespace {

using MenuFont = harness::ViewerTest;

void* const menuFont = GLUT_BITMAP_HELVETICA_18;  // the toolkit's menu font on X11

int lengthOf(const std::string& text) {
    return glutBitmapLength(menuFont, reinterpret_cast<const unsigned char*>(text.c_str()));
}

// The toolkit's own measure, one Latin-1 glyph a byte.
int toolkitLengthOf(const std::string& text) {
    using Length = int (*)(void*, const unsigned char*);
    // RTLD_NEXT skips the program's own glutBitmapLength and finds the next definition in the load
    // order, so the two measures can be compared in one process.
    static const auto toolkit = reinterpret_cast<Length>(dlsym(RTLD_NEXT, "glutBitmapLength"));
    return toolkit(menuFont, reinterpret_cast<const unsigned char*>(text.c_str()));
}

// The characters of a UTF-8 text, each as its own string.
std::vector<std::string> charactersOf(const std::string& text) {
    std::vector<std::string> characters;
    for (unsigned char byte : text) {
        // A byte whose top bits are 10 continues the character before it. "Ж" is D0 96: D0 masks
        // to C0 and starts a string, 96 masks to 80 and joins it. With no character yet, such a
        // byte starts its own string, since back() needs one.
        if ((byte & 0xC0) == 0x80 && !characters.empty()) {
            characters.back() += char(byte);
        } else {
            characters.emplace_back(1, char(byte));
        }
    }
    return characters;
}

TEST_F(MenuFont, MeasuresEachCharacterOnceWithCyrillicGlyphs) {
    for (int n = 1; n <= sceneCount; ++n) {
        const std::string label = sceneNumbered(n).menuLabel;
        int sum = 0;
        for (const std::string& character : charactersOf(label)) {
            const int width = lengthOf(character);
            EXPECT_GT(width, 0) << "'" << character << "' in " << label;
            EXPECT_LT(width, 18) << "'" << character << "' in " << label;
            sum += width;
        }
        // Widths add up exactly only while a label stays on one line, as a text of several lines
        // measures as its longest.
        EXPECT_EQ(sum, lengthOf(label)) << label;
        // Two Latin-1 glyphs a Cyrillic letter are far wider.
        EXPECT_LT(lengthOf(label) * 3, toolkitLengthOf(label) * 2) << label;
    }
    EXPECT_TRUE(menuFontServesMenu());
}

TEST_F(MenuFont, DrawsAtTheRasterPositionAndAdvancesByTheMeasuredLength) {
    const std::string text = "Матричные преобразования";
    // The attribute stack holds neither the matrices, which are pushed separately, nor the pixel
    // store.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, 300, 300);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // 300 units over 300 pixels make one unit one pixel, so raster positions and measured lengths
    // compare directly.
    glOrtho(0, 300, 0, 300, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The colour must be set before glRasterPos2i, which latches it for the bitmaps that follow.
    glColor3ub(255, 255, 255);
    GLint alignment = 0;
    // 8 is not GL's default of 4, so merely resetting to the default would fail the check below.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glRasterPos2i(10, 150);
    glutBitmapString(menuFont, reinterpret_cast<const unsigned char*>(text.c_str()));
    GLfloat raster[4];
    // Read before glPopAttrib, which brings back the earlier raster position.
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);

    std::vector<unsigned char> pixels(300 * 300 * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 300, 300, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();

    const int length = lengthOf(text);
    EXPECT_FLOAT_EQ(10.0f + length, raster[0]);
    EXPECT_FLOAT_EQ(150.0f, raster[1]);
    EXPECT_EQ(8, alignment) << "the pixel store is restored";

    // The bounds start inverted, so the first lit pixel sets all four. Only full red counts, not a
    // blended edge. Pixel (10, 150) has its red byte at (150 * 300 + 10) * 4 = 180040.
    int lit = 0, left = 300, right = 0, bottom = 300, top = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (pixels[(size_t(y) * 300 + x) * 4] == 255) {
                ++lit;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    EXPECT_GT(lit, 200);
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 12);
    EXPECT_LE(right, 10 + length);
    EXPECT_GE(right, 10 + length - 4);
    // Capitals stand about 12 pixels above the baseline; р and у reach below it.
    EXPECT_GE(top, 150 + 10);
    EXPECT_LE(top, 150 + 16);
    // GL's rows count upwards, so descenders lie at y below 150.
    EXPECT_LT(bottom, 150);
    EXPECT_GE(bottom, 150 - 6);
    EXPECT_TRUE(harness::glErrors().empty());
}

TEST_F(MenuFont, MalformedBytesAndNewlinesAreHandled) {
    const std::string broken = "a\x80\xD0z";  // a lone continuation byte and a cut-off lead byte
    // Each malformed byte counts as a character of its own, and the cut-off lead byte must not
    // swallow the z.
    EXPECT_EQ(lengthOf(broken),
              lengthOf("a") + lengthOf("\x80") + lengthOf("\xD0") + lengthOf("z"));
    EXPECT_EQ(lengthOf("Луна"), lengthOf("Луна\nЛу")) << "the longest line counts";
    EXPECT_EQ(0, glutBitmapLength(menuFont, nullptr));
}

}  // namespace
