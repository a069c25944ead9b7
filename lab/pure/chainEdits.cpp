/*
 * Keeps a student's changes to the lessons' chains and projections apart from the lessons
 * themselves, which are never written to. A chain part gets a slot with its own copy at its first
 * change, and the slot is freed when the copy equals the lesson again. A projection keeps a flag
 * and a value for each argument, and projectionToIssue lays these over the lesson's call each time
 * a scene issues it. Setters check the whole new state before storing it, so a refusal leaves
 * everything as it was. EditRefusal::none also comes back where there was nothing to change, such
 * as a slot out of range.
 */
#include "lab/pure/chainEdits.h"

#include <cmath>

#include <cstring>

#include "app/sceneTable.h"
#include "lab/pure/viewingVolume.h"
#include "scenes/viewAngles.h"

namespace {

// An edit belongs to a lesson by address, not by content: two equal parts have separate edits, and
// the lesson must stay where it is while its edit lives. A null lesson marks a free slot.
PartEdit* findEdit(ChainEdits& edits, const ChainPart& lesson) {
    for (PartEdit& edit : edits.parts)
        if (edit.lesson == &lesson) return &edit;
    return nullptr;
}

const PartEdit* findEdit(const ChainEdits& edits, const ChainPart& lesson) {
    for (const PartEdit& edit : edits.parts)
        if (edit.lesson == &lesson) return &edit;
    return nullptr;
}

// The part's edit, made as a copy of the lesson where there is none yet;
// null where every slot is taken.
PartEdit* editOf(ChainEdits& edits, const ChainPart& lesson) {
    // The part's own slot is looked for first; taking the first free one at once could give a part
    // two edits.
    if (PartEdit* edit = findEdit(edits, lesson)) return edit;
    for (PartEdit& edit : edits.parts) {
        if (edit.lesson != nullptr) continue;
        edit.lesson = &lesson;
        edit.part = lesson;
        for (int k = 0; k < maxPartSteps; ++k) edit.origin[k] = k;
        return &edit;
    }
    return nullptr;
}

// An edit that has come back to the lesson is none: its slot is freed.
void dropIfLesson(PartEdit& edit) {
    static const int lessonOrder[maxPartSteps] = {0, 1, 2, 3};
    if (sameApplied(edit.part, edit.origin, *edit.lesson, lessonOrder)) edit.lesson = nullptr;
}

// Only the bounds of the arrays are tested; whether the call takes that many arguments is left to
// the caller.
bool validSlot(const ChainPart& lesson, int slot, int argument) {
    return slot >= 0 && slot < lesson.length && argument >= 0 && argument < 4;
}

bool isRotation(ChainCall call) {
    return call == ChainCall::rotate || call == ChainCall::ownRotation;
}

// An argument of a step as applied given a new offset (a fixed argument's
// value), unless that makes it no number or a rotation about nothing.
EditRefusal placeOffset(ChainEdits& edits, const ChainPart& lesson, int slot, int argument, float offset) {
    // This refers to the lesson or to the edit's copy, whichever applies, so a change builds on
    // the earlier ones.
    const ChainStep& applied = partApplied(edits, lesson).steps[slot];
    if (argument >= argumentCount(applied.call)) return EditRefusal::none;
    ChainAmount amount = applied.amounts[argument];
    amount.offset = offset;
    if (!std::isfinite(amount.offset) || !std::isfinite(valueOf(amount)))
        return EditRefusal::notANumber;
    // Argument 0 is the angle, 1 to 3 the axis, tested with the new value in its place. For
    // glRotatef(5, 0, 1, 0), setting argument 2 to 0 would leave the axis (0, 0, 0) and is
    // refused; setting argument 1 to 1 first makes it possible.
    if (isRotation(applied.call) && argument > 0) {
        float axis[3];
        for (int k = 0; k < 3; ++k)
            axis[k] = k + 1 == argument ? valueOf(amount) : valueOf(applied.amounts[k + 1]);
        if (axis[0] == 0.0f && axis[1] == 0.0f && axis[2] == 0.0f) return EditRefusal::zeroAxis;
    }
    // The slot is asked for only after every test, so a refused change takes none.
    PartEdit* edit = editOf(edits, lesson);
    if (edit != nullptr) {
        edit->part.steps[slot].amounts[argument] = amount;
        dropIfLesson(*edit);
    }
    return EditRefusal::none;
}

}  // namespace

