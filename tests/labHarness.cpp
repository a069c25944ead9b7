/*
 * Drives the lab in-process as the toolkit would: keys go to the lab's own handlers, frames come
 * from its display callbacks, and results are read from the shared lab state, from pixels or from
 * standard output. The window outlives each test, so a restart resets state instead of making it
 * again. The current GLUT window is shared state too: helpers that switch panes finish on the
 * scene pane, or on the window they found current, and their callers draw relying on that.
 */
#include "tests/labHarness.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/panes.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/matrixNotes.h"

namespace harness {

void restartLab(const LabOptions& options) {
    // Only the first call passes its options to startLab; later ones reach the lab through
    // resetLab alone.
    static bool made = false;
    if (!made) {
        int width = 0, height = 0;
        defaultWindowSize(true, true, width, height);
        glutInitWindowSize(width, height);
        glutInitWindowPosition(0, 0);
        startLab(options);
        windowsMade().push_back(lab.panes.window);
        made = true;
    }
    glutSetWindow(lab.panes.scene);
    restartViewer();
    resetLab(options);
    // Last, so that nothing recorded during the restart reaches the test.
    clearRecords();
}

int outsidePixelsOf(const unsigned char colour[3]) {
    glutSetWindow(lab.panes.outside);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    onOutsideDisplay();
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb p = framePixel(x, y);
            // Adds 1 only where all three channels match: for 255,0,0 a pixel of 254,0,0 adds 0.
            count += p.r == colour[0] && p.g == colour[1] && p.b == colour[2];
        }
    glutSetWindow(lab.panes.scene);
    return count;
}

void onPage(const char* keys) {
    pressOnPage(keys);
    onLabDisplay();  // the frame shown, drawn again with the edit
}

void pressOnPage(const char* keys) {
    glutSetWindow(lab.panes.page);
    for (const char* k = keys; *k != '\0'; ++k) {
        switch (*k) {
            case 'v': labSpecialKey(GLUT_KEY_DOWN, false, 0, 0); break;
            case '^': labSpecialKey(GLUT_KEY_UP, false, 0, 0); break;
            case '>': labSpecialKey(GLUT_KEY_RIGHT, false, 0, 0); break;
            case '<': labSpecialKey(GLUT_KEY_LEFT, false, 0, 0); break;
            case 'T': labKey('\t', false); break;
            case 'E': labKey('\r', false); break;
            case 'D': labKey(127, false); break;  // Delete
            case 'B': labKey(8, false); break;    // Backspace
            case '\\':
                // A lone backslash at the end is sent as itself; stepping past it would land on
                // the terminator and the loop would run off the string.
                if (k[1] != '\0') ++k;
                labKey(static_cast<unsigned char>(*k), false);
                break;
            default: labKey(static_cast<unsigned char>(*k), false); break;
        }
    }
    glutSetWindow(lab.panes.scene);
}

std::string printedByP() {
    // Text still buffered from before would otherwise land in the temporary file.
    std::fflush(stdout);
    std::FILE* file = std::tmpfile();
    const int saved = dup(1);
    dup2(fileno(file), 1);
    labKey('p', false);
    dup2(saved, 1);
    close(saved);
    // Descriptor 1 shared this file's offset, which the output moved to its end.
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
    std::fclose(file);
    return text;
}

bool labWindowSettles() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const int current = glutGetWindow();
    bool settled = false;
    while (!settled && std::chrono::steady_clock::now() < until) {
        glutMainLoopEvent();
        // Read after the events, whose callbacks may change the sizes wanted.
        const int width = lab.window.width, height = lab.window.height;
        glutSetWindow(lab.panes.window);
        const bool window = glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height;
        glutSetWindow(lab.panes.scene);
        settled = window && glutGet(GLUT_WINDOW_WIDTH) == lab.panes.layout.scene.width &&
                  glutGet(GLUT_WINDOW_HEIGHT) == lab.panes.layout.scene.height;
    }
    glutSetWindow(current);
    return settled;
}

bool pageHas(const std::string& text) {
    layOutPage(500, 300);
    // The match is within one line: text wrapped over two is not found.
    for (const PageLine& line : lab.page.page.lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void LabAtDesignSize::SetUp() {
    LabTest::SetUp();
    glutSetWindow(lab.panes.scene);
    onReshape(300, 300);
}

const ObjectNote* noteNamed(const char* label) {
    // The result points into lab.notes.shown, so a later frame can change what it holds.
    for (int k = 0; k < lab.notes.shown.count; ++k)
        if (std::strcmp(lab.notes.shown.objects[k].object->label, label) == 0)
            return &lab.notes.shown.objects[k];
    return nullptr;
}

LabOptions labDefaults() {
    LabOptions options;
    options.outside = 1;  // every pane in the tests' window, the scene at the viewer's size
    return options;
}

void LabTest::TearDown() {
    glutSetWindow(lab.panes.scene);
    ViewerTest::TearDown();
    stopNotes();  // the other suites test the viewer, which takes no notes
    lab.edits = ChainEdits{};  // and edits nothing
    stopCallRecorder();  // and watches no call
    lab.start.edits = nullptr;  // and makes no start's edits
}

}  // namespace harness
