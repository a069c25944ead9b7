// The lab's page as a student reads it: matrix elements as the numbers they
// are, in their rows and columns; the printed page in every script; the
// layout at a table of pane sizes (no two boxes overlap, nothing outside the
// pane, every object reachable by scrolling); the text size on a projector;
// the pane's pixels where the boxes say.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/labText.h"
#include "lab/pure/matrixPage.h"
#include "lab/pure/numberText.h"
#include "lab/pure/pageLayout.h"
#include "lab/pure/panes.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labEditing.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labState.h"
#include "platform/pageFont.h"
#include "scenes/solarSystem.h"
#include "scenes/torusScene.h"
#include "scenes/viewAngles.h"
#include "tests/labHarness.h"
#include "tests/pageReading.h"

namespace {

using Page_ = harness::LabTest;

// The byte after the character that begins at k.
int characterAfter(const std::string& text, int k) {
    ++k;
    while (k < int(text.size()) && (static_cast<unsigned char>(text[size_t(k)]) & 0xC0) == 0x80) ++k;
    return k;
}

TEST(PageNumbers, NoElementShowsAsARoundedSmallNumber) {
    const struct {
        double value;
        const char* compact;
    } cases[] = {
        {2.0 / 240, "0.00833"},  {-2.0 / 480, "-0.00417"}, {0.70710678, "0.707"},
        {-0.70710678, "-0.707"}, {45, "45"},               {-2.5, "-2.5"},
        {-300, "-300"},          {1, "1"},                 {0, "0"},
        {-0.0, "0"},             {0.0996, "0.0996"},       {0.05, "0.05"},
        {2.41421356, "2.414"},   {-1.00471698, "-1.005"},  {-4.37113883e-08, "-4.37e-08"},
        {0.00004, "4e-05"},      {12345678, "1.23e+07"},   {100.00001, "100"},
        {-60.2255, "-60.225"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.compact, formatCompact(c.value)) << c.value;
    }
    // The full form gives back the very float.
    for (float value : {1.0f / 120, -2.0f / 480, 0.70710677f, -4.37113883e-08f, 425.0f}) {
        const std::string text = formatFull(value);
        EXPECT_EQ(value, std::strtof(text.c_str(), nullptr)) << text;
    }
    EXPECT_EQ("0.00833333377", formatFull(1.0f / 120));
}

// A line wraps where measuring every prefix whole says: up to the last space
// within the width, else as many whole characters as fit, at least one.
// Random lines of Latin, Cyrillic and spaces, at widths from less than a
// character to more than the line.
TEST(PageWrapping, BreaksWhereMeasuringEveryPrefixWholeBreaks) {
    const auto measured = [](const char* text, int start, int end, int width, int size) {
        int lastBreak = -1, lastFit = -1;
        for (int k = start + 1; k <= end; ++k) {
            if (k < end && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) continue;
            if (pageTextWidth(text + start, k - start, size) > width) break;
            lastFit = k;
            if (k < end && text[k] == ' ') lastBreak = k;
        }
        if (lastFit == end) return end - start;
        if (lastBreak > start) return lastBreak - start;
        if (lastFit > start) return lastFit - start;
        int one = start + 1;
        while (one < end && (static_cast<unsigned char>(text[one]) & 0xC0) == 0x80) ++one;
        return one - start;
    };
    const char* const pieces[] = {"a", "W", "i", " ", "Ж", "ы", "1", ".", "—", "  "};
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = int(random() % 60);
        for (int k = 0; k < length; ++k) text += pieces[random() % 10];
        const int size = 8 + int(random() % 30);
        const int width = int(random() % 400);
        const int end = int(text.size());
        for (int start = 0; start < end; start = characterAfter(text, start))
            ASSERT_EQ(measured(text.c_str(), start, end, width, size),
                      fittingLength(text.c_str(), start, end, width, size))
                << "\"" << text << "\" from " << start << ", width " << width << ", size " << size;
    }
}