// Scenes count from 1. The lesson is stored anew at each call, since its arguments may follow the
// window, and the call is built again from it. The reference returned is into edits, or is the
// lesson passed in where the scene is out of range.
const ProjectionCall& projectionToIssue(ChainEdits& edits, int scene, const ProjectionCall& lesson) {
    if (scene < 1 || scene > sceneCount) return lesson;
    ProjectionEdit& edit = edits.projections[scene];
    edit.applied = true;
    edit.lesson = lesson;
    edit.call = lesson;
    bool edited = false;
    for (int k = 0; k < 6; ++k)
        if (edit.edited[k]) {
            edit.call.arguments[k] = edit.values[k];
            edited = true;
        }
    // Arguments left as the lesson's follow the window, and may meet an edited one.
    edit.fallback = edited ? projectionRefusal(edit.call) : EditRefusal::none;
    // The lesson is issued whole, but the edited values stay stored: with left edited to 100, a
    // window that makes right 100 too brings the lesson back, and the next window that parts them
    // brings the edit back.
    if (edit.fallback != EditRefusal::none) edit.call = lesson;
    return edit.call;
}

namespace {

// The projection a scene would issue with argument k at value, from its last lesson.
ProjectionCall withArgument(const ProjectionEdit& edit, int argument, double value) {
    // Built from the lesson and the edited values, not from edit.call, which holds the plain
    // lesson during a fallback and would lose the other edits.
    ProjectionCall call = edit.lesson;
    for (int k = 0; k < 6; ++k)
        if (edit.edited[k]) call.arguments[k] = edit.values[k];
    call.arguments[argument] = value;
    return call;
}

}  // namespace

void resetAllEdits(ChainEdits& edits) {
    for (PartEdit& edit : edits.parts) edit.lesson = nullptr;
    for (int scene = 1; scene <= sceneCount; ++scene) resetProjectionEdits(edits, scene);
}

void resetPartEdits(ChainEdits& edits, const ChainPart* const* parts, int count) {
    for (int k = 0; k < count; ++k)
        if (PartEdit* edit = findEdit(edits, *parts[k])) edit->lesson = nullptr;
}

// The call last issued stays in edit.call, so projectionApplied goes on giving it until the next
// projectionToIssue.
void resetProjectionEdits(ChainEdits& edits, int scene) {
    if (scene < 1 || scene > sceneCount) return;
    for (int k = 0; k < 6; ++k) edits.projections[scene].edited[k] = false;
    edits.projections[scene].fallback = EditRefusal::none;
}

bool anyEdits(const ChainEdits& edits) {
    for (const PartEdit& edit : edits.parts)
        if (edit.lesson != nullptr) return true;
    for (int scene = 1; scene <= sceneCount; ++scene)
        for (bool edited : edits.projections[scene].edited)
            if (edited) return true;
    return false;
}

// The delta goes to the offset, so an argument that follows a variable goes on following it:
// earthAngle + 30 changed by 5 becomes earthAngle + 35.
EditRefusal changeArgument(ChainEdits& edits, const ChainPart& lesson, int slot, int argument, float delta) {
    if (!validSlot(lesson, slot, argument)) return EditRefusal::none;
    if (!std::isfinite(delta)) return EditRefusal::notANumber;
    const ChainAmount& amount = partApplied(edits, lesson).steps[slot].amounts[argument];
    return placeOffset(edits, lesson, slot, argument, amount.offset + delta);
}

EditRefusal setArgument(ChainEdits& edits, const ChainPart& lesson, int slot, int argument, float value, float shown) {
    if (!validSlot(lesson, slot, argument)) return EditRefusal::none;
    if (!std::isfinite(value)) return EditRefusal::notANumber;
    const ChainAmount& amount = partApplied(edits, lesson).steps[slot].amounts[argument];
    // A fixed value is set as typed, not as the sum of a difference.
    if (amount.variable == nullptr) return placeOffset(edits, lesson, slot, argument, value);
    // The typed value is meant against the one shown, as the variable may have moved since. With
    // earthAngle + 30 shown as 80, typing 90 adds 10 and gives earthAngle + 40.
    return placeOffset(edits, lesson, slot, argument, amount.offset + (value - shown));
}

