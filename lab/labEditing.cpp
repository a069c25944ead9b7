/*
 * Turns the selection on the matrix page into edits of the scene's calls. The shared selection
 * names either the projection or one call of one noted object, and an argument in it; the notes of
 * the last drawn frame tell which chain part and slot that call came from. Typed text, steps and
 * swaps go through the chain edit functions, and their result goes to showEdit, which records a
 * refusal, redraws the scene and posts the panes. That redraw renews the notes, so a note looked
 * up before showEdit must not be used after it.
 */
#include "lab/labEditing.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/chainEdits.h"
#include "lab/labShownFrame.h"
#include "lab/labState.h"
#include "lab/matrixNotes.h"
#include "lab/numberText.h"
#include "math/vectorMath.h"
#include "platform/glHeaders.h"

namespace {

// Zero where the scene has no projection to edit, which makes argumentSelected false for it.
int projectionArgumentCount() {
    ProjectionCall applied, lesson;
    if (!projectionApplied(currentScene, applied, lesson)) return 0;
    return argumentCount(applied.kind);
}

// An index kept among count places: 0 where there are none.
int withinCount(int index, int count) {
    // With 3 places, 5 becomes 2 and -1 becomes 0.
    return index >= count ? (count > 0 ? count - 1 : 0) : index < 0 ? 0 : index;
}

// The size of one step of [ and ] for a value of the given magnitude: a
// tenth of its power of ten, so 300 steps by 10 and 2.5 by 0.1.
double stepFor(double magnitude) {
    // Written as a negation so that NaN takes the fallback too; zero would otherwise reach log10.
    if (!(magnitude > 1e-6)) return 0.1;
    return std::pow(10.0, std::floor(std::log10(magnitude))) / 10.0;
}

constexpr double angleStep = 5.0;                          // degrees per [ or ]

constexpr double axisStep = 0.1;

// What a whole call typed after Enter begins with: the selected call's name
// and what opens its arguments.
std::string callOpening() {
    const std::string name = selectedCallName();
    return name + (!name.empty() && name.back() == '=' ? " " : "(");
}


}  // namespace

// Despite the name, a refused edit is not counted.
void countEditTried(EditRefusal why) {
    if (why == EditRefusal::none) ++exercises.editsTried;
}

void showEdit(EditRefusal why, bool projection) {
    noteRefusal(why);
    if (why != EditRefusal::none) selection.follow = true;  // the page shows why, by the call
    selection.entering = false;
    // Comes before the redraw below, so that the frame is noted with the new projection.
    if (projection) reissueProjection();
    // The frame shown noted again with the edit at once: a key typed before
    // the pane draws again (a burst, a slow machine) reads the calls as they
    // now stand, not the order or values of the frame before the edit.
    if (frames.shown.valid && frames.shown.scene == currentScene) {
        const InPane inScene(panes.scene);
        // True draws the shown frame again instead of advancing the animation, so an edit costs no
        // frame.
        drawSceneFrame(true);
    }
    postScene();
    postPage();
    postOutside();
}

void forgetRefusalAfterItsTime() {
    if (selection.refusal == EditRefusal::none ||
        glutGet(GLUT_ELAPSED_TIME) - selection.refusedAt <= refusalShownMs)
        return;
    selection.refusal = EditRefusal::none;
    postPage();
}

// Walks a ring of none (-1), the objects, then the projection (count). With two objects, forward
// steps give -1, 0, 1, 2 and -1 again; a backward step from none lands on the projection.
void selectObject(int step) {
    const int count = frameNotes.count;
    int position = selection.projection ? count : selection.object;  // -1 for none
    if (step > 0) {
        position = position + 1 > count ? -1 : position + 1;
    } else {
        position = position < 0 ? count : position - 1;
    }
    selection.projection = position == count;
    selection.object = selection.projection ? -1 : position;
    selection.call = selection.object >= 0 ? 0 : -1;
    selection.argument = 0;
    selection.entering = false;
    selection.refusal = EditRefusal::none;
    selection.picked = false;  // Tab follows the object's origin
    selection.follow = true;
    postPage();
    postOutside();  // which marks the point followed
}

// The range is checked at each call because the selection outlives the frame it was made in, and a
// later frame may note fewer objects.
const ObjectNote* expandedNote() {
    return selection.object >= 0 && selection.object < frameNotes.count
               ? &frameNotes.objects[selection.object]
               : nullptr;
}

// Once this is true and the projection is not selected, expandedNote is not null and the call
// index is in range; the edit functions below dereference the note on that ground.
bool argumentSelected() {
    if (selection.projection) return selection.argument < projectionArgumentCount();
    const ObjectNote* note = expandedNote();
    return note != nullptr && selection.call >= 0 && selection.call < note->stepCount &&
           selection.argument < argumentCount(note->steps[selection.call].call);
}