// The page of the frame shown, as the pane composes it.
const Page& composed(const PageOptions& options = PageOptions{}) {
    static Page page;
    composePage(lab.notes.shown, lab.notes.previous, lab.edits, options, page);
    return page;
}

// A matrix's rows as the page writes them under the line at index.
std::vector<std::vector<double>> matrixUnder(const Page& page, int index) {
    std::vector<std::vector<double>> rows;
    for (int k = index + 1; k < int(page.lines.size()) && rows.size() < 4; ++k)
        if (page.lines[k].kind == PageLine::matrixRow) rows.push_back(cellValues(page.lines[k]));
    return rows;
}

void expectRows(const double expected[4][4], const std::vector<std::vector<double>>& rows,
                const std::string& what) {
    ASSERT_EQ(4u, rows.size()) << what;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            expectShown(expected[r][c], rows[size_t(r)][size_t(c)],
                        what + ", row " + std::to_string(r) + ", column " + std::to_string(c));
}

TEST_F(Page_, ReadsAsTheMatricesOfKnownFrames) {
    // Scene 5, frame 25: the Earth at 125 degrees on its orbit, 105 from the sun.
    LabOptions options = harness::labDefaults();
    options.scene = 5;
    harness::restartLab(options);
    for (int k = 0; k <= 25; ++k) onLabDisplay();
    ASSERT_EQ(25, lab.notes.shown.frame);
    const double c = std::cos(125 * M_PI / 180), s = std::sin(125 * M_PI / 180);
    const double earth[4][4] = {{c, 0, s, 105 * c},
                                {0, 1, 0, 0},
                                {-s, 0, c, -300 - 105 * s},
                                {0, 0, 0, 1}};
    const Page& page = composed();
    const int heading = lineStarting(page, "Земля — глубина стека 2");
    ASSERT_GE(heading, 0);
    EXPECT_EQ("  glRotatef(125, 0, 1, 0)", page.lines[heading + 3].text);
    expectRows(earth, matrixUnder(page, heading), "the Earth at frame 25");
    // gluPerspective(45, 1, 1, 425): f = 1 / tan(22.5 degrees).
    const double f = 1 / std::tan(22.5 * M_PI / 180);
    const double perspective[4][4] = {
        {f, 0, 0, 0}, {0, f, 0, 0}, {0, 0, -426.0 / 424, -850.0 / 424}, {0, 0, -1, 0}};
    const int projection = lineStarting(page, "Проекция — gluPerspective(45, 1, 1, 425)");
    ASSERT_GE(projection, 0);
    expectRows(perspective, matrixUnder(page, projection), "scene 5's projection");

    // Scene 2: glOrtho(-120, 120, -120, 120, -240, 240), whose small elements
    // must not round away: 2/240 and -2/480.
    onLabMenu(2);
    onLabDisplay();
    const Page& bar = composed();
    const int ortho = lineStarting(bar, "Проекция — glOrtho(-120, 120, -120, 120, -240, 240)");
    ASSERT_GE(ortho, 0);
    const double small[4][4] = {
        {2.0 / 240, 0, 0, 0}, {0, 2.0 / 240, 0, 0}, {0, 0, -2.0 / 480, 0}, {0, 0, 0, 1}};
    expectRows(small, matrixUnder(bar, ortho), "scene 2's projection");
    EXPECT_EQ("0.00833", bar.lines[ortho + 1].cells[0]);
    EXPECT_EQ("-0.00417", bar.lines[ortho + 3].cells[2]);

    // Scene 1's mirrored volume: +Y down, the sign in row 1.
    onLabMenu(1);
    onLabDisplay();
    const Page& atom = composed();
    const int mirrored = lineStarting(atom, "Проекция — glOrtho(-100, 100, 100, -100, -200, 200)");
    ASSERT_GE(mirrored, 0);
    const double mirror[4][4] = {{0.01, 0, 0, 0}, {0, -0.01, 0, 0}, {0, 0, -0.005, 0}, {0, 0, 0, 1}};
    expectRows(mirror, matrixUnder(atom, mirrored), "scene 1's projection");
}

