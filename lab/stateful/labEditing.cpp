/*
 * Turns keys and typed text into edits of the calls on the page. lab.selection names either the
 * projection or an object with one of its calls and arguments; an editing function checks it,
 * finds the call in the notes of the frame shown, changes lab.edits and hands the refusal, or
 * none, to showEdit. showEdit ends the typing, notes the frame again and has the panes redrawn.
 * Typed characters gather in typeIntoEntry, which on Enter goes to editSelected for one number and
 * to editSelectedCall for a whole call.
 */
#include "lab/stateful/labEditing.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/numberText.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "math/vectorMath.h"
#include "platform/glHeaders.h"

namespace {

// 0 where the scene has no projection to edit, which makes argumentSelected false for the
// projection.
int projectionArgumentCount() {
    ProjectionCall applied, lesson;
    if (!projectionApplied(lab.edits, currentScene, applied, lesson)) return 0;
    return argumentCount(applied.kind);
}

// An index kept among count places: 0 where there are none.
int withinCount(int index, int count) {
    // Among 3 places, 5 becomes 2 and -1 becomes 0.
    return index >= count ? (count > 0 ? count - 1 : 0) : index < 0 ? 0 : index;
}

// The size of one step of [ and ] for a value of the given magnitude: a
// tenth of its power of ten, so 300 steps by 10 and 2.5 by 0.1.
double stepFor(double magnitude) {
    // Written as a negation so that a NaN is caught along with zero and tiny magnitudes, whose
    // logarithm would give no usable step.
    if (!(magnitude > 1e-6)) return 0.1;
    return std::pow(10.0, std::floor(std::log10(magnitude))) / 10.0;
}

constexpr double angleStep = 5.0;                          // degrees per [ or ]

constexpr double axisStep = 0.1;

// What a whole call typed after Enter begins with: the selected call's name
// and what opens its arguments.
std::string callOpening() {
    const std::string name = selectedCallName();
    // A name that ends in an equals sign is an assignment, so a space follows it and not a
    // parenthesis.
    return name + (!name.empty() && name.back() == '=' ? " " : "(");
}


}  // namespace

void countEditTried(EditRefusal why) {
    if (why == EditRefusal::none) ++lab.exercises.editsTried;
}

// Every edit, made or refused, ends here. projection says that the projection's edits changed, so
// its matrix must be issued again before the frame is drawn; a refusal found while reading the
// typed text passes false, as nothing has changed yet.
void showEdit(EditRefusal why, bool projection) {
    noteRefusal(why);
    if (why != EditRefusal::none) lab.selection.follow = true;  // the page shows why, by the call
    stopTyping(Typing::argument);
    if (projection) reissueProjection();
    // The frame shown noted again with the edit at once: a key typed before
    // the pane draws again (a burst, a slow machine) reads the calls as they
    // now stand, not the order or values of the frame before the edit.
    if (lab.frames.shown.valid && lab.frames.shown.scene == currentScene) {
        const InPane inScene(lab.panes.scene);
        drawSceneFrame(true);
    }
    postScene();
    postPage();
    postOutside();
}

void forgetRefusalAfterItsTime() {
    // The time is compared strictly: a refusal exactly refusalShownMs old is still shown.
    if (lab.selection.refusal == EditRefusal::none ||
        glutGet(GLUT_ELAPSED_TIME) - lab.selection.refusedAt <= refusalShownMs)
        return;
    lab.selection.refusal = EditRefusal::none;
    postPage();
}

void selectObject(int step) {
    const int count = lab.notes.shown.count;
    // The places form a ring: -1 for nothing, 0 to count - 1 for the objects, count for the
    // projection. With 2 objects, stepping forward goes 0, 1, 2 (the projection), -1, and then 0
    // again; stepping back from -1 gives 2.
    int position = lab.selection.projection ? count : lab.selection.object;  // -1 for none
    if (step > 0) {
        position = position + 1 > count ? -1 : position + 1;
    } else {
        position = position < 0 ? count : position - 1;
    }
    lab.selection.projection = position == count;
    lab.selection.object = lab.selection.projection ? -1 : position;
    // An object starts at its first call; the projection has a single call, so no call index is
    // kept for it.
    lab.selection.call = lab.selection.object >= 0 ? 0 : -1;
    lab.selection.argument = 0;
    stopTyping(Typing::argument);
    lab.selection.refusal = EditRefusal::none;
    lab.selection.picked = false;  // Tab follows the object's origin
    lab.selection.follow = true;
    postPage();
    postOutside();  // which marks the point followed
}

