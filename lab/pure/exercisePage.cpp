/*
 * Turns the state of the exercise being worked on into lines of the page, reading that state and
 * changing none of it. composeExerciseBlock empties the block, writes the heading and the
 * question, then goes one of two ways by isTarget: addAnswerPart for something to predict,
 * addTargetPart for something the student's edits must reach. Hints, a problem with keeping
 * progress and the keys follow either way. Lines are added through addLine, whose returned
 * reference serves to mark a line before the next one is added. askOpen and pictureHidden both
 * start from shown(), so neither holds when no exercise is shown.
 */
#include "lab/pure/exercisePage.h"

#include <string>

#include "lab/pure/exerciseCheck.h"
#include "lab/pure/numberText.h"

// Null without a set or with active out of range, so callers test the pointer instead of the
// index. The size is cast to int so that a negative active is compared as a signed number.
const Exercise* ExerciseState::shown() const {
    if (!hasSet || active < 0 || active >= int(set.exercises.size())) return nullptr;
    return &set.exercises[size_t(active)];
}

bool ExerciseState::askOpen() const {
    const Exercise* exercise = shown();
    return exercise != nullptr && !isTarget(exercise->kind) && !solved && !revealed;
}

// Unlike askOpen this does not look at the kind: the flag alone decides, and solving or revealing
// the answer brings the picture back.
bool ExerciseState::pictureHidden() const {
    const Exercise* exercise = shown();
    return exercise != nullptr && exercise->hidesPicture && !solved && !revealed;
}

