// The exercise shown, as its part of the page: its heading and question,
// what to type or the target, what the student's answer or edits came to,
// the hints asked for and the keys; composed from what the lab keeps of it.
#pragma once

#include <vector>

#include "lab/pure/exerciseState.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/labText.h"
#include "lab/pure/page.h"

// The lines of the exercise shown (none where none is), for the frame
// noted; typing: an answer is being typed; full: every digit.
void composeExerciseBlock(const ExerciseState& exercises, const FrameNotes& notes, bool typing,
                          Script script, bool full, std::vector<PageLine>& result);
