// The page of matrices as data: its lines (a heading, a line of text, a row
// of a matrix), and what a page is composed with. Composed in matrixPage,
// built of the lines of pageLines, laid out in pageLayout.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lab/pure/coverage.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/labText.h"

struct PageLine {
    enum Kind {
        titleLine,    // the scene and the frame, at the top
        headingLine,  // what a block is about: a matrix's call, an object, a light
        textLine,     // a call with its arguments, a vector
        captionLine,  // what the matrix below it is
        matrixRow,    // one row of a matrix (or a vector) in four cells
        footerLine,   // how to read the page, the keys
        markLine,     // a scroll mark, placed only where the page scrolls
    } kind;
    bool startsBlock;  // a heading that begins a block kept together in one column
    int object;        // the index of the noted object the line belongs to, or -1
    std::string text;      // every kind but matrixRow, as long as it is
    std::string cells[4];  // a matrix row's elements as shown
    bool changed[4];    // since the frame shown before
    bool edited;        // a call with an argument or a place the student changed
    bool struck;        // a call switched off: shown struck through
    bool selected;      // the call whose argument is selected, and its product where the chain is played
    bool refusal;       // why an edit of it was refused, under the selected call
    bool picked;        // the path of a point picked in the scene pane: the page scrolls to it
    int call;           // the step of the object's chain it shows, or -1
    bool projection;    // the projection's call
};

struct Page {
    std::vector<PageLine> lines;
};

// An answer an exercise asks for, which the page hides wherever it can be
// read off as it stands: a matrix, shown as any block (an object's own, a
// product of another chain that shares its calls, a call's own matrix, a
// light's); or a point, shown as the last column of a matrix or as the
// coordinates of a point on a path.
struct HiddenAnswer {
    bool hasMatrix = false;
    float matrix[16] = {};   // column-major
    bool hasPoint = false;
    double point[3] = {};
};

struct PageOptions {
    Script script = Script::russian;
    bool paused = false;
    bool fullPrecision = false;  // every digit of a float, instead of the compact form
    bool presenter = false;      // only the projection and the expanded object, its calls and matrix
    int expanded = -1;           // the noted object whose chain is shown call by call
    // The argument selected for editing: of call selectedCall of the expanded
    // object's chain, or of the projection's call; none where selectedCall is -1.
    bool projectionSelected = false;
    int selectedCall = -1;
    int selectedArgument = 0;
    const char* entry = nullptr;  // a value being typed for it
    const char* frameEntry = nullptr;  // a frame number being typed to go to (j)
    const char* note = nullptr;     // a one-line note under the title: edits left out
    const char* refusal = nullptr;  // why an edit was just refused: in the title, beside the call
    // The expanded object's point followed through the pipeline, in its own
    // coordinates; null for its origin.
    const double* followedPoint = nullptr;
    // The expanded object drawn where the first so many calls of its chain put it, or 0.
    int playedCalls = 0;
    // What the scene pane shows of each object, where it was counted for this frame, or null.
    const FrameCoverage* coverage = nullptr;
    bool forPrint = false;  // every argument that follows a variable names it, as --chain reads it
    // An exercise's block under the title, and what the page hides until it is answered.
    const std::vector<PageLine>* exercise = nullptr;
    int hiddenObject = -1;        // the noted object whose matrices or point path are hidden
    bool matricesHidden = false;  // its matrices; the projection's where hiddenObject is -1
    bool pathHidden = false;      // its point's path
    const char* hiddenText = nullptr;  // said in their place
    const HiddenAnswer* hiddenAnswer = nullptr;  // an ask's answer, wherever it shows
};

// The most of a line the page shows, in bytes, some fifty rows of text
// wrapped: a longer one (a teacher's question a megabyte long) is cut at a
// whole character, and … marks where.
constexpr size_t longestPageLine = 4096;
