// Selection and edits: Tab's order of objects and the projection, the call
// and argument chosen, and what [ ] { }, typed digits, a drag, x, Delete,
// Backspace and R make of them.
#pragma once

#include <string>

#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"

constexpr double fineStep = 0.1;  // { and }, and a drag with Shift, as a share of a step

// Tab's order: no selection, each noted object (its first call's first
// argument selected), the projection's call, no selection again.
void selectObject(int step);
// The note of the expanded object in the frame shown, or null.
const ObjectNote* expandedNote();
// An argument selected that an edit can change.
bool argumentSelected();
// Up and down choose a call of the expanded chain, left and right an argument.
void moveSelection(int calls, int arguments);
// One step of the selected argument: a degree angle by 5, an axis by 0.1, a
// distance by a tenth of the chain's largest distance's power of ten.
double selectedStep();
// The scene pane's projection issued again, with the edits as they stand now.
void reissueProjection();
// The selected argument changed by delta, or set to value.
void editSelected(bool set, double amount);
// The selected call's name: "glRotatef", "glOrtho"; "" for none.
const char* selectedCallName();
// Every argument of the selected call at once, from a whole call typed
// ("glOrtho(-100, 100, -100, 100, -200, 200)"), checked once as that call.
void editSelectedCall(const std::string& typed);
// x and Delete: the selected call swapped with the next, or switched off and on.
void swapSelected();
void toggleSelected();
// Backspace: the selected object's chain, or the projection, as the lesson has it.
void resetSelected();
// A key typed while an argument is selected: true where it went into the value.
bool typeIntoEntry(unsigned char key);
// Which argument of a call's text a byte falls in: the commas before it
// after the opening parenthesis (or, for the program's own translation,
// after its " = "); -1 before the arguments.
int argumentAt(const char* text, int byte);
// A refusal said longer than its time is said no more (the page drawn again
// without it); the lab's timer asks.
void forgetRefusalAfterItsTime();
// An edit made by hand, unless refused: a try at an exercise's target. A
// drag counts once; putting calls back (Backspace, R) counts none.
void countEditTried(EditRefusal why);
// After an edit: the frame shown drawn again with it (the next frame where
// the scene runs), the page and the outside view with it; why it was
// refused, or none.
void showEdit(EditRefusal why, bool projection);