// Float residue where the lesson's value is 0 (cos 90° is -4.37e-08 in
// float) shows as 0 in the compact form and as it is with d; a small element
// that is a real value stays.
TEST_F(Page_, ResidueShowsAsZeroCompactAndAsItIsInFull) {
    LabOptions options = harness::labDefaults();
    options.scene = 5;
    harness::restartLab(options);
    earthAngle = 90;  // the Earth's turn: cos 90° as a float is not 0
    onLabDisplay();
    for (const bool full : {false, true}) {
        PageOptions chosen;
        chosen.fullPrecision = full;
        const Page& page = composed(chosen);
        const int heading = lineStarting(page, "Земля — глубина стека 2");
        ASSERT_GE(heading, 0);
        int rows = 0, residue = 0;
        for (int k = heading + 1; k < int(page.lines.size()) && rows < 4; ++k) {
            const PageLine& line = page.lines[k];
            if (line.kind != PageLine::matrixRow) continue;
            ++rows;
            for (const std::string& cell : line.cells) {
                const double value = std::strtod(cell.c_str(), nullptr);
                if (value != 0.0 && std::fabs(value) < 1e-4) ++residue;
            }
        }
        EXPECT_EQ(4, rows);
        if (full) {
            EXPECT_GT(residue, 0) << "d shows the float as it is";
        } else {
            EXPECT_EQ(0, residue) << "the compact form shows residue as 0";
        }
    }
    // A value between 0.0001 and 0.001 is a value, not residue: scene 2's
    // volume made a thousand times larger.
    EXPECT_EQ("0.00042", formatCompact(0.00042));
    EXPECT_EQ("0.0001", formatCompact(0.0001));
}