EditRefusal setArguments(ChainEdits& edits, const ChainPart& lesson, int slot, const float* values,
                         const float* shown, int count) {
    if (!validSlot(lesson, slot, 0)) return EditRefusal::none;
    const ChainStep& applied = partApplied(edits, lesson).steps[slot];
    if (count != argumentCount(applied.call)) return EditRefusal::argumentCount;
    // The new amounts are gathered here and written only once all have passed, so one bad number
    // leaves the step whole. The axis is judged as typed, all three at once: from (1, 0, 0) to (0,
    // 1, 0) goes through, while setting x alone to 0 would be refused.
    ChainAmount amounts[4];
    for (int a = 0; a < count; ++a) {
        if (!std::isfinite(values[a])) return EditRefusal::notANumber;
        amounts[a] = applied.amounts[a];
        // A fixed value is set as typed, one that follows a variable by the difference.
        amounts[a].offset = amounts[a].variable == nullptr
                                ? values[a]
                                : amounts[a].offset + (values[a] - shown[a]);
        if (!std::isfinite(amounts[a].offset) || !std::isfinite(valueOf(amounts[a])))
            return EditRefusal::notANumber;
    }
    if (isRotation(applied.call) && valueOf(amounts[1]) == 0.0f && valueOf(amounts[2]) == 0.0f &&
        valueOf(amounts[3]) == 0.0f)
        return EditRefusal::zeroAxis;
    if (PartEdit* edit = editOf(edits, lesson)) {
        for (int a = 0; a < count; ++a) edit->part.steps[slot].amounts[a] = amounts[a];
        dropIfLesson(*edit);
    }
    return EditRefusal::none;
}

EditRefusal swapWithNext(ChainEdits& edits, const ChainPart& lesson, int slot) {
    if (slot < 0 || slot >= lesson.length) return EditRefusal::none;
    // A step does not leave its part, so the last one has nothing to change places with.
    if (slot + 1 >= lesson.length) return EditRefusal::lastInPart;
    PartEdit* edit = editOf(edits, lesson);
    if (edit == nullptr) return EditRefusal::none;
    const ChainStep step = edit->part.steps[slot];
    edit->part.steps[slot] = edit->part.steps[slot + 1];
    edit->part.steps[slot + 1] = step;
    // The origin travels with its step, so that its numbers are still compared with its own lesson
    // step. Swapping slot 1 turns {0, 1, 2, 3} into {0, 2, 1, 3}; swapping it again restores the
    // order, and dropIfLesson can free the slot.
    const int origin = edit->origin[slot];
    edit->origin[slot] = edit->origin[slot + 1];
    edit->origin[slot + 1] = origin;
    dropIfLesson(*edit);
    return EditRefusal::none;
}

// The step keeps its place and its arguments while off, so toggling twice returns to the lesson
// and frees the slot.
void toggleStep(ChainEdits& edits, const ChainPart& lesson, int slot) {
    if (slot < 0 || slot >= lesson.length) return;
    if (PartEdit* edit = editOf(edits, lesson)) {
        edit->part.steps[slot].off = !edit->part.steps[slot].off;
        dropIfLesson(*edit);
    }
}

// Calls and variables are not compared: the origin stands for them, so both parts must come from
// the same lesson. Two equal steps that have changed places still count as a difference. Offsets
// are compared exactly, without a tolerance.
bool sameApplied(const ChainPart& a, const int originA[maxPartSteps], const ChainPart& b,
                 const int originB[maxPartSteps]) {
    if (a.length != b.length) return false;
    for (int k = 0; k < a.length; ++k) {
        if (originA[k] != originB[k] || a.steps[k].off != b.steps[k].off) return false;
        for (int n = 0; n < 4; ++n)
            if (a.steps[k].amounts[n].offset != b.steps[k].amounts[n].offset) return false;
    }
    return true;
}

void setPartEdit(ChainEdits& edits, const ChainPart& lesson, const ChainPart& applied,
                 const int origin[maxPartSteps]) {
    static_assert(maxPartSteps == 4, "the lesson's order below names every step");
    static const int lessonOrder[maxPartSteps] = {0, 1, 2, 3};
    // The old edit goes first: if the new state is the lesson there is then nothing left to undo,
    // and otherwise its slot is free for editOf.
    if (PartEdit* edit = findEdit(edits, lesson)) edit->lesson = nullptr;
    if (sameApplied(applied, origin, lesson, lessonOrder)) return;
    PartEdit* edit = editOf(edits, lesson);
    if (edit == nullptr) return;
    // Neither applied nor origin may point into edits.parts, because editOf has just overwritten
    // the slot it took with the lesson.
    edit->part = applied;
    for (int k = 0; k < maxPartSteps; ++k) edit->origin[k] = origin[k];
}

// The reference is into edits or is the lesson itself; read it again after a change, which may
// free or refill the slot.
const ChainPart& partApplied(const ChainEdits& edits, const ChainPart& lesson) {
    const PartEdit* edit = findEdit(edits, lesson);
    return edit == nullptr ? lesson : edit->part;
}

