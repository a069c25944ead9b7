// Exercises in the lab: e and E go through a set (the one --exercises gave,
// else the lab's own), each shown in its start state, paused, with its
// question at the top of the page. An ask hides what it asks until it is
// answered: a types the answer, Enter checks it, and what was wrong is
// marked; i gives a hint, v shows the answer. A target is checked as the
// student edits the calls. What has been done is kept between runs.
#pragma once

#include <string>

#include "lab/pure/exerciseCheck.h"
#include "lab/pure/exerciseFile.h"
#include "lab/pure/exerciseProgress.h"
#include "lab/pure/page.h"

// The set a start shows (--exercises), from its first exercise; or null for
// none, and the lab's own once e is pressed.
void setExerciseSet(const ExerciseSet* set);

// e and E: the next exercise, or the one before; past the last (or the
// first), none.
void nextExercise(int step);
// Whether the exercise shown wants the outside view shown (1), hidden (-1),
// or as it is (0, and with no exercise): its start's pane, which the
// window's room gives it (showOutsideAsWanted).
int exerciseOutside();
// Shows exercise index of the set in its start state.
void startExercise(int index);
// a: an answer begun; the keys then go into it (typeIntoAnswer) until Enter
// checks it or Escape leaves it.
void beginAnswer();
bool typeIntoAnswer(unsigned char key);
// i and v.
void nextHint();
void revealAnswer();

// After each frame shown: a target checked against it, and progress kept.
void followExercise();
// The page's exercise block and what it hides, for the script.
void exercisePageOptions(Script script, PageOptions& options);
// Where the exercise shown asks the point it follows to go, in eye
// coordinates, and where that point is now; false for any other exercise.
// A target in the window gives x and y: its depth is the point's own.
bool exerciseTargetInEye(double now[3], double target[3]);
// What p prints after the calls where a set is in use: its summary; else empty.
std::string exerciseSummary(Script script);
