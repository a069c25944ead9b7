/*
 * Works out from a frame's notes the true values an exercise asks about, then judges a student
 * against them in one of two ways. For a typed answer, readAnswer turns the text into numbers and
 * checkAnswer compares them with what rightValues gives. For a target, takeEditSnapshot runs once
 * the exercise's start is set up, and checkTarget later measures the frame and counts what has
 * changed since that snapshot. Nothing is kept here between calls: all state lives in the
 * arguments.
 */
#include "lab/pure/exerciseCheck.h"

#include <cmath>

#include "lab/pure/chainMatrices.h"
#include "lab/pure/numberText.h"
#include "lab/pure/pointPath.h"

int notedIndex(const Exercise& exercise, const FrameNotes& notes) {
    for (int k = 0; k < notes.count; ++k)
        if (exercise.object != nullptr && notes.objects[k].object == exercise.object) return k;
    return -1;
}

namespace {

// Turns column-major floats into the order the student types. Row 0, column 3 is m[12] and lands
// at result[3]; row 3, column 0 is m[3] and lands at result[12].
void rowByRow(const float* m, std::vector<double>& result) {
    result.resize(16);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) result[4 * row + column] = m[4 * column + row];
}

// The matrix the exercise is about: the projection, or the one that places
// the object, the program's own where it moves the vertices itself (OpenGL's
// modelview is the identity there), else OpenGL's modelview.
const float* matrixOf(const Exercise& exercise, const FrameNotes& notes) {
    // The projection has to be settled before the lookup, because notedIndex gives -1 for it just
    // as for an object that is not in the frame.
    if (exercise.object == nullptr) return notes.projection;
    const int index = notedIndex(exercise, notes);
    if (index < 0) return nullptr;
    const ObjectNote& note = notes.objects[index];
    return note.hasOwnMatrix ? note.ownMatrix : note.modelview;
}

bool pointAt(const Exercise& exercise, const FrameNotes& notes, PointPath& path) {
    const int index = notedIndex(exercise, notes);
    if (index < 0) return false;
    followPoint(notes.objects[index], exercise.point, notes.projection, notes.viewport, path);
    return true;
}

void stageCoordinates(const PointPath& path, PointStage stage, std::vector<double>& result) {
    if (stage == PointStage::pixel) {
        result.assign({double(path.pixel[0]), double(path.pixel[1])});
        return;
    }
    const double* source = stage == PointStage::eye    ? path.eye
                           : stage == PointStage::clip ? path.clip
                           : stage == PointStage::ndc  ? path.ndc
                                                       : path.window;
    result.assign(source, source + coordinateCount(stage));
}

// The bound is inclusive, which lets a tolerance of 0 stand for exact equality. With a right value
// of 0.5 and a tolerance of 0.01, 0.505 passes and 0.52 does not.
bool near(double typed, double right, double tolerance) {
    return std::fabs(typed - right) <= tolerance;
}

// How near counts as right: a pixel is a whole number, right or not.
double toleranceOf(const Exercise& exercise) {
    const bool pixel = (exercise.kind == ExerciseKind::point || exercise.kind == ExerciseKind::reachPoint) &&
                       exercise.stage == PointStage::pixel;
    return pixel ? 0.0 : exercise.tolerance;
}

}  // namespace

// The kind picks the source: a matrix from matrixOf, a product from chainProducts, or the
// coordinates of a followed point. calls matters for a product alone, so the other kinds can be
// given 0. result is emptied first and stays empty on failure.
bool rightValues(const Exercise& exercise, const FrameNotes& notes, int calls,
                 std::vector<double>& result) {
    result.clear();
    switch (exercise.kind) {
        case ExerciseKind::matrix:
        case ExerciseKind::element:
        case ExerciseKind::reachElement: {
            const float* m = matrixOf(exercise, notes);
            if (m == nullptr) return false;
            if (exercise.kind == ExerciseKind::matrix) {
                rowByRow(m, result);
            } else {
                result.assign(1, m[4 * exercise.column + exercise.row]);
            }
            return true;
        }
        case ExerciseKind::product: {
            const int index = notedIndex(exercise, notes);
            // Refusing calls outside 1 to stepCount keeps products[calls - 1] within this object's
            // chain; a calls of 0 would index -1.
            if (index < 0 || calls < 1 || calls > notes.objects[index].stepCount) return false;
            Mat44 products[maxChainLength];
            chainProducts(notes.objects[index], products);
            rowByRow(products[calls - 1], result);
            return true;
        }
        case ExerciseKind::point:
        case ExerciseKind::reachPoint:
        case ExerciseKind::keepInside: {
            PointPath path;
            if (!pointAt(exercise, notes, path)) return false;
            stageCoordinates(path, exercise.kind == ExerciseKind::keepInside ? PointStage::clip
                                                                             : exercise.stage,
                             result);
            return true;
        }
    }
    return false;
}