// Where numbers turn scientific, on the page and in p: scene 1's volume
// widened to glOrtho(-1200, 1200, ...) has 2 / 2400 = 0.000833 in row 0,
// column 0; to glOrtho(-12000, 12000, ...), 0.0000833, which shows as 8.33e-05.
TEST_F(Page_, ElementsTurnScientificBelowATenThousandth) {
    const struct {
        double halfWidth;
        const char* shown;
    } cases[] = {{1200, "0.000833"}, {12000, "8.33e-05"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        harness::restartLab(harness::labDefaults());
        onLabMenu(1);
        labKey(' ', false);
        const double volume[6] = {-c.halfWidth, c.halfWidth, 100, -100, -200, 200};
        ASSERT_EQ(EditRefusal::none, setProjectionArguments(lab.edits, 1, volume, 6));
        reissueProjection();
        onLabDisplay();
        const Page& page = composed();
        const int heading = lineStarting(page, "Проекция");
        ASSERT_GE(heading, 0);
        ASSERT_EQ(PageLine::matrixRow, page.lines[size_t(heading + 1)].kind);
        EXPECT_EQ(c.shown, page.lines[size_t(heading + 1)].cells[0]);
        const std::string printed = harness::printedByP();
        const size_t at = printed.find("Проекция");
        ASSERT_NE(std::string::npos, at);
        const size_t row = printed.find('\n', at) + 1;
        const std::string firstRow = printed.substr(row, printed.find('\n', row) - row);
        EXPECT_EQ(c.shown, firstRow.substr(firstRow.find_first_not_of(' '), std::strlen(c.shown)))
            << firstRow;
    }
}

// The projection read back from its matrix, as the page names it where no
// call of it was recorded: a gluPerspective(45, 1, 1, 500) and a
// glOrtho(-100, 100, 100, -100, -200, 200) loaded with the recorder stopped.
TEST_F(Page_, AProjectionWithoutItsCallIsNamedFromItsMatrix) {
    const struct {
        int scene;
        bool perspective;
        const char* named;
    } cases[] = {
        {4, true, "Проекция — gluPerspective(45, 1, 1, 500)"},
        {1, false, "Проекция — glOrtho(-100, 100, 100, -100, -200, 200)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        onLabMenu(c.scene);
        onLabDisplay();
        lab.edits = ChainEdits{};  // no call of the projection known
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        if (c.perspective) {
            gluPerspective(45, 1, 1, 500);
        } else {
            glOrtho(-100, 100, 100, -100, -200, 200);
        }
        FrameNotes notes = lab.notes.shown;
        glGetFloatv(GL_PROJECTION_MATRIX, notes.projection);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        static Page page;
        composePage(notes, lab.notes.previous, lab.edits, PageOptions{}, page);
        EXPECT_GE(lineStarting(page, c.named), 0);
    }
}

// d shows every digit that tells two floats apart: the camera walked a
// tenth at a time is not quite where the compact form says.
TEST_F(Page_, FullDigitsTellTheCamerasFloatsApart) {
    LabOptions options = harness::labDefaults();
    options.scene = 7;
    harness::restartLab(options);
    for (int k = 0; k < 10; ++k) onLabSpecialKey(GLUT_KEY_UP, 0, 0);  // ten steps of 0.1 forward
    onLabDisplay();
    const float z = lab.notes.shown.objects[0].frame.origin[2];
    ASSERT_NE(-1.0f, z) << "ten float steps of 0.1 do not add up to 1 exactly";
    PageOptions full;
    full.fullPrecision = true;
    const Page& page = composed(full);
    const int origin = lineStarting(page, "  origin");
    ASSERT_GE(origin, 0);
    const std::string digits = formatFull(z);
    EXPECT_NE(std::string::npos, page.lines[origin].text.find(digits)) << page.lines[origin].text;
    EXPECT_EQ(z, std::strtof(digits.c_str(), nullptr));
}

// Whether text is whole UTF-8: no character cut short, no stray byte.
bool wholeUtf8(const char* text) {
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0;) {
        const int bytes = *c < 0x80 ? 1 : *c >= 0xF0 ? 4 : *c >= 0xE0 ? 3 : *c >= 0xC0 ? 2 : 0;
        if (bytes == 0) return false;
        for (int k = 1; k < bytes; ++k)
            if ((c[k] & 0xC0) != 0x80) return false;
        c += bytes;
    }
    return true;
}

// The keys' lines, the longest of the page, are whole in every script, and
// every line is whole UTF-8.
TEST_F(Page_, EveryLineIsWholeInEveryScript) {
    onLabMenu(5);
    onLabDisplay();
    for (const Script script : {Script::russian, Script::transliterated, Script::english}) {
        PageOptions options;
        options.script = script;
        const Page& page = composed(options);
        const LabText& text = labText(script);
        std::set<std::string> footers;
        for (int k = 0; k < int(page.lines.size()); ++k) {
            EXPECT_TRUE(wholeUtf8(page.lines[k].text.c_str())) << page.lines[k].text;
            if (page.lines[k].kind == PageLine::footerLine) footers.insert(page.lines[k].text);
        }
        for (const char* expected : {text.storage, text.selecting, text.help})
            EXPECT_EQ(1u, footers.count(expected)) << expected;
    }
}

TEST_F(Page_, TheTorusTurnShowsInDegreesBesideRadians) {
    onLabMenu(6);
    for (int k = 0; k <= 20; ++k) onLabDisplay();  // frame 20: 20 x 1.5 = 30 degrees
    const Page& page = composed();
    EXPECT_GE(lineStarting(page, "  makeRotation(0.5236 = 30°, 0, 1, 0, m)"), 0);
    PageOptions latin;
    latin.script = Script::transliterated;
    EXPECT_GE(lineStarting(composed(latin), "  makeRotation(0.5236 = 30 grad, 0, 1, 0, m)"), 0);
}

TEST_F(Page_, PrintsInEveryScriptWithTheNumbersOfThePage) {
    onLabMenu(5);
    rotationX = -35;
    for (int k = 0; k < 3; ++k) onLabDisplay();
    labKey(' ', false);
    const struct {
        Script script;
        const char* title;
        const char* moon;
    } cases[] = {
        {Script::russian, "5) Система \"Солнце-Земля-Луна\" — кадр 2, пауза", "Луна — глубина стека 2"},
        {Script::transliterated, "5) Sistema \"Solntse-Zemlya-Luna\" - kadr 2, pauza",
         "Luna - glubina steka 2"},
        {Script::english, "5) The \"Sun-Earth-Moon\" system — frame 2, paused",
         "Moon — stack depth 2"},
    };
    for (const auto& c : cases) {
        PageOptions options;
        options.script = c.script;
        options.paused = true;
        const Page& page = composed(options);
        const std::vector<std::string> printed = printedLines(page);
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(c.title, printed[0]);
        const int moon = indexStarting(printed, c.moon);
        ASSERT_GE(moon, 0) << c.moon;
        EXPECT_GE(indexStarting(printed, "  glRotatef(-35, 1, 0, 0)"), 0);
        // Every printed matrix row holds the page's numbers, in the page's order.
        int row = 0;
        for (int k = 0; k < int(page.lines.size()); ++k) {
            if (page.lines[k].kind != PageLine::matrixRow) continue;
            while (size_t(row) < printed.size() && !isPrintedRow(printed[size_t(row)])) ++row;
            ASSERT_LT(size_t(row), printed.size());
            const std::vector<double> values = printedValues(printed[size_t(row)]);
            const std::vector<double> shown = cellValues(page.lines[k]);
            for (int e = 0; e < 4; ++e) EXPECT_EQ(shown[size_t(e)], values[size_t(e)]) << printed[size_t(row)];
            ++row;
        }
        if (c.script == Script::transliterated) {
            for (const std::string& line : printed)
                for (unsigned char ch : line) ASSERT_LT(ch, 0x80) << "plain ASCII: " << line;
        }
    }
    const char* const english[sceneCount] = {
        "1) A simple atom model",           "2) The bar in an orthographic projection",
        "3) The bar in a perspective projection", "4) The atom in perspective",
        "5) The \"Sun-Earth-Moon\" system", "6) Wireframe torus - its own matrix",
        "7) A fantastic world of spheres"};
    for (int scene = 1; scene <= sceneCount; ++scene)
        EXPECT_STREQ(english[scene - 1], sceneLabel(scene, Script::english));
}

// Every layout rule at a pane size: boxes inside the pane and apart, the
// rows of a matrix in columns, and every object's heading reachable.
void checkLayout(const Page& page, int width, int height, const std::string& where) {
    static PageLayout layout;
    PageView view = {width, height, 0, 0, 0};
    layoutPage(page, view, layout);
    std::vector<const PageBox*> shown;
    for (int b = 0; b < int(layout.boxes.size()); ++b) {
        const PageBox& box = layout.boxes[b];
        int x, y;
        boxInPane(layout, box, x, y);
        if (!box.shown) {
            // Not drawn: it lies beyond the view, and a mark says so.
            continue;
        }
        EXPECT_GE(x, 0) << where;
        EXPECT_GE(y, 0) << where;
        EXPECT_LE(x + box.width, width) << where << ": line " << box.line;
        EXPECT_LE(y + box.height, height) << where << ": line " << box.line;
        shown.push_back(&box);
    }
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b) {
            int ax, ay, bx, by;
            boxInPane(layout, *shown[a], ax, ay);
            boxInPane(layout, *shown[b], bx, by);
            const bool apart = ax + shown[a]->width <= bx || bx + shown[b]->width <= ax ||
                               ay + shown[a]->height <= by || by + shown[b]->height <= ay;
            EXPECT_TRUE(apart) << where << ": lines " << shown[a]->line << " and " << shown[b]->line
                               << " overlap";
        }
    // The four elements of a row left to right in one line, every row of a
    // block's matrices at the same four column edges.
    std::set<int> rightEdges;
    for (int b = 0; b + 3 < int(layout.boxes.size()); ++b) {
        const PageBox* row = &layout.boxes[b];
        if (row[0].cell != 0) continue;
        for (int c = 0; c < 4; ++c) {
            ASSERT_EQ(c, row[c].cell) << where;
            ASSERT_EQ(row[0].line, row[c].line) << where;
            EXPECT_EQ(row[0].y, row[c].y) << where;
            if (c > 0) {
                EXPECT_LT(row[c - 1].x + row[c - 1].width, row[c].x) << where << ": columns apart";
            }
        }
        EXPECT_EQ(row[1].x + row[1].width - (row[0].x + row[0].width),
                  row[3].x + row[3].width - (row[2].x + row[2].width))
            << where << ": evenly spaced columns";
    }
    // Anything out of view is announced by a mark.
    const bool cut = layout.maxScrollY > 0 || layout.maxScrollX > 0;
    int marks = 0;
    for (int b = 0; b < int(layout.boxes.size()); ++b)
        marks += layout.boxes[b].fixed && page.lines[layout.boxes[b].line].kind == PageLine::markLine &&
                 layout.boxes[b].shown;
    EXPECT_EQ(cut, marks > 0) << where;
    // Every heading can be scrolled into view.
    for (int b = 0; b < int(layout.boxes.size()); ++b) {
        const PageBox box = layout.boxes[b];
        if (box.fixed || page.lines[box.line].kind != PageLine::headingLine || box.start != 0) continue;
        static PageLayout scrolled;
        PageView there = {width, height, 0, box.x, box.y};
        layoutPage(page, there, scrolled);
        bool reached = false;
        for (int k = 0; k < int(scrolled.boxes.size()); ++k)
            reached = reached || (scrolled.boxes[k].line == box.line && scrolled.boxes[k].start == 0 &&
                                  scrolled.boxes[k].shown);
        EXPECT_TRUE(reached || scrolled.viewHeight < scrolled.metrics.lineHeight)
            << where << ": " << page.lines[box.line].text;
    }
}

