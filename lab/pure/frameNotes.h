// What the page shows of a frame, as noted while it is drawn: at every named
// object the scene marks, the modelview matrix and stack depth OpenGL holds
// there and the arguments of the calls that placed it; wherever light 0's
// position is set, that position, the matrix it went through and where GL
// keeps it; at the end of the frame, the projection matrix in force. Storage
// is fixed: noting a frame allocates nothing (lab/stateful/matrixNotes.h notes them).
#pragma once

#include "lab/pure/chainSteps.h"
#include "math/referenceFrame.h"
#include "scenes/notes.h"

constexpr int maxNotedObjects = 8;
constexpr int maxChainLength = 8;
constexpr int maxNotedLights = 2;

struct ObjectNote {
    const NamedObject* object;
    int stackDepth;                      // of the modelview stack at the mark
    float modelview[16];                 // OpenGL's, at the mark
    int stepCount;                       // the steps of the object's parts, one after another
    ChainStep steps[maxChainLength];     // as applied: edited, where an edit holds
    int partCount;                       // the parts of its chain, outermost first
    const ChainPart* chainParts[maxChainLength];
    const ChainPart* parts[maxChainLength];  // the lesson's part each step belongs to
    int slots[maxChainLength];           // its place in that part as applied
    float arguments[maxChainLength][4];  // each step's arguments at the mark
    ReferenceFrame frame;                // the frame of a view step, at the mark
    bool hasOwnMatrix;                   // the scene transforms its vertices itself
    float ownMatrix[16];                 // the program's own matrix, where it has one
};

struct LightNote {
    const char* setBy;    // the routine that set it: "configureLighting"
    float given[4];       // the position handed to glLightfv
    float modelview[16];  // the modelview matrix at that moment
    float eye[4];         // where GL keeps it: in eye coordinates, as glGetLightfv reads it
};

struct FrameNotes {
    int scene;  // 1 to 7; 0 for no frame
    int frame;  // the frame's number in its scene: 0 for the first
    float projection[16];
    int count;  // objects noted
    ObjectNote objects[maxNotedObjects];
    int lightCount;  // positions of light 0 set during the frame
    LightNote lights[maxNotedLights];
    float lightAmbient[4];  // light 0's ambient colour after the frame, which carries over
    int viewport[4];        // x, y, width, height at the end of the frame
};

// The notes the lab keeps. Of the frame shown, and of the one shown before
// it (scene 0 when there is none): a frame drawn again exactly as it was
// leaves both as they are; drawn again otherwise (at another size, or
// edited), it keeps the one before it.
struct FrameNoteBook {
    FrameNotes shown = {};
    FrameNotes previous = {};
    FrameNotes taking = {};  // the frame being drawn
    bool suspended = false;  // the frame shown drawn again elsewhere: no notes
};
