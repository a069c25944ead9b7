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

#include <cstddef>
#include <string>

#include "lab/pure/chainEdits.h"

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
    std::string projectionText[6];  // each argument's number as written, to tell the lesson's
    // The pose it was printed at, which a start does not take: the frame its
    // title names and the view angles its calls show (0 where it says none).
    int printedFrame;
    double printedRotationX, printedRotationY;
};

// The line a start with the file says where its pose is not the start's
// (frame 0, the view angles 0), else empty: the edits are of the calls, and
// a start shows them from frame 0. Empty too where the start's own options
// give the pose (--frames, --keys: a link to the lab's state does).
std::string poseNotTaken(const ChainEditsFile& file, bool startGivesPose = false);

// Reads the text of a chain file for the scene it names (or, naming none,
// the scene given; a file of another scene than the one given is refused).
// False with why, "line N: reason", for the first line that is refused.
// Its calls are held against the chains of the scene's objects, as chainOf
// gives them (null for an object whose chain is not known).
using ChainOf = const ObjectChain* (*)(const NamedObject& object, int scene);
bool parseChainEdits(const std::string& text, int sceneGiven, ChainOf chainOf, ChainEditsFile& result,
                     std::string& why);

// The scene a chain file's text names, its every line read as written but
// not yet held against the scene's chains (which the lab learns by drawing).
bool chainFileScene(const std::string& text, int sceneGiven, int& scene, std::string& why);

// The text of a chain file: a regular file of at most maxChainFileBytes;
// false, with why starting with the file's name, where it is not.
constexpr size_t maxChainFileBytes = 1024 * 1024;
bool readChainText(const char* path, std::string& text, std::string& why);

// Makes the file's edits, after the scene's projection has been issued once
// (so that the lesson's call is known); each projection argument written
// otherwise than the lesson's becomes an edit. Returns why an argument was
// refused at the window's size, or none.
EditRefusal applyChainEdits(const ChainEditsFile& file, ChainEdits& edits);
