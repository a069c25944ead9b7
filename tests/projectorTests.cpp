// The lab on a projector's 1920 x 1080 screen, as the back of a room sees
// it: in full screen the page's capital letters at least 28 pixels high and
// the outside view's name scaled with its pane, measured on the pixels
// drawn; the presenter's page (P) with only the projection and the object
// selected, larger still and whole without scrolling.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/sceneTable.h"
#include "lab/pure/frameNotes.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/pagePane.h"
#include "platform/glHeaders.h"
#include "platform/pageFont.h"
#include "tests/labHarness.h"

namespace {

using Projector = harness::LabTest;

// Once the window system has given the window the whole screen and the pane
// the size its layout asks for (polled for up to 10 seconds).
bool paneTakesItsSize(int pane, const PaneRect& wanted) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        glutSetWindow(lab.panes.window);
        const bool screen = glutGet(GLUT_WINDOW_WIDTH) == glutGet(GLUT_SCREEN_WIDTH) &&
                            glutGet(GLUT_WINDOW_HEIGHT) == glutGet(GLUT_SCREEN_HEIGHT) &&
                            lab.window.width == glutGet(GLUT_SCREEN_WIDTH);
        glutSetWindow(pane);
        if (screen && glutGet(GLUT_WINDOW_WIDTH) == wanted.width &&
            glutGet(GLUT_WINDOW_HEIGHT) == wanted.height)
            return true;
        if (std::chrono::steady_clock::now() > until) return false;
        glutMainLoopEvent();
    }
}

// The rows of the current pane's back buffer, top row first, as RGB.
std::vector<unsigned char> paneRows(int width, int height) {
    std::vector<unsigned char> bottomUp(size_t(width) * size_t(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> rows(bottomUp.size());
    const size_t stride = size_t(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[size_t(height - 1 - y) * stride], stride, &rows[size_t(y) * stride]);
    return rows;
}

// How many rows hold ink (a channel above 128) between columns left and
// right, from row top to bottom: a letter's height where only it is there.
int inkHeight(const std::vector<unsigned char>& rows, int width, int left, int right, int top,
              int bottom) {
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned char* p = &rows[(size_t(y) * size_t(width) + size_t(x)) * 3];
            if (p[0] > 128 || p[1] > 128 || p[2] > 128) {
                if (first < 0) first = y;
                last = y;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}

float widthOf(const std::string& text, int size) {
    return pageTextWidth(text.c_str(), int(text.size()), size);
}

class FullScreen : public Projector {
protected:
    void SetUp() override {
        Projector::SetUp();
        ASSERT_EQ(1920, glutGet(GLUT_SCREEN_WIDTH)) << "the test's screen is a projector's";
        labKey('f', false);
        ASSERT_TRUE(lab.panes.fullScreen);
    }
    void TearDown() override {
        if (lab.page.presenter) labKey('P', false);
        if (lab.panes.fullScreen) labKey('f', false);
        Projector::TearDown();
    }
};

TEST_F(FullScreen, CapitalsAreAtLeast28PixelsHighAndTheOutsideNameScales) {
    onLabMenu(1);
    onLabDisplay();
    ASSERT_TRUE(paneTakesItsSize(lab.panes.page, lab.panes.layout.page));
    const int width = lab.panes.layout.page.width, height = lab.panes.layout.page.height;
    layOutPage(width, height);
    const PageLayout& layout = lab.page.layout;
    // The title, "1) Простая модель атома": its П, a capital with no overshoot.
    const PageBox& title = layout.boxes.front();
    ASSERT_EQ(0, title.line);
    const int left = title.x + int(widthOf("1) ", layout.pixelSize)) + 1;
    const int right = title.x + int(widthOf("1) П", layout.pixelSize));
    // Drawn until the pane's buffer has the size too (the window system may
    // answer after the toolkit already says so), for up to 10 seconds.
    int capital = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (capital == 0 && std::chrono::steady_clock::now() < until) {
        glutMainLoopEvent();
        glutSetWindow(lab.panes.page);
        drawPage(lab.page.page, layout, width, height, -1);
        const std::vector<unsigned char> page = paneRows(width, height);
        capital = inkHeight(page, width, left, right, title.y, title.y + title.height);
    }
    EXPECT_GE(capital, 28) << "text of " << layout.pixelSize << " pixels";
    RecordProperty("capitalHeight", capital);

    // The outside view's name, "Вид со стороны", as large as the page's text there.
    ASSERT_TRUE(paneTakesItsSize(lab.panes.outside, lab.panes.layout.outside));
    const int outsideWidth = lab.panes.layout.outside.width, outsideHeight = lab.panes.layout.outside.height;
    int nameHeight = 0;
    while (nameHeight == 0 && std::chrono::steady_clock::now() < until) {
        glutMainLoopEvent();
        glutSetWindow(lab.panes.outside);
        drawOutsideNow();  // shown: the picture stays in the back buffer until the next
        const std::vector<unsigned char> outside = paneRows(outsideWidth, outsideHeight);
        nameHeight = inkHeight(outside, outsideWidth, 2, outsideWidth / 12, 0, outsideHeight / 12);
    }
    RecordProperty("outsideNameHeight", nameHeight);
    EXPECT_GE(nameHeight, 14) << "the outside view's name in a pane " << outsideHeight << " high";
    glutSetWindow(lab.panes.scene);
}

// The presenter's page: the projection and the object selected, whole in
// the pane, in larger type than the whole page; p still prints every object.
TEST_F(FullScreen, ThePresentersPageHoldsTheProjectionAndTheObjectLarge) {
    ASSERT_TRUE(paneTakesItsSize(lab.panes.page, lab.panes.layout.page));
    const int width = lab.panes.layout.page.width, height = lab.panes.layout.page.height;
    for (int scene = 1; scene <= sceneCount; ++scene) {
        onLabMenu(scene);
        onLabDisplay();
        onLabDisplay();
        layOutPage(width, height);
        const int wholePageSize = lab.page.layout.pixelSize;
        for (int object = 0; object < lab.notes.shown.count; ++object) {
            const std::string where =
                "scene " + std::to_string(scene) + ", " + lab.notes.shown.objects[object].object->label;
            labKey(27, false);
            for (int k = 0; k <= object; ++k) labKey('\t', false);
            labKey('P', false);
            layOutPage(width, height);
            const Page& page = lab.page.page;
            int headings = 0, projection = 0, other = 0;
            for (const PageLine& line : page.lines) {
                if (line.kind != PageLine::headingLine || !line.startsBlock) continue;
                ++headings;
                projection += line.projection;
                other += !line.projection && line.object != object;
            }
            EXPECT_EQ(2, headings) << where;
            EXPECT_EQ(1, projection) << where;
            EXPECT_EQ(0, other) << where;
            EXPECT_EQ(0, lab.page.layout.maxScrollY) << where << ": whole without scrolling";
            EXPECT_EQ(0, lab.page.layout.maxScrollX) << where;
            EXPECT_GT(lab.page.layout.pixelSize, wholePageSize) << where;
            if (object == 0) {
                const std::string print = harness::printedByP();
                for (int k = 0; k < lab.notes.shown.count; ++k)
                    EXPECT_NE(std::string::npos, print.find(lab.notes.shown.objects[k].object->label))
                        << where << ": p prints every object";
            }
            labKey('P', false);
        }
    }
}

}  // namespace