// The pointer leads into the notes of the frame shown, which showEdit has written again, so take
// what is needed from it before calling showEdit. Null when no object is selected or the frame
// shown has fewer objects.
const ObjectNote* expandedNote() {
    return lab.selection.object >= 0 && lab.selection.object < lab.notes.shown.count
               ? &lab.notes.shown.objects[lab.selection.object]
               : nullptr;
}

// The check the editing functions rely on before they index the note's steps and arguments: the
// selection can outlast the frame it was made on, and a call without arguments has none to select.
bool argumentSelected() {
    if (lab.selection.projection) return lab.selection.argument < projectionArgumentCount();
    const ObjectNote* note = expandedNote();
    return note != nullptr && lab.selection.call >= 0 && lab.selection.call < note->stepCount &&
           lab.selection.argument < argumentCount(note->steps[lab.selection.call].call);
}

void moveSelection(int calls, int arguments) {
    if (lab.selection.projection) {
        lab.selection.argument = withinCount(lab.selection.argument + arguments, projectionArgumentCount());
    } else if (const ObjectNote* note = expandedNote()) {
        lab.selection.call = withinCount(lab.selection.call + calls, note->stepCount);
        // Held within the arguments of the call just chosen, which may have fewer: from the fourth
        // argument of a rotation, moving to a translation lands on its third.
        lab.selection.argument = withinCount(lab.selection.argument + arguments,
                                       argumentCount(note->steps[lab.selection.call].call));
    }
    stopTyping(Typing::argument);
    lab.selection.follow = true;
    postPage();
}

// The step suits the kind of argument and the size of the numbers around it; 0 when no argument is
// selected.
double selectedStep() {
    if (!argumentSelected()) return 0.0;
    if (lab.selection.projection) {
        ProjectionCall applied, lesson;
        if (!projectionApplied(lab.edits, currentScene, applied, lesson)) return 0.0;
        if (applied.kind == ProjectionCall::perspective) {
            // Field of view in degrees, then the aspect ratio; the near and far distances that
            // follow differ too much in size to share a step, so each has its own. A near of 1
            // steps by 0.1, a far of 400 by 10.
            if (lab.selection.argument == 0) return angleStep;
            if (lab.selection.argument == 1) return 0.1;
            return stepFor(std::fabs(lesson.arguments[lab.selection.argument]));
        }
        // The six bounds share one step, taken from the largest, so that a bound of 0 beside one
        // of 100 also moves by 10. The lesson's values are used, not the edited ones, so the step
        // stays the same as the bounds change.
        double largest = 0.0;
        for (int k = 0; k < 6; ++k) largest = std::fmax(largest, std::fabs(lesson.arguments[k]));
        return stepFor(largest);
    }
    const ObjectNote* note = expandedNote();
    const ChainStep& step = note->steps[lab.selection.call];
    if (step.call == ChainCall::rotate || step.call == ChainCall::ownRotation) {
        if (lab.selection.argument > 0) return axisStep;
        // The program's own rotation takes radians, so its step is the same 5 degrees converted,
        // about 0.087.
        return step.call == ChainCall::rotate ? angleStep : angleStep * radiansPerDegree;
    }
    // The largest component over all the translations of the object sets the step, so that a 0
    // moves on the scale of the rest: with a -100 anywhere in the chain, each component steps by
    // 10.
    double largest = 0.0;
    for (int s = 0; s < note->stepCount; ++s) {
        const ChainCall call = note->steps[s].call;
        if (call != ChainCall::translate && call != ChainCall::ownTranslate) continue;
        for (int a = 0; a < 3; ++a) largest = std::fmax(largest, std::fabs(note->arguments[s][a]));
    }
    return stepFor(largest);
}

