// The help as a teacher meets it: every key the key routines handle has its
// line, in every script; the whole of it fits the window at the lab's sizes
// and large on a projector; h, ? and F1 show it over the panes, and the next
// key takes it away.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "lab/pure/labOptions.h"
#include "lab/stateful/labHelp.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/labWindow.h"
#include "platform/glHeaders.h"
#include "tests/labHarness.h"

namespace {

using Help = harness::LabTest;

// Whether the help pane covers the window, once the toolkit has carried out
// what was asked of it (polled for up to 10 seconds).
bool helpCoversTheWindow() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const InPane here(lab.panes.help);
    for (;;) {
        const bool covers = glutGet(GLUT_WINDOW_X) == 0 && glutGet(GLUT_WINDOW_Y) == 0 &&
                            glutGet(GLUT_WINDOW_WIDTH) == lab.window.width &&
                            glutGet(GLUT_WINDOW_HEIGHT) == lab.window.height;
        if (covers || std::chrono::steady_clock::now() > until) return covers;
        glutMainLoopEvent();
        glutSetWindow(lab.panes.help);
    }
}

std::set<int> explainedCodes() {
    std::set<int> codes;
    for (int r = 0; r < helpRowCount; ++r)
        for (int code : helpRows[r].codes)
            if (code != 0) codes.insert(code);
    return codes;
}

// A key added to a routine without a line in the help fails here, and a
// line for a key no routine handles.
TEST(HelpRows, ExplainEveryKeyTheRoutinesHandleAndNoOther) {
    const std::set<int> explained = explainedCodes();
    std::set<int> handled;
    for (int k = 0; k < labKeyCount; ++k) handled.insert(labKeys[k].code);
    for (int k = 0; k < labSpecialKeyCount; ++k) handled.insert(labSpecialKeys[k].code);
    for (int code : handled) EXPECT_EQ(1u, explained.count(code)) << "no help for key " << code;
    for (int code : explained) EXPECT_EQ(1u, handled.count(code)) << "help for no key " << code;
    for (int r = 0; r < helpRowCount; ++r)
        for (int script = 0; script < 3; ++script) {
            ASSERT_NE(nullptr, helpRows[r].what[script]) << r;
            EXPECT_NE('\0', helpRows[r].what[script][0]) << r;
            EXPECT_EQ(helpRows[r].keys[0] == nullptr, helpRows[r].keys[script] == nullptr) << r;
        }
    EXPECT_EQ(nullptr, helpRows[0].keys[0]) << "the help begins with a heading";
}

// Every row, in each script, within the pane and no two pieces on one
// another, at the text size a reader needs there.
TEST_F(Help, FitsTheWindowAtTheLabsSizesAndLargeOnAProjector) {
    const struct {
        int width, height;
        int leastSize;  // pixels
    } cases[] = {
        {800, 300, 8},     // the lab's first window
        {800, 600, 10},    // with the outside view
        {1280, 720, 18},
        {1920, 1080, 24},  // a projector's full screen
        {1080, 1920, 20},  // a screen on its side
    };
    for (const auto& c : cases)
        for (const Script script : {Script::russian, Script::transliterated, Script::english}) {
            const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                      ", script " + std::to_string(int(script));
            HelpLayout layout;
            layoutHelp(script, c.width, c.height, layout);
            EXPECT_TRUE(layout.fits) << where;
            EXPECT_GE(layout.pixelSize, c.leastSize) << where;
            int rows = 0, headings = 0;
            for (const HelpPiece& piece : layout.pieces) {
                const int w = int(pageTextWidth(piece.text.c_str(), int(piece.text.size()),
                                                layout.pixelSize));
                EXPECT_GE(piece.x, 0) << where << ": " << piece.text;
                EXPECT_LE(piece.x + w, c.width) << where << ": " << piece.text;
                EXPECT_LE(piece.y + layout.metrics.lineHeight, c.height) << where << ": " << piece.text;
                rows += piece.kind == HelpPiece::keys;
                headings += piece.kind == HelpPiece::heading;
            }
            int expectedRows = 0;
            for (int r = 0; r < helpRowCount; ++r) expectedRows += helpRows[r].keys[0] != nullptr;
            EXPECT_EQ(expectedRows, rows) << where;
            EXPECT_EQ(helpRowCount - expectedRows, headings) << where;
            // Keys and what they do sit side by side, and nothing on top of anything.
            for (size_t a = 0; a < layout.pieces.size(); ++a)
                for (size_t b = a + 1; b < layout.pieces.size(); ++b) {
                    const HelpPiece& p = layout.pieces[a];
                    const HelpPiece& q = layout.pieces[b];
                    const int pw = int(pageTextWidth(p.text.c_str(), int(p.text.size()), layout.pixelSize));
                    const int qw = int(pageTextWidth(q.text.c_str(), int(q.text.size()), layout.pixelSize));
                    const bool apart = p.y != q.y || p.x + pw <= q.x || q.x + qw <= p.x;
                    EXPECT_TRUE(apart) << where << ": \"" << p.text << "\" on \"" << q.text << "\"";
                }
        }
}

