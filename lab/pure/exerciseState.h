// What the lab keeps of the exercise shown: its set, and what the student
// has done in it (lab/stateful/labExercises.h acts on it, and
// lab/pure/exercisePage.h composes its part of the page from it).
#pragma once

#include <string>
#include <vector>

#include "lab/pure/exerciseCheck.h"
#include "lab/pure/exerciseFile.h"
#include "lab/pure/exerciseProgress.h"
#include "lab/pure/page.h"

// The exercise shown, its set, and what the student has done in it.
struct ExerciseState {
    ExerciseSet set;                 // --exercises, or the lab's own once e is pressed
    bool hasSet = false;
    bool ownSet = false;             // the lab's own: a start that gave none keeps it
    int active = -1;                 // the exercise shown, or -1
    std::string entry;               // a: the answer typed
    std::vector<double> typed;       // the last answer checked
    std::string badNumber;           // a piece of it that was no number
    bool checked = false;            // an answer has been checked since the exercise began
    AnswerVerdict verdict = {};      // and what it was found
    bool solved = false;             // answered right, or its target reached
    bool doneBefore = false;         // its record said done as it began
    bool revealed = false;           // v: the answer shown
    int hintsShown = 0;
    EditSnapshot start;              // the calls as the exercise's start left them, taken as it starts
    TargetVerdict target = {};       // where the student's edits have brought a target
    int editsTried = 0;              // edits the student made by hand, each a try at a target
    int editsCounted = 0;            // of those, the ones counted as tries so far
    Progress progress;
    bool progressLoaded = false;     // read again at every start: the tests change where it is kept
    std::string progressProblem;     // why progress could not be kept, shown on the page
    std::vector<PageLine> block;     // the page's lines of the exercise, composed with the page
    HiddenAnswer answer = {};        // what the page hides while an ask is open

    // Whether an ask is open: shown, neither answered nor shown answered.
    bool askOpen() const;

    // The exercise shown, or null.
    const Exercise* shown() const;
    // Whether it hides the picture now: the scene pane covered, and the
    // outside view without the scene, until it is answered or shown.
    bool pictureHidden() const;
};
