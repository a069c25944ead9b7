// An exercise held against the frame shown: the right values of what it
// asks, a student's typed answer against them, and how near the student's
// edits have brought a target. Matrices are typed and compared row by row,
// as the page shows them: element (row, column) is m[4 * column + row].
#pragma once

#include <vector>

#include "lab/pure/chainEdits.h"
#include "lab/pure/exerciseFile.h"
#include "lab/pure/frameNotes.h"

// The index of the exercise's object among the frame's notes, or -1 (and
// -1 for the projection, which always has its values).
int notedIndex(const Exercise& exercise, const FrameNotes& notes);

// The right values of what the exercise asks or targets, in the order the
// student types them: a matrix's 16 row by row (for a product, the product
// after call calls; 1 to the chain's length), one element, a point's
// coordinates at its stage. False where the frame has no such object or
// call.
bool rightValues(const Exercise& exercise, const FrameNotes& notes, int calls,
                 std::vector<double>& result);

// The matrix an ask's answer is, or holds (a matrix, an element, a
// product), column-major; false for any other exercise, or where the frame
// has no such object or call.
bool askedMatrix(const Exercise& exercise, const FrameNotes& notes, float result[16]);

struct AnswerVerdict {
    bool right;
    bool unanswerable;        // the frame has no such value: no such object, or no such call
    bool countWrong;          // another number of values than the ask takes
    int expected;             // how many it takes: 16 for a matrix (16 k for a product typed
                              // after each of its k calls), ...
    int typed;
    int partedAfter;          // a product typed after each call: the first call where the
                              // student's matrix parts from the right one; else 0
    std::vector<bool> wrong;  // the values found wrong (of that call's matrix, for a product)
};

// A typed answer held against the right values within the exercise's tolerance.
void checkAnswer(const Exercise& exercise, const FrameNotes& notes,
                 const std::vector<double>& typed, AnswerVerdict& result);

// The student's numbers in a typed answer: decimal numbers separated by
// spaces, commas or semicolons. False, with the first piece that is no
// number, where one is not.
bool readAnswer(const std::string& text, std::vector<double>& result, std::string& bad);

// The calls and the projection as an exercise's start left them, so that
// only the student's own edits count against it.
struct EditSnapshot {
    struct Part {
        const ChainPart* lesson;
        ChainPart applied;
    };
    std::vector<Part> parts;
    bool hasProjection = false;
    ProjectionCall projection = {};
};
void takeEditSnapshot(const FrameNotes& notes, const ChainEdits& edits, EditSnapshot& result);

struct TargetVerdict {
    bool measured;        // the object is in the frame
    int count;            // the coordinates compared
    double now[4];        // where it is: the point's coordinates, or the element
    double off[4];        // target minus now
    double distance;      // the largest of them
    bool reached;         // within the tolerance
    double margin[6];     // keepInside: the six clip tests, by ClipPlane, negative where failing
    int edits;            // arguments changed (and calls moved or switched off) since the start
    bool tooMany;         // more than the exercise allows
    bool notAllowed;      // an edit the exercise does not allow
    const NamedObject* notAllowedObject;  // whose call, null for the projection's
    int notAllowedCall, notAllowedArgument;  // from 1
    bool done;            // reached, with the edits allowed
};

void checkTarget(const Exercise& exercise, const FrameNotes& notes, const ChainEdits& edits,
                 const EditSnapshot& start,
                 TargetVerdict& result);
