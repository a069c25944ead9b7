/*
 * Takes the lab through a set of exercises: it puts a scene into an exercise's start state, then
 * judges typed answers or the edited calls, and keeps what was done. Everything it knows lies in
 * lab.exercises, and the frame it judges is lab.notes.shown. An answer goes from beginAnswer
 * through typeIntoAnswer to checkTyped; a target is judged by followExercise after each frame.
 * Both paths end in countTries, which saves the progress. Progress is loaded before an exercise
 * starts, because startExercise looks up there whether it was done before.
 */
#include "lab/stateful/labExercises.h"

#include <cstdio>
#include <memory>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/pure/builtinExercises.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/chainFile.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/numberText.h"
#include "lab/pure/pointPath.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/labEditing.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/pure/exercisePage.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"

namespace {

constexpr size_t longestAnswer = 2000;  // characters: 64 numbers with room to spare

// A line of the block: a teacher's hint may be as long as a file's line, so measured first.
void useOwnSet() {
    // A set already in use is kept, so the lab's own never replaces one that was given.
    if (lab.exercises.hasSet) return;
    std::string why;
    // The lab's own set is held by a test: it always reads.
    if (!parseExercises(builtinExerciseText, lab.exercises.set, why)) {
        complain("the lab's own exercises: " + why);
        return;
    }
    lab.exercises.hasSet = true;
    lab.exercises.ownSet = true;
}

void loadProgressOnce() {
    if (lab.exercises.progressLoaded) return;
    // Marked before the load, so a load that fails is not repeated and its message is said once.
    lab.exercises.progressLoaded = true;
    std::string message;
    loadProgress(lab.exercises.progress, message);
    if (!message.empty()) complain(message);
    // Said once: the page says it on, while progress is not kept.
    if (!lab.exercises.progress.keepable) lab.exercises.progressProblem = lab.exercises.progress.problem;
}

void keepProgress() {
    std::string why;
    if (saveProgress(lab.exercises.progress, why)) {
        lab.exercises.progressProblem.clear();
        return;
    }
    // The same reason for failing is said once, not at every try. A save that works clears it, so
    // a later failure is said again.
    if (why != lab.exercises.progressProblem) complain("progress not kept: " + why);
    lab.exercises.progressProblem = why;
}

// Tries of the exercise shown: counted, and kept with whether it is done.
void countTries(int tries, bool done) {
    const Exercise* exercise = lab.exercises.shown();
    if (exercise == nullptr) return;
    noteTries(lab.exercises.progress, lab.exercises.set, *exercise, tries, done);
    keepProgress();
}

void checkTyped() {
    const Exercise* exercise = lab.exercises.shown();
    stopTyping(Typing::answer);
    if (exercise == nullptr) return;
    lab.exercises.checked = true;
    lab.exercises.badNumber.clear();
    if (!readAnswer(lab.exercises.entry, lab.exercises.typed, lab.exercises.badNumber)) {
        // With a number that can't be read, the earlier verdict is dropped so it doesn't stand
        // beside the new entry, and no try is counted.
        lab.exercises.verdict = AnswerVerdict{};
        return;
    }
    checkAnswer(*exercise, lab.notes.shown, lab.exercises.typed, lab.exercises.verdict);
    // No try: the numbers are not all there, or the exercise asks what the frame has not.
    if (lab.exercises.verdict.countWrong || lab.exercises.verdict.unanswerable) return;
    // Once solved, an exercise stays solved through later wrong answers, while countTries below is
    // told only how this answer went. The page needs no post here: typeIntoAnswer posts it after
    // every key.
    lab.exercises.solved = lab.exercises.solved || lab.exercises.verdict.right;
    if (lab.exercises.solved) {
        postScene();
        postOutside();
    }
    countTries(1, lab.exercises.verdict.right);
}

}  // namespace