void moveSelection(int calls, int arguments) {
    if (selection.projection) {
        selection.argument = withinCount(selection.argument + arguments, projectionArgumentCount());
    } else if (const ObjectNote* note = expandedNote()) {
        // The call moves first, since the argument is then limited by the new call's argument
        // count: from the fourth argument of one call, a move to a call with three ends on its
        // third.
        selection.call = withinCount(selection.call + calls, note->stepCount);
        selection.argument = withinCount(selection.argument + arguments,
                                       argumentCount(note->steps[selection.call].call));
    }
    selection.entering = false;
    selection.follow = true;
    postPage();
}

// The amount one bracket key adds, also the base for the fine keys and for drags.
double selectedStep() {
    if (!argumentSelected()) return 0.0;
    if (selection.projection) {
        ProjectionCall applied, lesson;
        if (!projectionApplied(currentScene, applied, lesson)) return 0.0;
        if (applied.kind == ProjectionCall::perspective) {
            if (selection.argument == 0) return angleStep;
            if (selection.argument == 1) return 0.1;
            // The remaining two arguments are each stepped by their own size.
            return stepFor(std::fabs(lesson.arguments[selection.argument]));
        }
        // The six bounds share one step, taken from the largest: with a bound of 300 beside one of
        // 0, both move by 10.
        double largest = 0.0;
        for (int k = 0; k < 6; ++k) largest = std::fmax(largest, std::fabs(lesson.arguments[k]));
        return stepFor(largest);
    }
    const ObjectNote* note = expandedNote();
    const ChainStep& step = note->steps[selection.call];
    if (step.call == ChainCall::rotate || step.call == ChainCall::ownRotation) {
        if (selection.argument > 0) return axisStep;
        // The two rotations take their angle in different units: 5 degrees for one, about 0.087
        // radians for the other.
        return step.call == ChainCall::rotate ? angleStep : angleStep * radiansPerDegree;
    }
    // Calls other than rotations step by the largest translation in the whole chain, so a
    // component that is 0 still moves at the scale of its neighbours. A chain without translations
    // gives 0, for which stepFor answers 0.1.
    double largest = 0.0;
    for (int s = 0; s < note->stepCount; ++s) {
        const ChainCall call = note->steps[s].call;
        if (call != ChainCall::translate && call != ChainCall::ownTranslate) continue;
        for (int a = 0; a < 3; ++a) largest = std::fmax(largest, std::fabs(note->arguments[s][a]));
    }
    return stepFor(largest);
}