// Runs the scene's reshape handler again at the pane's present size. glutGet answers for the
// current window, so the scene pane has to be current before the size is asked.
void reissueProjection() {
    const InPane inScene(lab.panes.scene);
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

// With set, amount is the new value; without it, amount is the change to make.
void editSelected(bool set, double amount) {
    if (!argumentSelected()) return;
    if (lab.selection.projection) {
        const EditRefusal why = set ? setProjectionArgument(lab.edits, currentScene, lab.selection.argument, amount)
                                    : changeProjectionArgument(lab.edits, currentScene, lab.selection.argument, amount);
        // A drag makes many small edits, so they are not counted here one by one.
        if (!lab.selection.dragging) countEditTried(why);
        showEdit(why, true);
        return;
    }
    const ObjectNote* note = expandedNote();
    // The selection counts calls over the whole object, while edits are kept by part and by slot
    // within the part; the note translates one into the other.
    const ChainPart& part = *note->parts[lab.selection.call];
    const int slot = note->slots[lab.selection.call];
    const float shownValue = note->arguments[lab.selection.call][lab.selection.argument];
    const EditRefusal why = set ? setArgument(lab.edits, part, slot, lab.selection.argument, float(amount), shownValue)
                                : changeArgument(lab.edits, part, slot, lab.selection.argument, float(amount));
    if (!lab.selection.dragging) countEditTried(why);
    showEdit(why, false);
}

// Empty when no call is selected, so callers need not check first.
const char* selectedCallName() {
    if (lab.selection.projection) {
        ProjectionCall applied, lesson;
        if (!projectionApplied(lab.edits, currentScene, applied, lesson)) return "";
        return callName(applied.kind);
    }
    const ObjectNote* note = expandedNote();
    if (note == nullptr || lab.selection.call < 0 || lab.selection.call >= note->stepCount) return "";
    return callName(note->steps[lab.selection.call].call);
}

// Replaces all arguments of the selected call at once from text such as a name with its list in
// parentheses. Text that does not read as this call, with its number of arguments, changes nothing
// and is not counted as an edit tried.
void editSelectedCall(const std::string& typed) {
    if (!argumentSelected()) return;
    std::vector<double> values;
    const ObjectNote* note = lab.selection.projection ? nullptr : expandedNote();
    const int count = lab.selection.projection ? projectionArgumentCount()
                                           : argumentCount(note->steps[lab.selection.call].call);
    switch (parseCallText(typed, selectedCallName(), count, values)) {
        case CallTextProblem::none: break;
        case CallTextProblem::otherName: showEdit(EditRefusal::otherCall, false); return;
        case CallTextProblem::argumentCount: showEdit(EditRefusal::argumentCount, false); return;
        case CallTextProblem::notANumber: showEdit(EditRefusal::notANumber, false); return;
    }
    if (lab.selection.projection) {
        const EditRefusal why = setProjectionArguments(lab.edits, currentScene, values.data(), count);
        countEditTried(why);
        showEdit(why, true);
        return;
    }
    // Room for a rotation's four arguments, the most a chain call here may have; count must not
    // exceed it.
    float asFloats[4], shown[4];
    for (int a = 0; a < count; ++a) {
        asFloats[a] = float(values[size_t(a)]);
        shown[a] = note->arguments[lab.selection.call][a];
    }
    const EditRefusal why =
        setArguments(lab.edits, *note->parts[lab.selection.call], note->slots[lab.selection.call], asFloats, shown, count);
    countEditTried(why);
    showEdit(why, false);
}

// The projection has only one call, so there is nothing to swap and the key does nothing.
void swapSelected() {
    const ObjectNote* note = lab.selection.projection ? nullptr : expandedNote();
    if (note == nullptr || lab.selection.call < 0 || lab.selection.call >= note->stepCount) return;
    const EditRefusal why = swapWithNext(lab.edits, *note->parts[lab.selection.call], note->slots[lab.selection.call]);
    // The selection stays where it is, so that x again swaps the two back.
    countEditTried(why);
    showEdit(why, false);
}

void toggleSelected() {
    const ObjectNote* note = lab.selection.projection ? nullptr : expandedNote();
    // Only the call is checked, not the argument, so a call without arguments can be switched off
    // too.
    if (note == nullptr || lab.selection.call < 0 || lab.selection.call >= note->stepCount) return;
    toggleStep(lab.edits, *note->parts[lab.selection.call], note->slots[lab.selection.call]);
    countEditTried(EditRefusal::none);
    showEdit(EditRefusal::none, false);
}

void resetSelected() {
    if (lab.selection.projection) {
        resetProjectionEdits(lab.edits, currentScene);
        showEdit(EditRefusal::none, true);
    } else if (const ObjectNote* note = expandedNote()) {
        // Covers all parts of the object's chain, not just the one that holds the selected call. A
        // reset is not counted as an edit tried.
        resetPartEdits(lab.edits, note->chainParts, note->partCount);
        showEdit(EditRefusal::none, false);
    }
}

// True when the key was used up as typing; false leaves it to the caller, where the same key may
// be a command.
bool typeIntoEntry(unsigned char key) {
    if (!argumentSelected()) return false;
    // A digit, a point, a minus or a parenthesis begins a value; once begun,
    // every character typed is part of it, and the whole of it must be a
    // number, or a whole call. Enter with nothing typed begins the whole
    // call, its name written.
    const bool begins = (key >= '0' && key <= '9') || key == '.' || key == '-' || key == '(';
    const bool printable = key >= ' ' && key != 127;
    if (lab.typing != Typing::argument && (begins || key == '\r' || key == '\n')) {
        lab.typing = Typing::argument;
        // A character that begins a value is not stored yet: the entry starts empty and the branch
        // below appends it. Enter itself is never appended, so that case returns at once.
        lab.selection.entry = begins ? "" : callOpening();
        if (!begins) {
            postPage();
            return true;
        }
    }
    if (lab.typing == Typing::argument && printable) {
        lab.selection.entry += char(key);
        postPage();
        return true;
    }
    if (lab.typing != Typing::argument) return false;
    if (key == 8) {  // Backspace, within the value
        if (!lab.selection.entry.empty()) lab.selection.entry.pop_back();
        // Deleting the last character ends the typing, so the next Backspace is no longer taken
        // here.
        if (lab.selection.entry.empty()) stopTyping(Typing::argument);
        postPage();
        return true;
    }
    if (key == 27) {  // Escape: the value left as it was
        stopTyping(Typing::argument);
        postPage();
        return true;
    }
    if (key == '\r' || key == '\n') {
        double value = 0.0;
        // Each of the three outcomes reaches showEdit, which ends the typing, so a refused entry
        // is not kept for correction.
        if (isCallText(lab.selection.entry)) {
            editSelectedCall(lab.selection.entry);
        } else if (parseDecimal(lab.selection.entry, value)) {
            editSelected(true, value);
        } else {
            showEdit(EditRefusal::notANumber, false);
        }
        return true;
    }
    return false;
}

// Finds the argument under a byte of a line of the page by counting the commas before it; -1
// before the arguments begin or where the line has none. In "glTranslatef(1, 2, 3)" the arguments
// start at byte 13, and byte 16, the 2, has one comma before it, so the answer is 1. The result is
// not held to the call's number of arguments.
int argumentAt(const char* text, int byte) {
    const char* assignment = std::strstr(text, " = ");
    const char* open = std::strchr(text, '(');
    // Whichever comes first opens the arguments, so a parenthesis inside an assigned value is not
    // taken for the start of a list.
    const char* start = assignment != nullptr && (open == nullptr || assignment < open)
                            ? assignment + 3 : open != nullptr ? open + 1 : nullptr;
    if (start == nullptr || byte < int(start - text)) return -1;
    int argument = 0;
    for (const char* c = start; c < text + byte && *c != '\0'; ++c)
        if (*c == ',') ++argument;
    return argument;
}
