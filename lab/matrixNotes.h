// What the matrix window shows, noted while a frame is drawn: at every named
// object the scene marks, the modelview matrix and stack depth OpenGL holds
// there and the arguments of the calls that placed it; at the end of the
// frame, the projection matrix in force. Storage is fixed: noting a frame
// allocates nothing.
#pragma once

#include "math/referenceFrame.h"
#include "scenes/notes.h"

constexpr int maxNotedObjects = 8;
constexpr int maxChainLength = 8;

struct ObjectNote {
    const NamedObject* object;
    int stackDepth;                      // of the modelview stack at the mark
    float modelview[16];                 // OpenGL's, at the mark
    float arguments[maxChainLength][4];  // each chain step's arguments at the mark
    ReferenceFrame frame;                // the frame of a view step, at the mark
    bool hasOwnMatrix;                   // the scene transforms its vertices itself
    float ownMatrix[16];                 // the program's own matrix, where it has one
};

struct FrameNotes {
    int scene;  // 1 to 7
    int frame;  // frames of this scene drawn so far
    bool paused;
    float projection[16];
    int count;  // objects noted
    ObjectNote objects[maxNotedObjects];
};

// The notes of the last frame drawn.
extern FrameNotes frameNotes;

// Installs the note taker. Until then marks cost nothing.
void startNotes();
// Call around each frame: the first forgets the last frame's objects, the
// second reads the projection matrix in force.
void beginFrameNotes(int scene, int frame, bool paused);
void endFrameNotes();
