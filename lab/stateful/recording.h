// What the call recorder (lab/stateful/callRecorder.h) keeps, in the lab's
// state: the chains it has learned of the scenes, for the whole run (edits
// and chain files point at its parts, so a start keeps them), and where the
// calls it watches stand now.
#pragma once

#include "lab/pure/chainSteps.h"
#include "scenes/callWatch.h"
#include "scenes/notes.h"

using DrawnForHandler = void (*)(const NamedObject* object);

constexpr int maxLearnedParts = 64;  // more than the seven scenes have parts
constexpr int maxStackDepth = 32;    // the modelview stack GL guarantees
constexpr int maxObjects = 32;       // more than the scenes name

struct LearnedPart {
    int scene = 0;
    const CallSite* sites[maxPartSteps];  // where each call stands; null for the own translation
    ChainPart lesson;                     // as the scene states it
    WatchedCall issued[maxPartSteps];     // each call as the scene issued it last
};

struct LearnedObject {
    const NamedObject* object;
    ObjectChain chain;  // at its last mark
};

// The modelview matrix as the calls built it: the parts of each level of
// its stack, outermost first.
struct Mirror {
    bool modelview;  // the matrix mode the calls go to
    int depth;
    ObjectChain levels[maxStackDepth];
};

// What the recorder has learned, for the whole run: edits point at its parts.
struct Learned {
    int partCount = 0;
    LearnedPart parts[maxLearnedParts] = {};
    int objectCount = 0;
    LearnedObject objects[maxObjects] = {};
};

// Where the calls stand now.
struct Watching {
    bool (*clearAllowed)() = nullptr;
    bool (*swapAllowed)() = nullptr;
    bool editsHeld = false;       // the lesson's calls, whatever the edits
    int learningScene = 0;        // the scene learnScene draws, or 0: the scene shown
    Mirror mirror = {true, 0, {}};
    LearnedPart* open = nullptr;  // the part whose calls are coming in, or null
    int openStep = 0;             // how many of them have come
    int issuedSteps = 0;          // how many of them have been issued
    LearnedPart* own = nullptr;   // the program's own part, from its makeRotation to its mark
    DrawnForHandler drawnFor = nullptr;  // told whom what comes next belongs to, or null
};

struct Recording {
    Learned learned;
    Watching watching;
};
