// A student's edits of the scenes' chains and projections. The call
// recorder (lab/stateful/callRecorder.h) issues a part that has been edited as
// edited, every other as the lesson states it. Edits are kept per part (a
// shared part edited once moves every object placed after it) and per scene
// for the projection. Storage is fixed: editing and applying allocate
// nothing.
//
// An argument that follows an animated variable keeps following it: an edit
// changes its offset, so glRotatef(earthAngle, ...) becomes
// glRotatef(earthAngle + 30, ...) and the animation goes on.
#pragma once

#include "app/sceneTable.h"
#include "lab/pure/chainSteps.h"

enum class EditRefusal {
    none,
    notANumber,       // not a finite number
    zeroAxis,         // a rotation about (0, 0, 0)
    lastInPart,       // x on a part's last call: the next call belongs to another part
    equalBounds,      // glOrtho with left = right or bottom = top
    equalPlanes,      // near = far
    nearNotPositive,  // gluPerspective with near <= 0
    badFieldOfView,   // gluPerspective's field of view outside (0, 180) degrees
    badAspect,        // gluPerspective's aspect ratio <= 0
    noInverse,        // a projection matrix that, in float, is not finite or has no inverse
    otherCall,        // a whole call typed that names another call than the one selected
    argumentCount,    // a whole call typed with another number of arguments than it takes
    frameTooFar,      // j to a frame that more than a minute of frames would have to be drawn for
};

// The edits, kept in the lab's state: each part's as applied, and each
// scene's projection's.
constexpr int maxEditedParts = 32;  // more than the scenes have parts

struct PartEdit {
    const ChainPart* lesson = nullptr;  // null: a free slot
    ChainPart part = {};                // as applied
    int origin[maxPartSteps] = {};      // the lesson's step each applied step is
};

struct ProjectionEdit {
    bool applied = false;         // the scene's resize routine ran since the start
    ProjectionCall lesson = {};   // the call as the scene stated it last
    ProjectionCall call = {};     // as issued
    bool edited[6] = {};
    double values[6] = {};
    EditRefusal fallback = EditRefusal::none;  // why the edits were left out the last time, or none
};

struct ChainEdits {
    PartEdit parts[maxEditedParts];
    ProjectionEdit projections[sceneCount + 1];  // by scene, 1 to sceneCount
};

// Every edit undone: the scenes as the lesson states them.
void resetAllEdits(ChainEdits& edits);
// The edits of these parts undone (an object's chain back to the lesson's).
void resetPartEdits(ChainEdits& edits, const ChainPart* const* parts, int count);
// The edits of a scene's projection undone.
void resetProjectionEdits(ChainEdits& edits, int scene);
bool anyEdits(const ChainEdits& edits);

// Step slot of a part, as applied: changed by delta (an animated argument's
// offset, a fixed argument's value); set to value where it showed shown in
// the frame shown (an animated argument's offset moves by the difference, so
// that frame shows value); swapped with the step after it in the same part;
// switched off or on.
EditRefusal changeArgument(ChainEdits& edits, const ChainPart& lesson, int slot, int argument, float delta);
EditRefusal setArgument(ChainEdits& edits, const ChainPart& lesson, int slot, int argument, float value, float shown);
// Every argument of a step at once, as a whole call typed: values[a] for
// argument a, shown[a] its value where it was shown; refused as a whole.
EditRefusal setArguments(ChainEdits& edits, const ChainPart& lesson, int slot, const float* values,
                         const float* shown, int count);
EditRefusal swapWithNext(ChainEdits& edits, const ChainPart& lesson, int slot);
void toggleStep(ChainEdits& edits, const ChainPart& lesson, int slot);
// Whether two versions of a part apply alike: the same lesson steps in the
// same order, switched off alike, with the same arguments.
bool sameApplied(const ChainPart& a, const int originA[maxPartSteps], const ChainPart& b,
                 const int originB[maxPartSteps]);
// A part made as given: its steps as applied and the lesson's step each one
// is. Where that is the lesson's part, no edit is kept.
void setPartEdit(ChainEdits& edits, const ChainPart& lesson, const ChainPart& applied,
                 const int origin[maxPartSteps]);

// The part as applied now (the lesson's own where it has no edits).
const ChainPart& partApplied(const ChainEdits& edits, const ChainPart& lesson);
// Whether an argument of a step as applied differs from the lesson's, and
// whether the step stands elsewhere than in the lesson.
bool argumentEdited(const ChainEdits& edits, const ChainPart& lesson, int slot, int argument);
bool stepMoved(const ChainEdits& edits, const ChainPart& lesson, int slot);
// The lesson's amount for a step as applied, for showing what it was.
const ChainAmount& lessonAmount(const ChainEdits& edits, const ChainPart& lesson, int slot, int argument);

// A scene's projection: argument k set to value, or changed by delta; the
// call last applied for the scene (edited) and the lesson's call it came from.
EditRefusal setProjectionArgument(ChainEdits& edits, int scene, int argument, double value);
EditRefusal changeProjectionArgument(ChainEdits& edits, int scene, int argument, double delta);
// Every argument of the projection's call at once, checked as one call.
EditRefusal setProjectionArguments(ChainEdits& edits, int scene, const double* values, int count);
bool projectionArgumentEdited(const ChainEdits& edits, int scene, int argument);
// False until the scene's resize routine has run since the start.
bool projectionApplied(const ChainEdits& edits, int scene, ProjectionCall& applied, ProjectionCall& lesson);
// The call to issue for the scene's lesson call, noted as applied.
const ProjectionCall& projectionToIssue(ChainEdits& edits, int scene, const ProjectionCall& lesson);
// Whether the last applied call fell back to the lesson's, its edits
// refused at the window's size (a resize made them degenerate).
EditRefusal projectionFallback(const ChainEdits& edits, int scene);

// The scenes' animated variables by name ("earthAngle"), and back; null
// for a name that is none of them.
const char* variableName(const float* variable);
const float* variableNamed(const char* name);

// Why a projection call is degenerate, or none.
EditRefusal projectionRefusal(const ProjectionCall& call);