// The help speaks the page's language: English rows in English, with the
// whole call a student may type written out.
TEST(HelpRows, SpeakEachScript) {
    HelpLayout layout;
    layoutHelp(Script::english, 1280, 720, layout);
    std::string all;
    for (const HelpPiece& piece : layout.pieces) all += piece.text + "\n";
    EXPECT_NE(std::string::npos, all.find("pause and run"));
    EXPECT_NE(std::string::npos, all.find("glOrtho(-100,"));
    layoutHelp(Script::transliterated, 1280, 720, layout);
    for (const HelpPiece& piece : layout.pieces)
        for (unsigned char c : piece.text) EXPECT_LT(c, 0x80) << piece.text;
}

TEST_F(Help, ShowsOverThePanesAndTheNextKeyTakesItAway) {
    const struct {
        const char* name;
        bool special;
        int key;
    } openers[] = {{"h", false, 'h'}, {"?", false, '?'}, {"F1", true, GLUT_KEY_F1}};
    for (const auto& opener : openers) {
        auto press = [&]() {
            opener.special ? labSpecialKey(opener.key, false, 0, 0) : labKey(opener.key, false);
        };
        press();
        ASSERT_TRUE(lab.panes.helpShown) << opener.name;
        EXPECT_TRUE(helpCoversTheWindow()) << opener.name;
        press();  // its own key closes it, and does nothing else
        EXPECT_FALSE(lab.panes.helpShown) << opener.name;
    }
    // Any other key closes it and does what it does.
    const bool paused = lab.frames.paused;
    labKey('h', false);
    labKey(' ', false);
    EXPECT_FALSE(lab.panes.helpShown);
    EXPECT_NE(paused, lab.frames.paused);
    labKey('h', false);
    labSpecialKey(GLUT_KEY_PAGE_DOWN, false, 0, 0);
    EXPECT_FALSE(lab.panes.helpShown);
    // A code beyond the toolkit's special keys, as a storm of events may send: it
    // closes the help, and is no key of the lab's (no code of it overflows).
    for (int code : {-1, 256, 1 << 30, 2147483647}) {
        labKey('h', false);
        labSpecialKey(code, false, 0, 0);
        EXPECT_FALSE(lab.panes.helpShown) << code;
        labSpecialKey(code, false, 0, 0);
    }
    // Escape closes it and leaves the selection.
    onLabDisplay();
    labKey('\t', false);
    const int selected = lab.selection.object;
    ASSERT_GE(selected, 0);
    labKey('?', false);
    labKey(27, false);
    EXPECT_FALSE(lab.panes.helpShown);
    EXPECT_EQ(selected, lab.selection.object);
    // It covers the whole window at any size the window takes.
    for (const char* keys : {"o", "m", "mo", "f"}) {
        for (const char* k = keys; *k != 0; ++k) labKey(*k, false);
        labKey('h', false);
        EXPECT_TRUE(helpCoversTheWindow()) << keys;
        labKey('h', false);
        for (const char* k = keys; *k != 0; ++k) labKey(*k, false);
    }
    // The window back as it was before the next test: every size asked for carried out.
    EXPECT_TRUE(harness::labWindowSettles());
}

}  // namespace

namespace {

// A manual page's text as man shows it: roff's escapes for a hyphen and for
// the fonts taken out.
std::string manualText(const char* path) {
    std::string text;
    if (std::FILE* file = std::fopen(path, "rb")) {
        for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
        std::fclose(file);
    }
    for (const char* escape : {"\\fB", "\\fR", "\\fI", "\\(lq", "\\(rq"})
        for (size_t at; (at = text.find(escape)) != std::string::npos;) text.erase(at, std::strlen(escape));
    for (size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// The lab's manual page names every option --help lists and every key the
// help in the window explains, with what it does; the viewer's, the toolkit's
// options it hands on and its controls.
TEST(ManualPages, SayWhatTheHelpSays) {
    const std::string lab = manualText(MATRIX_TRANSFORMS_SOURCE_DIR "/lab/matrix-transforms-lab.1");
    ASSERT_FALSE(lab.empty());
    const std::string usage = labUsage;
    int options = 0;
    for (size_t at = usage.find("\n  --"); at != std::string::npos; at = usage.find("\n  --", at + 1)) {
        const size_t end = usage.find_first_of(" \n", at + 3);
        const std::string option = usage.substr(at + 3, end - at - 3);
        const std::string name = option.back() == ',' ? option.substr(0, option.size() - 1) : option;
        EXPECT_NE(std::string::npos, lab.find(name)) << name;
        ++options;
    }
    EXPECT_EQ(17, options);
    EXPECT_NE(std::string::npos, lab.find("--no-outside"));
    for (int k = 0; k < helpRowCount; ++k) {
        const HelpRow& row = helpRows[k];
        if (row.keys[2] == nullptr) continue;
        EXPECT_NE(std::string::npos, lab.find(row.keys[2])) << row.keys[2];
        std::string what = row.what[2];
        what[0] = char(std::toupper(static_cast<unsigned char>(what[0])));
        EXPECT_NE(std::string::npos, lab.find(what.substr(0, 30))) << what;
    }
    const std::string viewer = manualText(MATRIX_TRANSFORMS_SOURCE_DIR "/app/matrix-transforms.1");
    for (const char* said : {"-display", "-geometry", "right mouse button", "arrow keys", "Матричные преобразования"})
        EXPECT_NE(std::string::npos, viewer.find(said)) << said;
}

}  // namespace
