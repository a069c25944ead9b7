// The chains written as text, from the frame's notes and the edits: each
// call as the page shows it and p prints it, and the edits alone as the
// lab's address carries them. lab/pure/chainFile.h reads what this writes back
// (--chain, an exercise's edits, the address's).
#pragma once

#include <string>

#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/labText.h"

// How a call is written: with what selected, in what digits.
struct CallWriting {
    int selectedArgument = -1;     // the argument in brackets, or -1
    const char* entry = nullptr;   // typed in place of the selected argument (or of the whole call)
    bool named = false;            // every argument that follows a variable says so, as --chain reads it
    bool full = false;             // every digit
};

// Step s of the note's chain as applied, with its arguments at the mark:
// "  glRotatef(80 /* earthAngle + 30 */, 0, 1, 0)", edited arguments saying
// what they are made of or were, a call switched off commented out. edited
// says whether it differs from the lesson's.
std::string chainCallText(const ChainEdits& edits, const ObjectNote& note, int s, const CallWriting& how, const LabText& text,
                          bool& edited);

// The object's heading: "Earth — stack depth 3".
std::string objectHeadingText(const ObjectNote& note, Script script, const LabText& text);

// The projection's call with these arguments, edited ones saying what they were.
std::string projectionCallText(bool ortho, const double* arguments, const bool* edited,
                               const double* was, const CallWriting& how, const LabText& text);

// The edits of the frame noted, in English: the projection's heading where
// it is edited, then every object with an edited call, its heading and all
// its calls; empty where nothing is edited.
std::string editsText(const FrameNotes& notes, const ChainEdits& edits, bool full);