namespace {

std::string coordinates(const double* v, int count, bool full) {
    std::string text = "(";
    for (int k = 0; k < count; ++k) text += (k > 0 ? ", " : "") + formatNumber(v[k], full);
    return text + ")";
}

// A plus is added only before values above zero; zero stays bare.
std::string signedOffsets(const double* v, int count, bool full) {
    std::string text = "(";
    for (int k = 0; k < count; ++k)
        text += (k > 0 ? ", " : "") + std::string(v[k] > 0 ? "+" : "") + formatNumber(v[k], full);
    return text + ")";
}

// The reference points into the vector, and the next addLine may move its lines elsewhere: set the
// flags before adding another.
PageLine& addLine(std::vector<PageLine>& block, PageLine::Kind kind, const std::string& text) {
    block.push_back(PageLine{kind, false, -1, text, {}, {}, false, false, false, false, false, -1,
                             false});
    return block.back();
}

// Values typed or right, as the page writes a matrix: four to a row.
void addValues(std::vector<PageLine>& block, const std::vector<double>& values,
               const std::vector<bool>* wrong, size_t from, size_t count, bool full) {
    // A count of 16 gives four rows, a count of 3 one row with three cells. from shifts only the
    // reading of values; wrong is indexed from 0, as it covers just the numbers shown.
    for (size_t row = 0; row * 4 < count; ++row) {
        PageLine& line = addLine(block, PageLine::matrixRow, "");
        for (size_t c = 0; c < 4 && row * 4 + c < count; ++c) {
            line.cells[c] = formatNumber(values[from + row * 4 + c], full);
            line.changed[c] = wrong != nullptr && (*wrong)[row * 4 + c];
        }
        line.refusal = wrong != nullptr;
    }
}

// Any script but the Russian one takes the second text, falling back to the first where no English
// was given.
const std::string& textIn(const std::string* texts, Script script) {
    return script != Script::russian && !texts[1].empty() ? texts[1] : texts[0];
}

void addQuestion(std::vector<PageLine>& block, const Exercise& exercise, Script script) {
    const std::string& question = textIn(exercise.question, script);
    size_t begin = 0;
    // With <= an empty question still gives one line, and the last line needs no newline: "ab\ncd"
    // has size 5, gives "ab" and "cd", then begin is 6 and the loop ends.
    while (begin <= question.size()) {
        size_t end = question.find('\n', begin);
        if (end == std::string::npos) end = question.size();
        addLine(block, PageLine::textLine, "  " + question.substr(begin, end - begin));
        begin = end + 1;
    }
}

// What the student types for an ask, in words.
std::string answerWanted(const Exercise& exercise, const LabText& text) {
    switch (exercise.kind) {
        case ExerciseKind::element: return text.answerElement;
        case ExerciseKind::product:
            // A product is typed after each call, 16 numbers a time: 3 calls ask for 48. With a
            // single call it is the same as typing one matrix, hence the shared text.
            if (exercise.calls > 1) return formatted(text.answerProduct, exercise.calls, 16 * exercise.calls);
            return text.answerMatrix;
        case ExerciseKind::point: return text.answerPoint[int(exercise.stage)];
        default: return text.answerMatrix;
    }
}

void addAnswerPart(std::vector<PageLine>& block, const ExerciseState& exercises, const FrameNotes& notes,
                   bool typing, const Exercise& exercise, const LabText& text, bool full) {
    if (typing) {
        addLine(block, PageLine::textLine,
                std::string("  ") + text.answerEntry + " [" + exercises.entry + "_]").selected = true;
    } else if (!exercises.solved) {
        // Still shown after the answer was revealed, since only solving or typing takes this line
        // away.
        addLine(block, PageLine::textLine,
                "  " + formatted(text.answerHow, answerWanted(exercise, text).c_str()));
    }
    if (exercises.checked) {
        const AnswerVerdict& verdict = exercises.verdict;
        const ExerciseRecord* record = findRecord(exercises.progress, exercises.set, exercise);
        // The order matters: a text that is no number comes before any verdict, and a wrong count
        // before right or wrong, so that the typed numbers are laid out as a matrix only in the
        // last branch.
        if (!exercises.badNumber.empty()) {
            addLine(block, PageLine::textLine,
                    "  " + formatted(text.notANumber, quotedText(exercises.badNumber).c_str()))
                .refusal = true;
        } else if (verdict.unanswerable) {
            addLine(block, PageLine::textLine, std::string("  ") + text.unanswerable).refusal = true;
        } else if (verdict.countWrong) {
            addLine(block, PageLine::textLine,
                    "  " + formatted(text.countWrong, verdict.expected, verdict.typed))
                .refusal = true;
        } else if (verdict.right) {
            addLine(block, PageLine::textLine, std::string("  ") + text.rightAnswer).edited = true;
        } else {
            // A missing record counts as one try, as the answer just checked is at least the
            // first.
            addLine(block, PageLine::textLine,
                    "  " + formatted(text.wrongAnswer, record != nullptr ? record->tries : 1))
                .refusal = true;
            if (verdict.partedAfter > 0)
                addLine(block, PageLine::textLine, "  " + formatted(text.partsAfter, verdict.partedAfter))
                    .refusal = true;
            // The student's own numbers, the wrong ones marked: of the call where it parted.
            const size_t from = verdict.partedAfter > 0 ? size_t(16 * (verdict.partedAfter - 1)) : 0;
            // For a product only the matrix of the call where it parted is shown: with partedAfter
            // 2, from is 16 and the rows hold typed numbers 16 to 31. For the other kinds
            // partedAfter is not above 0 and from is 0.
            addValues(block, exercises.typed, &verdict.wrong, from, verdict.wrong.size(), full);
        }
    }
    if (exercises.revealed || exercises.solved) {
        std::vector<double> right;
        // Worked out from the frame's notes each time the block is composed; where that fails, the
        // caption is left out along with the values.
        if (rightValues(exercise, notes, exercise.calls, right)) {
            addLine(block, PageLine::captionLine, std::string("  ") + text.theAnswer);
            addValues(block, right, nullptr, 0, right.size(), full);
        }
    }
}

void addTargetPart(std::vector<PageLine>& block, const ExerciseState& exercises, const Exercise& exercise,
                   Script script, bool full) {
    const LabText& text = labText(script);
    const TargetVerdict& target = exercises.target;
    std::string goal;
    switch (exercise.kind) {
        case ExerciseKind::reachPoint:
            goal = coordinates(exercise.target, coordinateCount(exercise.stage), full) + " " +
                   text.stages[int(exercise.stage)];
            break;
        case ExerciseKind::reachElement:
            goal = "(" + std::to_string(exercise.row) + ", " + std::to_string(exercise.column) +
                   ") = " + formatNumber(exercise.target[0], full);
            break;
        // Only targets reach this function, so what is left here is keepInside, which has no
        // numbers of its own to name.
        default: goal = text.insideVolume; break;
    }
    addLine(block, PageLine::textLine, "  " + formatted(text.targetIs, goal.c_str()));
    // Before the first measurement the goal is all there is to tell; the lines below read the
    // measured values.
    if (!target.measured) return;
    if (target.reached) {
        addLine(block, PageLine::textLine, std::string("  ") + text.targetReached).edited = true;
    } else if (exercise.kind == ExerciseKind::keepInside) {
        // Lists just the clip tests that fail, each with its negative margin, so the student sees
        // which plane the point is beyond and by how much. A margin of exactly 0 counts as passed.
        std::string failing;
        for (int k = 0; k < 6; ++k)
            if (target.margin[k] < 0)
                failing += (failing.empty() ? "" : ", ") + std::string(text.planes[k]) + " " +
                           formatNumber(target.margin[k], full);
        addLine(block, PageLine::textLine, "  " + formatted(text.outsideTests, failing.c_str()))
            .refusal = true;
    } else {
        addLine(block, PageLine::textLine,
                "  " + formatted(text.targetNow, coordinates(target.now, target.count, full).c_str(),
                                 signedOffsets(target.off, target.count, full).c_str()));
    }
    // A limit of 0 is a limit too and is shown; only a negative mostEdits gives the plain count.
    PageLine& edits = addLine(block, PageLine::textLine,
                              "  " + (exercise.mostEdits >= 0
                                          ? formatted(text.editsMost, target.edits, exercise.mostEdits)
                                          : formatted(text.editsCount, target.edits)));
    edits.refusal = target.tooMany;
    // Stands apart from reaching the target: the edit is named even when the line above says the
    // target is reached. A null object means the projection's call, which needs only its argument
    // named.
    if (target.notAllowed) {
        const std::string line =
            target.notAllowedObject != nullptr
                ? formatted(text.editNotAllowed, labelOf(*target.notAllowedObject, script),
                            target.notAllowedCall, target.notAllowedArgument)
                : formatted(text.projectionEditNotAllowed, target.notAllowedArgument);
        addLine(block, PageLine::textLine, "  " + line).refusal = true;
    }
}

}  // namespace