// Gives the lesson's amount for the step now in the slot, wherever the lesson had it: after slots
// 1 and 2 are swapped, slot 1 gives the amounts of lesson step 2. The slot and argument are not
// checked here.
const ChainAmount& lessonAmount(const ChainEdits& edits, const ChainPart& lesson, int slot, int argument) {
    const PartEdit* edit = findEdit(edits, lesson);
    const int origin = edit == nullptr ? slot : edit->origin[slot];
    return lesson.steps[origin].amounts[argument];
}

bool argumentEdited(const ChainEdits& edits, const ChainPart& lesson, int slot, int argument) {
    const PartEdit* edit = findEdit(edits, lesson);
    if (edit == nullptr || !validSlot(lesson, slot, argument)) return false;
    // A step that was only moved is not edited, as it is compared with its own origin; stepMoved
    // tells of the move.
    const ChainAmount& now = edit->part.steps[slot].amounts[argument];
    const ChainAmount& was = lessonAmount(edits, lesson, slot, argument);
    return now.offset != was.offset;
}

bool stepMoved(const ChainEdits& edits, const ChainPart& lesson, int slot) {
    const PartEdit* edit = findEdit(edits, lesson);
    return edit != nullptr && slot >= 0 && slot < lesson.length && edit->origin[slot] != slot;
}

namespace {

// The matrix the call makes, as GL computes it in double and keeps it in
// float; whether it is finite and, in float, has an inverse whose viewing
// volume is finite: what the page, the outside view and GL itself can use.
bool usableMatrix(const ProjectionCall& call) {
    // Column-major, element (row, column) at m[column * 4 + row]. The caller must have ruled out
    // equal bounds and planes, which would divide by zero here.
    const double* a = call.arguments;
    double m[16] = {};
    if (call.kind == ProjectionCall::ortho) {
        m[0] = 2.0 / (a[1] - a[0]);
        m[5] = 2.0 / (a[3] - a[2]);
        m[10] = -2.0 / (a[5] - a[4]);
        m[12] = -(a[1] + a[0]) / (a[1] - a[0]);
        m[13] = -(a[3] + a[2]) / (a[3] - a[2]);
        m[14] = -(a[5] + a[4]) / (a[5] - a[4]);
        m[15] = 1.0;
    } else {
        // Half the angle, in radians: a field of view of 90° gives f = 1 / tan 45° = 1. With near
        // 1 and far 425, m[10] is 426 / -424, about -1.005, and m[14] is 850 / -424, about -2.005.
        const double f = 1.0 / std::tan(a[0] / 2.0 * radiansPerDegree);
        m[0] = f / a[1];
        m[5] = f;
        m[10] = (a[3] + a[2]) / (a[2] - a[3]);
        m[11] = -1.0;
        m[14] = 2.0 * a[3] * a[2] / (a[2] - a[3]);
    }
    Mat44 mProjection;
    for (int e = 0; e < 16; ++e) {
        // A number that is fine in double may overflow here: glOrtho from 0 to 1e-39 gives m[0] =
        // 2e39, beyond a float, and is refused.
        mProjection[e] = static_cast<float>(m[e]);
        if (!std::isfinite(mProjection[e])) return false;
    }
    ViewingVolume volume;
    if (!viewingVolume(mProjection, volume)) return false;
    for (const Vec3& corner : volume.corners)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(corner[k])) return false;
    return std::isfinite(volume.radius) && volume.radius > 0.0f;
}

}  // namespace

EditRefusal projectionRefusal(const ProjectionCall& call) {
    const double* a = call.arguments;
    const int count = argumentCount(call.kind);
    // Finiteness comes first, so that the comparisons below never meet a NaN. Only the arguments
    // this kind of call takes are looked at.
    for (int k = 0; k < count; ++k)
        if (!std::isfinite(a[k])) return EditRefusal::notANumber;
    if (call.kind == ProjectionCall::ortho) {
        // Only equal bounds are refused, not reversed ones: bottom 100 and top -100 give m[5] = 2
        // / -200 = -0.01, a picture with +Y down.
        if (a[0] == a[1] || a[2] == a[3]) return EditRefusal::equalBounds;
        if (a[4] == a[5]) return EditRefusal::equalPlanes;
    } else {
        if (!(a[0] > 0.0 && a[0] < 180.0)) return EditRefusal::badFieldOfView;
        if (!(a[1] > 0.0)) return EditRefusal::badAspect;
        if (!(a[2] > 0.0)) return EditRefusal::nearNotPositive;
        // Far may be less than near here. A far of 0 passes this test too, but makes m[14] zero,
        // so that the matrix has no inverse; that is left to usableMatrix.
        if (a[2] == a[3]) return EditRefusal::equalPlanes;
    }
    return usableMatrix(call) ? EditRefusal::none : EditRefusal::noInverse;
}