// Unlike rightValues this keeps the column-major order, and for an element it gives the whole
// matrix that holds it. result is written only on success.
bool askedMatrix(const Exercise& exercise, const FrameNotes& notes, float result[16]) {
    if (exercise.kind == ExerciseKind::matrix || exercise.kind == ExerciseKind::element) {
        const float* m = matrixOf(exercise, notes);
        if (m == nullptr) return false;
        for (int e = 0; e < 16; ++e) result[e] = m[e];
        return true;
    }
    const int index = notedIndex(exercise, notes);
    if (exercise.kind != ExerciseKind::product || index < 0 || exercise.calls < 1 ||
        exercise.calls > notes.objects[index].stepCount)
        return false;
    Mat44 products[maxChainLength];
    chainProducts(notes.objects[index], products);
    for (int e = 0; e < 16; ++e) result[e] = products[exercise.calls - 1][e];
    return true;
}

void checkAnswer(const Exercise& exercise, const FrameNotes& notes,
                 const std::vector<double>& typed, AnswerVerdict& result) {
    result = AnswerVerdict{false, false, false, answerCount(exercise), int(typed.size()), 0, {}};
    std::vector<double> right;
    if (!rightValues(exercise, notes, exercise.calls, right)) {
        result.unanswerable = true;
        return;
    }
    // A product may be typed after each of its calls, one matrix after another.
    const bool eachCall = exercise.kind == ExerciseKind::product &&
                          typed.size() == size_t(16 * exercise.calls) && exercise.calls > 1;
    // Asked for the product after 3 calls, the student may type 16 numbers or 48; another count is
    // reported as wrong below.
    if (eachCall) result.expected = 16 * exercise.calls;
    if (typed.size() != size_t(result.expected)) {
        result.expected = answerCount(exercise);
        result.countWrong = true;
        return;
    }
    const int first = eachCall ? 1 : exercise.calls;
    const int matrices = eachCall ? exercise.calls : 1;
    for (int k = 0; k < matrices; ++k) {
        if (!rightValues(exercise, notes, first + k, right)) return;
        std::vector<bool> wrong(right.size(), false);
        bool any = false;
        for (size_t v = 0; v < right.size(); ++v) {
            wrong[v] = !near(typed[16 * k + v], right[v], toleranceOf(exercise));
            any = any || wrong[v];
        }
        // Stopping at the first matrix that is off leaves wrong describing that one alone. With 3
        // calls and a mistake in the second block, k is 1, partedAfter becomes 2 and the third
        // block is not looked at.
        result.wrong = wrong;
        if (any) {
            if (eachCall) result.partedAfter = first + k;
            return;
        }
    }
    result.right = true;
}

// Runs of separators count as one, so "1, 2;3" gives 1, 2 and 3. Text without any piece gives true
// and an empty result, which is left to checkAnswer's count. On a bad piece, result still holds
// the numbers before it.
bool readAnswer(const std::string& text, std::vector<double>& result, std::string& bad) {
    result.clear();
    size_t k = 0;
    auto separator = [](char c) { return c == ' ' || c == ',' || c == ';' || c == '\t'; };
    while (k < text.size()) {
        while (k < text.size() && separator(text[k])) ++k;
        const size_t begin = k;
        while (k < text.size() && !separator(text[k])) ++k;
        if (k == begin) break;
        double value;
        const std::string piece = text.substr(begin, k - begin);
        if (!parseDecimal(piece, value) || !std::isfinite(value)) {
            bad = piece;
            return false;
        }
        result.push_back(value);
    }
    return true;
}

// Copies each part found in the chains of the frame's objects, as it stands with the edits
// applied. The lesson pointer is the key by which checkTarget looks the part up again, so the
// lesson parts must outlive the snapshot. A part in none of these chains is not recorded, and
// edits to it are not counted later.
void takeEditSnapshot(const FrameNotes& notes, const ChainEdits& edits, EditSnapshot& result) {
    result.parts.clear();
    for (int k = 0; k < notes.count; ++k) {
        const ObjectNote& note = notes.objects[k];
        for (int p = 0; p < note.partCount; ++p) {
            const ChainPart* lesson = note.chainParts[p];
            bool known = false;
            // Objects may share a part; recording it twice would count its edits twice.
            for (const EditSnapshot::Part& part : result.parts) known = known || part.lesson == lesson;
            if (!known) result.parts.push_back({lesson, partApplied(edits, *lesson)});
        }
    }
    ProjectionCall lesson;
    result.hasProjection = projectionApplied(edits, notes.scene, result.projection, lesson);
}