void composeExerciseBlock(const ExerciseState& exercises, const FrameNotes& notes, bool typing,
                          Script script, bool full, std::vector<PageLine>& result) {
    std::vector<PageLine>& block = result;
    // Cleared before the test for an exercise, so lines from an earlier one do not linger when
    // none is shown.
    block.clear();
    const Exercise* exercise = exercises.shown();
    if (exercise == nullptr) return;
    const LabText& text = labText(script);
    std::string heading = formatted(text.exerciseHeading, exercises.active + 1,
                                    int(exercises.set.exercises.size()), exercise->id.c_str());
    if (exercises.doneBefore) heading += std::string(" ") + text.doneBefore;
    // The head reference is finished with before addQuestion adds lines and may move it.
    PageLine& head = addLine(block, PageLine::headingLine, heading);
    head.startsBlock = true;
    head.selected = true;
    addQuestion(block, *exercise, script);
    if (isTarget(exercise->kind)) {
        addTargetPart(block, exercises, *exercise, script, full);
    } else {
        addAnswerPart(block, exercises, notes, typing, *exercise, text, full);
    }
    // The languages are chosen by whole list, not hint by hint: one English hint is enough for the
    // Russian ones to be passed over.
    const std::vector<std::string>& hints =
        script != Script::russian && !exercise->hints[1].empty() ? exercise->hints[1] : exercise->hints[0];
    // hintsShown may exceed the hints there are; the second test stops at the last one.
    for (int k = 0; k < exercises.hintsShown && k < int(hints.size()); ++k)
        addLine(block, PageLine::textLine, "  " + formatted(text.hintLine, k + 1, hints[size_t(k)].c_str()));
    if (!exercises.progressProblem.empty())
        addLine(block, PageLine::textLine,
                "  " + formatted(text.progressNotKept, exercises.progressProblem.c_str()))
            .refusal = true;
    addLine(block, PageLine::footerLine, std::string("  ") + text.exerciseKeys);
}