void reissueProjection() {
    // The size queries answer for the current window, so the scene pane must be current before
    // they run.
    const InPane inScene(panes.scene);
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

// With set, amount replaces the argument; without it, amount is added.
void editSelected(bool set, double amount) {
    if (!argumentSelected()) return;
    if (selection.projection) {
        const EditRefusal why = set ? setProjectionArgument(currentScene, selection.argument, amount)
                                    : changeProjectionArgument(currentScene, selection.argument, amount);
        // A drag calls this for every pointer movement, so its changes are left out of the count.
        if (!selection.dragging) countEditTried(why);
        showEdit(why, true);
        return;
    }
    const ObjectNote* note = expandedNote();
    const ChainPart& part = *note->parts[selection.call];
    const int slot = note->slots[selection.call];
    const float shownValue = note->arguments[selection.call][selection.argument];
    const EditRefusal why = set ? setArgument(part, slot, selection.argument, float(amount), shownValue)
                                : changeArgument(part, slot, selection.argument, float(amount));
    if (!selection.dragging) countEditTried(why);
    showEdit(why, false);
}

const char* selectedCallName() {
    if (selection.projection) {
        ProjectionCall applied, lesson;
        if (!projectionApplied(currentScene, applied, lesson)) return "";
        return callName(applied.kind);
    }
    const ObjectNote* note = expandedNote();
    if (note == nullptr || selection.call < 0 || selection.call >= note->stepCount) return "";
    return callName(note->steps[selection.call].call);
}

// The text is parsed whole before anything is stored, so a wrong name, a wrong count or a bad
// number leaves every argument as it was.
void editSelectedCall(const std::string& typed) {
    if (!argumentSelected()) return;
    std::vector<double> values;
    const ObjectNote* note = selection.projection ? nullptr : expandedNote();
    const int count = selection.projection ? projectionArgumentCount()
                                           : argumentCount(note->steps[selection.call].call);
    switch (parseCallText(typed, selectedCallName(), count, values)) {
        case CallTextProblem::none: break;
        // Nothing was changed, so the projection need not be issued again, even when it is the one
        // selected.
        case CallTextProblem::otherName: showEdit(EditRefusal::otherCall, false); return;
        case CallTextProblem::argumentCount: showEdit(EditRefusal::argumentCount, false); return;
        case CallTextProblem::notANumber: showEdit(EditRefusal::notANumber, false); return;
    }
    if (selection.projection) {
        const EditRefusal why = setProjectionArguments(currentScene, values.data(), count);
        countEditTried(why);
        showEdit(why, true);
        return;
    }
    float asFloats[4], shown[4];
    for (int a = 0; a < count; ++a) {
        asFloats[a] = float(values[size_t(a)]);
        shown[a] = note->arguments[selection.call][a];
    }
    const EditRefusal why =
        setArguments(*note->parts[selection.call], note->slots[selection.call], asFloats, shown, count);
    countEditTried(why);
    showEdit(why, false);
}

void swapSelected() {
    const ObjectNote* note = selection.projection ? nullptr : expandedNote();
    if (note == nullptr || selection.call < 0 || selection.call >= note->stepCount) return;
    const EditRefusal why = swapWithNext(*note->parts[selection.call], note->slots[selection.call]);
    // The selection stays where it is, so that x again swaps the two back.
    countEditTried(why);
    showEdit(why, false);
}

void toggleSelected() {
    const ObjectNote* note = selection.projection ? nullptr : expandedNote();
    if (note == nullptr || selection.call < 0 || selection.call >= note->stepCount) return;
    toggleStep(*note->parts[selection.call], note->slots[selection.call]);
    countEditTried(EditRefusal::none);
    showEdit(EditRefusal::none, false);
}

// Undoes the edits of all the selected object's chain parts, not just of the selected call.
void resetSelected() {
    if (selection.projection) {
        resetProjectionEdits(currentScene);
        showEdit(EditRefusal::none, true);
    } else if (const ObjectNote* note = expandedNote()) {
        resetPartEdits(note->chainParts, note->partCount);
        showEdit(EditRefusal::none, false);
    }
}

// True means the key was used up here; on false labKey goes on to treat it as a command. That is
// why a minus starts a value while an argument is selected and zooms out otherwise.
bool typeIntoEntry(unsigned char key) {
    if (!argumentSelected()) return false;
    // A digit, a point, a minus or a parenthesis begins a value; once begun,
    // every character typed is part of it, and the whole of it must be a
    // number, or a whole call. Enter with nothing typed begins the whole
    // call, its name written.
    const bool begins = (key >= '0' && key <= '9') || key == '.' || key == '-' || key == '(';
    const bool printable = key >= ' ' && key != 127;
    if (!selection.entering && (begins || key == '\r' || key == '\n')) {
        selection.entering = true;
        // A key that begins a value falls through and is appended below, while Enter only opens
        // the entry and must return here, or it would be taken as finishing it.
        selection.entry = begins ? "" : callOpening();
        if (!begins) {
            postPage();
            return true;
        }
    }
    if (selection.entering && printable) {
        selection.entry += char(key);
        postPage();
        return true;
    }
    if (!selection.entering) return false;
    if (key == 8) {  // Backspace, within the value
        if (!selection.entry.empty()) selection.entry.pop_back();
        // An emptied entry is closed, so the next Backspace resets the edits instead.
        if (selection.entry.empty()) selection.entering = false;
        postPage();
        return true;
    }
    if (key == 27) {  // Escape: the value left as it was
        // The selection stays; a second Escape reaches labKey, which clears it.
        selection.entering = false;
        postPage();
        return true;
    }
    if (key == '\r' || key == '\n') {
        double value = 0.0;
        // Each of the three outcomes ends in showEdit, which closes the entry.
        if (isCallText(selection.entry)) {
            editSelectedCall(selection.entry);
        } else if (parseDecimal(selection.entry, value)) {
            editSelected(true, value);
        } else {
            showEdit(EditRefusal::notANumber, false);
        }
        return true;
    }
    return false;
}

// Counts the commas before the clicked byte. In "glTranslatef(1, 2, 3)" the arguments start at
// byte 13, so byte 16, the 2, gives argument 1, and a click on a comma belongs to the argument
// before it.
int argumentAt(const char* text, int byte) {
    // An " = " ahead of any parenthesis marks an assignment, whose values start right after it; a
    // parenthesis in its right side is then not taken for the opening one.
    const char* assignment = std::strstr(text, " = ");
    const char* open = std::strchr(text, '(');
    const char* start = assignment != nullptr && (open == nullptr || assignment < open)
                            ? assignment + 3 : open != nullptr ? open + 1 : nullptr;
    // A click on the name, or on a line with no arguments, gives -1, which pageClick turns into
    // the first argument selected without a drag.
    if (start == nullptr || byte < int(start - text)) return -1;
    int argument = 0;
    for (const char* c = start; c < text + byte && *c != '\0'; ++c)
        if (*c == ',') ++argument;
    return argument;
}