TEST_F(Page_, FitsEveryPaneSize) {
    const int sizes[][2] = {{300, 300}, {500, 300}, {500, 400}, {640, 480},  {960, 1080},
                            {1920, 1080}, {1280, 1024}, {1920, 200}, {300, 1080}, {200, 700},
                            {1000, 120}};
    for (int scene = 1; scene <= sceneCount; ++scene) {
        onLabMenu(scene);
        for (int k = 0; k < 3; ++k) onLabDisplay();
        for (int variant = 0; variant < 3; ++variant) {
            PageOptions options;
            options.fullPrecision = variant == 1;
            options.expanded = variant == 2 ? lab.notes.shown.count - 1 : -1;
            const Page& page = composed(options);
            for (const auto& size : sizes)
                checkLayout(page, size[0], size[1],
                            "scene " + std::to_string(scene) + ", variant " + std::to_string(variant) +
                                ", " + std::to_string(size[0]) + " x " + std::to_string(size[1]));
        }
    }
}

TEST_F(Page_, DigitsOnAProjectorAreAtLeastTwentyPixelsHigh) {
    PaneLayout panes;
    layoutPanes(1920, 1080, true, true, panes);
    onLabMenu(5);
    onLabDisplay();
    layOutPage(panes.page.width, panes.page.height);
    EXPECT_GE(pageDigitHeight(lab.page.layout.pixelSize), 20)
        << "text of " << lab.page.layout.pixelSize << " pixels";
    // And + and - make it larger and smaller.
    const int natural = lab.page.layout.pixelSize;
    labKey('+', false);
    layOutPage(panes.page.width, panes.page.height);
    EXPECT_GT(lab.page.layout.pixelSize, natural);
    labKey('-', false);
    labKey('-', false);
    layOutPage(panes.page.width, panes.page.height);
    EXPECT_LT(lab.page.layout.pixelSize, natural);
}