namespace {

bool sameAmount(const ChainAmount& a, const ChainAmount& b) {
    return a.variable == b.variable && a.factor == b.factor && a.offset == b.offset;
}

// Whether an edit of an object's call and argument (from 1; argument 0 for
// the call as a whole, which only an allowed call without an argument allows)
// is among those the exercise allows.
bool allowedEdit(const Exercise& exercise, const NamedObject* object, int call, int argument) {
    // Without an allow list every edit is permitted. Otherwise a 0 in an entry is a wildcard:
    // {object, 2, 0} admits call 2 as a whole and its arguments, while {object, 2, 1} admits its
    // first argument only.
    if (exercise.allowed.empty()) return true;
    for (const AllowedEdit& allowed : exercise.allowed)
        if (allowed.object == object && (allowed.call == 0 || allowed.call == call) &&
            (allowed.argument == 0 || allowed.argument == argument))
            return true;
    return false;
}

// Counts the edits of one step of a part since the start, and whether each
// is allowed through any object whose chain holds it.
void countStepEdits(const Exercise& exercise, const FrameNotes& notes, const ChainPart* lesson,
                    int slot, const ChainStep& before, const ChainStep& now, TargetVerdict& result) {
    int changed[5];
    int count = 0;
    // A slot that now holds another call is not compared amount by amount, since the amounts
    // belong to different calls. It makes one edit, so two different calls trading places make
    // two.
    if (before.call != now.call || before.off != now.off) {
        changed[count++] = 0;  // the call moved or switched: an edit of the call as a whole
    } else {
        for (int a = 0; a < argumentCount(now.call); ++a)
            if (!sameAmount(before.amounts[a], now.amounts[a])) changed[count++] = a + 1;
    }
    for (int c = 0; c < count; ++c) {
        ++result.edits;
        bool allowed = false;
        const NamedObject* where = nullptr;
        int whereCall = 0;
        for (int k = 0; k < notes.count && !allowed; ++k) {
            const ObjectNote& note = notes.objects[k];
            for (int s = 0; s < note.stepCount && !allowed; ++s) {
                // One step of a part can stand at different positions in different chains; s + 1
                // is its place in this object's chain, which is how allowed edits number the
                // calls.
                if (note.parts[s] != lesson || note.slots[s] != slot) continue;
                // A call moved or switched off is allowed where the whole call is.
                allowed = allowedEdit(exercise, note.object, s + 1, changed[c]);
                if (where == nullptr) {
                    where = note.object;
                    whereCall = s + 1;
                }
            }
        }
        if (!allowed && !result.notAllowed) {
            result.notAllowed = true;
            result.notAllowedObject = where;
            result.notAllowedCall = whereCall;
            result.notAllowedArgument = changed[c];
        }
    }
}

}  // namespace

// Measures the point or element in the present frame, then counts the edits since start. The
// exercise must be a target: now and off hold four values, too few for a matrix. An object missing
// from the frame leaves measured false, yet the edits are still counted.
void checkTarget(const Exercise& exercise, const FrameNotes& notes, const ChainEdits& edits,
                 const EditSnapshot& start,
                 TargetVerdict& result) {
    result = TargetVerdict{};
    std::vector<double> now;
    result.measured = rightValues(exercise, notes, 0, now);
    if (result.measured) {
        result.count = exercise.kind == ExerciseKind::keepInside ? 0 : int(now.size());
        for (int k = 0; k < result.count; ++k) {
            result.now[k] = now[k];
            // The sign tells which way to go: a target of 2 with 1.5 now gives 0.5. distance keeps
            // the largest size, so one far coordinate is enough to miss the target.
            result.off[k] = exercise.target[k] - now[k];
            result.distance = std::fmax(result.distance, std::fabs(result.off[k]));
        }
        if (exercise.kind == ExerciseKind::keepInside) {
            PointPath path;
            // notedIndex cannot give -1 here, as rightValues has just found the same object.
            followPoint(notes.objects[notedIndex(exercise, notes)], exercise.point,
                        notes.projection, notes.viewport, path);
            result.reached = path.inside;
            for (int k = 0; k < 6; ++k) result.margin[k] = path.margin[k];
        } else {
            result.reached = result.distance <= toleranceOf(exercise);
        }
    }
    for (const EditSnapshot::Part& part : start.parts) {
        const ChainPart& applied = partApplied(edits, *part.lesson);
        for (int slot = 0; slot < applied.length; ++slot)
            countStepEdits(exercise, notes, part.lesson, slot, part.applied.steps[slot],
                           applied.steps[slot], result);
    }
    ProjectionCall projection, lesson;
    if (start.hasProjection && projectionApplied(edits, notes.scene, projection, lesson)) {
        for (int a = 0; a < argumentCount(projection.kind); ++a) {
            if (projection.arguments[a] == start.projection.arguments[a]) continue;
            ++result.edits;
            if (!allowedEdit(exercise, nullptr, 0, a + 1) && !result.notAllowed) {
                result.notAllowed = true;
                result.notAllowedObject = nullptr;
                result.notAllowedArgument = a + 1;
            }
        }
    }
    // A negative mostEdits sets no limit, which leaves 0 free to forbid every edit.
    result.tooMany = exercise.mostEdits >= 0 && result.edits > exercise.mostEdits;
    result.done = result.measured && result.reached && !result.tooMany && !result.notAllowed;
}
