// The lab in-process: its own window and panes, made once per test program
// beside the harness's window, and restarted for each test with the scene
// pane current, as a fresh start of the lab leaves it.
#pragma once

#include <string>

#include "lab/pure/frameNotes.h"
#include "lab/pure/labOptions.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labState.h"
#include "tests/glHarness.h"

namespace harness {

// The lab as a start with these options leaves it, the viewer restarted in
// its scene pane (of the viewer's 300 x 300), every frame read as the real
// program reads it, and no records. The window is made once, 800 x 600.
void restartLab(const LabOptions& options);

// The options of a lab started with no arguments, but for the outside view,
// which is shown: the tests' lab window holds all three panes, the scene pane
// 300 x 300 as the viewer's window.
LabOptions labDefaults();

// The note of the frame shown's object with that (Russian) label, or null.
const ObjectNote* noteNamed(const char* label);

// Whether the window and the scene pane have taken the sizes the lab asked
// for, once the toolkit has carried them out and its answers have come
// (polled for up to 10 seconds).
bool labWindowSettles();

// Whether a line of the page, as the page pane shows it at 500 x 300
// (selection and notes included), holds the text.
bool pageHas(const std::string& text);

// Keys as a student presses them on the page (where the arrow keys choose
// what to edit), then the frame shown drawn again: v ^ > < the arrows, T Tab,
// E Enter, D Delete, B Backspace, \ the next character as itself (\E the
// letter E), any other character its own key.
void onPage(const char* keys);
// The same keys with no frame drawn after them, as a burst faster than the
// frames reaches the lab.
void pressOnPage(const char* keys);

// What p writes to standard output.
std::string printedByP();

// How many pixels of the outside pane, drawn now, are exactly that colour.
int outsidePixelsOf(const unsigned char colour[3]);

class LabTest : public ViewerTest {
protected:
    void SetUp() override { restartLab(labDefaults()); }
    void TearDown() override;
};

// The same, the scene pane's viewport and projection as the design gives
// them, 300 x 300, whatever a test before left.
class LabAtDesignSize : public LabTest {
protected:
    void SetUp() override;
};

// The selected object's point picked in the scene pane, in its coordinates; null where none is.
inline const double* pickedPoint() {
    return lab.selection.picked ? lab.selection.pickedPoint : nullptr;
}

}  // namespace harness