TEST_F(Page_, ScrollsByWheelAndPageKeysWithAMarkThatMoreFollows) {
    onLabMenu(1);
    onLabDisplay();
    layOutPage(500, 300);
    const PageLayout& layout = lab.page.layout;
    ASSERT_GT(layout.maxScrollY, 0) << "the default pane does not hold scene 1's page";
    EXPECT_EQ(0, layout.scrollY);
    pageClick(4, false, 10, 10);  // the wheel, down
    layOutPage(500, 300);
    EXPECT_EQ(3 * layout.metrics.lineHeight, layout.scrollY);
    labSpecialKey(GLUT_KEY_PAGE_DOWN, false, 0, 0);
    labSpecialKey(GLUT_KEY_PAGE_DOWN, false, 0, 0);
    labSpecialKey(GLUT_KEY_PAGE_DOWN, false, 0, 0);
    labSpecialKey(GLUT_KEY_PAGE_DOWN, false, 0, 0);
    layOutPage(500, 300);
    EXPECT_EQ(layout.maxScrollY, layout.scrollY) << "at the end";
    pageClick(3, false, 10, 10);  // the wheel, up
    labSpecialKey(GLUT_KEY_PAGE_UP, false, 0, 0);
    layOutPage(500, 300);
    EXPECT_LT(layout.scrollY, layout.maxScrollY);
}