EditRefusal setProjectionArgument(ChainEdits& edits, int scene, int argument, double value) {
    if (scene < 1 || scene > sceneCount || argument < 0 || argument >= 6) return EditRefusal::none;
    ProjectionEdit& edit = edits.projections[scene];
    // Until projectionToIssue has run for the scene there is no lesson to lay the value over or
    // compare it with.
    if (!edit.applied) return EditRefusal::none;
    if (argument >= argumentCount(edit.lesson.kind)) return EditRefusal::none;
    if (!std::isfinite(value)) return EditRefusal::notANumber;
    // The value is judged together with the other edited arguments, so whether it is accepted can
    // depend on them. Once stored, it shows in edit.call at the next projectionToIssue.
    const EditRefusal refusal = projectionRefusal(withArgument(edit, argument, value));
    if (refusal != EditRefusal::none) return refusal;
    // The lesson's own value typed again is no edit: it follows the window again.
    edit.edited[argument] = value != edit.lesson.arguments[argument];
    edit.values[argument] = value;
    return EditRefusal::none;
}

EditRefusal changeProjectionArgument(ChainEdits& edits, int scene, int argument, double delta) {
    ProjectionCall applied, lesson;
    if (!projectionApplied(edits, scene, applied, lesson)) return EditRefusal::none;
    // The delta is added to the value last issued, so two changes of 5 to a 45 with no
    // projectionToIssue between them give 50.
    return setProjectionArgument(edits, scene, argument, applied.arguments[argument] + delta);
}

EditRefusal setProjectionArguments(ChainEdits& edits, int scene, const double* values, int count) {
    if (scene < 1 || scene > sceneCount) return EditRefusal::none;
    ProjectionEdit& edit = edits.projections[scene];
    if (!edit.applied) return EditRefusal::none;
    if (count != argumentCount(edit.lesson.kind)) return EditRefusal::argumentCount;
    ProjectionCall call = edit.lesson;
    // All the values are tried at once, since a move one by one may pass through a refused state:
    // taking left and right from -100, 100 to 100, 300 would stop at 100, 100.
    for (int k = 0; k < count; ++k) call.arguments[k] = values[k];
    const EditRefusal refusal = projectionRefusal(call);
    if (refusal != EditRefusal::none) return refusal;
    for (int k = 0; k < count; ++k) {
        edit.edited[k] = values[k] != edit.lesson.arguments[k];  // the lesson's own is no edit
        edit.values[k] = values[k];
    }
    return EditRefusal::none;
}

bool projectionArgumentEdited(const ChainEdits& edits, int scene, int argument) {
    return scene >= 1 && scene <= sceneCount && argument >= 0 && argument < 6 &&
           edits.projections[scene].edited[argument];
}

// On false, applied and lesson are left untouched. During a fallback the two are equal.
bool projectionApplied(const ChainEdits& edits, int scene, ProjectionCall& applied, ProjectionCall& lesson) {
    if (scene < 1 || scene > sceneCount || !edits.projections[scene].applied) return false;
    applied = edits.projections[scene].call;
    lesson = edits.projections[scene].lesson;
    return true;
}

EditRefusal projectionFallback(const ChainEdits& edits, int scene) {
    return scene < 1 || scene > sceneCount ? EditRefusal::none : edits.projections[scene].fallback;
}

namespace {

// The arrow keys' angles, which every scene shares; each scene's own are in its row.
const struct {
    const float* variable;
    const char* name;
} viewAngles[] = {{&rotationX, "rotationX"}, {&rotationY, "rotationY"}};

}  // namespace

const char* variableName(const float* variable) {
    for (const auto& entry : viewAngles)
        if (entry.variable == variable) return entry.name;
    // The null test keeps a fixed argument, whose variable is null, from matching an entry that
    // has no value.
    for (const Scene& scene : scenes)
        for (const SceneVariable& own : scene.animation)
            if (own.value != nullptr && own.value == variable) return own.name;
    return "variable";
}

// The name must match exactly, case included. Null for an unknown one is what makes parseComment
// refuse the comment.
const float* variableNamed(const char* name) {
    for (const auto& entry : viewAngles)
        if (std::strcmp(entry.name, name) == 0) return entry.variable;
    for (const Scene& scene : scenes)
        for (const SceneVariable& own : scene.animation)
            if (own.value != nullptr && std::strcmp(own.name, name) == 0) return own.value;
    return nullptr;
}