void setExerciseSet(const ExerciseSet* set) {
    stopTyping(Typing::answer);
    lab.exercises.active = -1;
    if (set != nullptr) {
        lab.exercises.set = *set;
        lab.exercises.hasSet = true;
        lab.exercises.ownSet = false;
        loadProgressOnce();
        startExercise(0);
    } else if (!lab.exercises.ownSet) {
        // A given set is let go, so the next e reads the lab's own. The own set stays, as it needs
        // no second reading.
        lab.exercises.hasSet = false;
    }
}

void nextExercise(int step) {
    useOwnSet();
    if (!lab.exercises.hasSet) return;
    loadProgressOnce();
    const int count = int(lab.exercises.set.exercises.size());
    int next = lab.exercises.active + step;
    // Stepping passes through "none" at both ends. With 3 exercises and none shown (-1), step 1
    // gives 0, the first, and step -1 would give -2, so it is set to 2, the last. From 2, step 1
    // gives 3, which is out of range and shows none.
    if (lab.exercises.active < 0 && step < 0) next = count - 1;
    if (next < 0 || next >= count) {
        lab.exercises.active = -1;  // none: the lab as without exercises
        stopTyping(Typing::answer);
        postScene();
        postPage();
        return;
    }
    startExercise(next);
}

// The order matters: old answers and edits are cleared, the scene is reset, the start's edits and
// view keys go in, and only then is the frame drawn. The selection and the snapshot come last, as
// they read that frame's notes. An index out of range changes nothing.
void startExercise(int index) {
    if (!lab.exercises.hasSet || index < 0 || index >= int(lab.exercises.set.exercises.size())) return;
    const Exercise& exercise = lab.exercises.set.exercises[size_t(index)];
    lab.exercises.active = index;
    stopTyping(Typing::answer);
    lab.exercises.entry.clear();
    lab.exercises.typed.clear();
    lab.exercises.badNumber.clear();
    lab.exercises.checked = false;
    lab.exercises.solved = false;
    lab.exercises.revealed = false;
    lab.exercises.hintsShown = 0;
    lab.exercises.target = TargetVerdict{};
    lab.exercises.editsTried = 0;
    lab.exercises.editsCounted = 0;
    const ExerciseRecord* record = findRecord(lab.exercises.progress, lab.exercises.set, exercise);
    lab.exercises.doneBefore = record != nullptr && record->done;

    // Lives to the end of the function, so the resets, the keys and the drawing below all run
    // under it.
    const InPane inScene(lab.panes.scene);
    clearSelection();
    lab.play.on = false;
    lab.play.playing = false;
    lab.play.placed = false;
    // Edits left from before must go first, or the exercise's own would be applied on top of them.
    resetAllEdits(lab.edits);
    onMenu(exercise.scene);  // the view angles at 0 as well
    const Scene& scene = sceneNumbered(exercise.scene);
    scene.reset();
    // Scenes are numbered from 1 and these arrays from 0: scene 3 uses element 2.
    lab.frames.drawn[exercise.scene - 1] = 0;
    lab.frames.history[exercise.scene - 1].clear();
    lab.frames.shown.valid = false;
    reissueProjection();
    if (!exercise.edits.empty()) {
        const std::unique_ptr<ChainEditsFile> startEdits(new ChainEditsFile());  // large: not on the stack
        std::string why;
        // Edits that can't be read are complained of, and the exercise still starts, with the
        // lesson's calls.
        if (parseChainEdits(exercise.edits, exercise.scene, learnedChainOf, *startEdits, why)) {
            noteRefusal(applyChainEdits(*startEdits, lab.edits));
        } else {
            complain("exercise \"" + exercise.id + "\": its edits: " + why);
        }
        reissueProjection();
    }
    // The keys turn the view from the zero angles onMenu left, and each is noted again after the
    // old ones are forgotten.
    forgetViewKeys(exercise.scene);
    for (int key : exercise.keys) {
        onSpecialKey(key, 0, 0);
        noteViewKey(key);
    }
    lab.frames.paused = true;
    // Must come before notedIndex, which searches the notes of the frame drawn here.
    showFrameNumbered(exercise.frame);
    // The object it is about selected, and the point it follows followed.
    const int noted = notedIndex(exercise, lab.notes.shown);
    if (noted >= 0) {
        lab.selection.object = noted;
        lab.selection.call = -1;
        const bool followsPoint = exercise.kind == ExerciseKind::point ||
                                  exercise.kind == ExerciseKind::reachPoint ||
                                  exercise.kind == ExerciseKind::keepInside;
        lab.selection.picked = followsPoint;
        for (int k = 0; k < 3; ++k) lab.selection.pickedPoint[k] = exercise.point[k];
        lab.selection.follow = true;
    }
    // Taken after the exercise's own edits, so checkTarget gets the calls as the student first
    // meets them. followExercise needs it on the next line.
    takeEditSnapshot(lab.notes.shown, lab.edits, lab.exercises.start);
    followExercise();
    postScene();
    postPage();
    postOutside();
}