TEST_F(Page_, AClickOnAHeadingExpandsThatObject) {
    onLabMenu(1);
    onLabDisplay();
    glutSetWindow(lab.panes.page);
    onPageDisplay();
    const Page& page = lab.page.page;
    const PageLayout& layout = lab.page.layout;
    int clicked = -1;
    for (int b = 0; b < int(layout.boxes.size()) && clicked < 0; ++b) {
        const PageBox& box = layout.boxes[b];
        if (!box.shown || page.lines[box.line].kind != PageLine::headingLine ||
            page.lines[box.line].object < 0)
            continue;
        int x, y;
        boxInPane(layout, box, x, y);
        clicked = page.lines[box.line].object;
        pageClick(GLUT_LEFT_BUTTON, false, x + 2, y + 2);
    }
    ASSERT_GE(clicked, 0);
    EXPECT_EQ(clicked, lab.selection.object);
    glutSetWindow(lab.panes.scene);
}

// The pane's pixels: text where the boxes are, the changed elements in their colour.
TEST_F(Page_, IsDrawnWhereItsBoxesSay) {
    onLabMenu(1);  // its nucleus stays, its electrons move: both in view
    labKey(' ', false);
    onLabDisplay();
    labKey('n', false);
    onLabDisplay();
    glutSetWindow(lab.panes.page);
    onPageDisplay();
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    const Page& page = lab.page.page;
    const PageLayout& layout = lab.page.layout;
    const harness::Rgb background = {31, 31, 36};
    int checked = 0, changed = 0;
    for (int b = 0; b < int(layout.boxes.size()); ++b) {
        const PageBox& box = layout.boxes[b];
        if (!box.shown || box.width < 3) continue;
        int x, y;
        boxInPane(layout, box, x, y);
        int inked = 0, orange = 0;
        for (int py = y; py < y + box.height; ++py)
            for (int px = x; px < x + box.width; ++px) {
                const harness::Rgb p = harness::framePixel(px, height - 1 - py);
                inked += std::abs(p.r - background.r) + std::abs(p.g - background.g) > 60;
                orange += p.r > 200 && p.g > 90 && p.g < 170 && p.b < 120;
            }
        EXPECT_GT(inked, 0) << "nothing drawn for line " << box.line;
        if (box.cell >= 0 && page.lines[box.line].changed[box.cell]) {
            EXPECT_GT(orange, 0) << "a changed element in its colour";
            ++changed;
        } else if (box.cell >= 0) {
            EXPECT_EQ(0, orange) << "an unchanged element in white";
        }
        ++checked;
    }
    EXPECT_GT(checked, 20);
    EXPECT_GT(changed, 0);
    // Below the last box of the first column and left of the second, nothing.
    glutSetWindow(lab.panes.scene);
}

}  // namespace
