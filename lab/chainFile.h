// A set of edits as text: exactly what p prints. A scene's title line names
// the scene; an object's heading ("Земля — глубина стека 2", "Earth — stack
// depth 2") begins its block, and the call lines of the block are its chain
// as applied, outermost first, a call switched off commented out with //.
// An argument that follows an animated variable names it in a comment,
// "glRotatef(80 /* earthAngle + 30 */, 0, 1, 0)": the comment holds, the
// number before it is only the frame's value. The projection's heading
// holds its call; an argument written as the lesson's value stays the
// lesson's (an aspect that follows the window keeps following it). Every
// other line (matrix rows, captions, the light, the keys) is context.
#pragma once

#include <string>

#include "lab/chainEdits.h"

constexpr int maxLoadedParts = 16;

struct LoadedPart {
    const ChainPart* lesson;
    ChainPart applied;
    int origin[maxPartSteps];  // the lesson's step each applied step is
    int line;                  // where the file states it
};

struct ChainEditsFile {
    int scene;  // 1 to 7
    int partCount;
    LoadedPart parts[maxLoadedParts];
    bool hasProjection;
    double projection[6];          // as written
    char projectionText[6][32];    // each argument's number as written, to tell the lesson's
};

// Reads the text of a chain file for the scene it names (or, naming none,
// the scene given; a file of another scene than the one given is refused).
// False with why, "line N: reason", for the first line that is refused.
bool parseChainEdits(const std::string& text, int sceneGiven, ChainEditsFile& result,
                     std::string& why);

// The same from a file; why starts with the file's name.
bool readChainEdits(const char* path, int sceneGiven, ChainEditsFile& result, std::string& why);

// Makes the file's edits, after the scene's projection has been issued once
// (so that the lesson's call is known); each projection argument written
// otherwise than the lesson's becomes an edit. Returns why an argument was
// refused at the window's size, or none.
EditRefusal applyChainEdits(const ChainEditsFile& file);