void beginAnswer() {
    const Exercise* exercise = lab.exercises.shown();
    if (exercise == nullptr || isTarget(exercise->kind)) return;
    lab.typing = Typing::answer;
    // Only the entry is emptied; the last verdict stands until Enter checks again.
    lab.exercises.entry.clear();
    postPage();
}

// While an answer is being typed every key returns true, even one that changes nothing, so that a
// letter typed here need not also act as a command.
bool typeIntoAnswer(unsigned char key) {
    if (lab.typing != Typing::answer) return false;
    if (key == '\r' || key == '\n') {
        checkTyped();
    } else if (key == 27) {
        stopTyping(Typing::answer);
    } else if (key == 8 || key == 127) {
        if (!lab.exercises.entry.empty()) lab.exercises.entry.pop_back();
    } else if (key >= 32 && key < 127 && lab.exercises.entry.size() < longestAnswer) {
        // Printable ASCII only; past the longest answer further characters are dropped.
        lab.exercises.entry += char(key);
    }
    postPage();
    return true;
}

void nextHint() {
    const Exercise* exercise = lab.exercises.shown();
    if (exercise == nullptr) return;
    if (lab.exercises.hintsShown < int(exercise->hints[0].size())) ++lab.exercises.hintsShown;
    postPage();
}

void revealAnswer() {
    if (lab.exercises.shown() == nullptr) return;
    lab.exercises.revealed = true;
    postScene();
    postPage();
    postOutside();
}

void followExercise() {
    const Exercise* exercise = lab.exercises.shown();
    if (exercise == nullptr || !isTarget(exercise->kind)) return;
    // A frame of another scene can't be judged against this exercise.
    if (lab.notes.shown.scene != exercise->scene) return;
    checkTarget(*exercise, lab.notes.shown, lab.edits, lab.exercises.start, lab.exercises.target);
    // Each edit made by hand since is a try (putting calls back is none),
    // however many came before this frame; reaching the target by walking
    // is one too, and makes the exercise done.
    const bool newlyDone = lab.exercises.target.done && !lab.exercises.solved;
    const int tried = lab.exercises.editsTried - lab.exercises.editsCounted;
    if (tried > 0 || newlyDone) {
        // Marks these edits as counted, so the next frame doesn't count them again. With 5 tried
        // and 3 counted, 2 are added now; with none new but the target just reached, 1 is.
        lab.exercises.editsCounted = lab.exercises.editsTried;
        countTries(tried > 0 ? tried : 1, lab.exercises.target.done);
    }
    // Set only after newlyDone was worked out; set earlier, a target reached by walking would
    // never be counted.
    lab.exercises.solved = lab.exercises.solved || lab.exercises.target.done;
}

