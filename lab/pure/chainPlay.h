// An object's chain played call by call, the standard lesson of the order of
// transformations: the object drawn where the first k calls of its chain put
// it, with that frame's local axes (x red, y green, z blue) in the scene pane
// and the outside view, and call k selected on the page, so that its product
// is the one highlighted there. c steps, C plays it through, a call every
// playStepMs. Its edits hold: with two calls swapped (x) the object takes
// the other order's path.
#pragma once

#include "lab/pure/frameNotes.h"

constexpr int playStepMs = 800;
constexpr float playedAxisPixels = 40.0f;  // how long the axes look where the object ends up

struct ChainPlay {
    bool on = false;                // an object is drawn where part of its chain puts it
    int scene = 0;                  // whose
    int object = -1;                // the noted object
    int calls = 0;                  // how many of its calls: 1 to the chain's length
    bool playing = false;           // C: the next call comes by itself
    int nextAt = 0;                 // then, toolkit time in ms
    bool placed = false;            // the modelview holds the played placement until the next call
    float sceneModelview[16] = {};  // the scene's own, put back then
};

// The product of the first calls of the note's chain (the identity for none).
void playedPlacement(const ObjectNote& note, int calls, Mat44 result);

// How long the axes are, in the object's units, to look playedAxisPixels
// long where the whole chain puts its origin.
float playedAxisLength(const ObjectNote& note, const float projection[16], const int viewport[4]);