void exercisePageOptions(Script script, PageOptions& options) {
    // The options keep pointers to this block and to the answer below, so both live in
    // lab.exercises and not on the stack.
    std::vector<PageLine>& block = lab.exercises.block;
    composeExerciseBlock(lab.exercises, lab.notes.shown, lab.typing == Typing::answer, script,
                         options.fullPrecision, block);
    const Exercise* exercise = lab.exercises.shown();
    if (exercise == nullptr) return;
    const LabText& text = labText(script);
    options.exercise = &block;
    // An ask hides what it asks until it is answered or shown: where it is
    // asked, and wherever else the page would show it as it stands.
    if (!lab.exercises.askOpen()) return;
    HiddenAnswer& answer = lab.exercises.answer;
    answer = HiddenAnswer{};
    answer.hasMatrix = askedMatrix(*exercise, lab.notes.shown, answer.matrix);
    std::vector<double> right;
    if (exercise->kind == ExerciseKind::point && rightValues(*exercise, lab.notes.shown, 0, right) &&
        right.size() >= 3) {
        answer.hasPoint = true;
        for (int k = 0; k < 3; ++k) answer.point[k] = right[size_t(k)];
    }
    options.hiddenAnswer = &answer;
    options.hiddenText = text.hidden;
    if (exercise->object == nullptr) {
        options.hiddenObject = -1;
        options.matricesHidden = true;
        return;
    }
    options.hiddenObject = notedIndex(*exercise, lab.notes.shown);
    // For a point the matrices stay in view and only its path and coordinates are hidden; other
    // kinds hide the object's matrices.
    options.matricesHidden = exercise->kind != ExerciseKind::point;
    options.pathHidden = true;
}

// Use both results only on true: now is already written when a later step returns false.
bool exerciseTargetInEye(double now[3], double target[3]) {
    const Exercise* exercise = lab.exercises.shown();
    if (exercise == nullptr || exercise->kind != ExerciseKind::reachPoint) return false;
    const int index = notedIndex(*exercise, lab.notes.shown);
    if (index < 0) return false;
    PointPath path;
    followPoint(lab.notes.shown.objects[index], exercise->point, lab.notes.shown.projection, lab.notes.shown.viewport,
                path);
    for (int k = 0; k < 3; ++k) now[k] = path.eye[k];
    const double* t = exercise->target;
    if (exercise->stage == PointStage::eye) {
        for (int k = 0; k < 3; ++k) target[k] = t[k];
        return true;
    }
    // Back through the viewport and the projection, as a click is.
    double ndc[3] = {t[0], t[1], t[2]};
    if (exercise->stage == PointStage::clip) {
        // A clip w of 0 has no place in the window. Otherwise (2, -1, 3, 4) divides to (0.5,
        // -0.25, 0.75).
        if (t[3] == 0.0) return false;
        for (int k = 0; k < 3; ++k) ndc[k] = t[k] / t[3];
    }
    const int* v = lab.notes.shown.viewport;
    // From -1..1 to the viewport, with depth to 0..1. In a 400 by 300 viewport at 0, 0, the point
    // (0.5, -0.25, 0.75) lands at x 300, y 112.5, depth 0.875.
    double window[3] = {v[0] + (ndc[0] + 1) * v[2] / 2, v[1] + (ndc[1] + 1) * v[3] / 2,
                        (ndc[2] + 1) / 2};
    if (exercise->stage == PointStage::window || exercise->stage == PointStage::pixel) {
        // A pixel is named by its lower left corner, so its centre lies half a pixel on: pixel 120
        // is aimed at 120.5.
        const double centre = exercise->stage == PointStage::pixel ? 0.5 : 0.0;
        window[0] = t[0] + centre;
        window[1] = t[1] + centre;
        window[2] = path.window[2];
    }
    return eyePointAt(window, lab.notes.shown.projection, lab.notes.shown.viewport, target);
}

std::string exerciseSummary(Script script) {
    // The lab's own set prints nothing while no exercise is shown and no record exists.
    if (!lab.exercises.hasSet || (lab.exercises.ownSet && lab.exercises.active < 0 && lab.exercises.progress.records.empty()))
        return "";
    return progressSummary(lab.exercises.set, lab.exercises.progress, script);
}

int exerciseOutside() {
    const Exercise* exercise = lab.exercises.shown();
    return exercise != nullptr ? exercise->outside : 0;
}
