// The lab's side of playing a chain call by call (lab/pure/chainPlay.h): the keys
// c and C, the timer's next call, the object drawn where the calls so far
// put it, and its axes drawn in the pane at hand.
#pragma once

#include "math/vectorMath.h"
#include "scenes/notes.h"

// c: the selected object's chain one call further (from its first; after
// its last the picture is the lesson's again). C: played through by itself.
// Either pauses the scene; neither does anything with no object selected.
void stepPlayedChain();
void playChainThrough();
// The timer: the next call where C plays and its time has come.
void advancePlayedChain();
// Whether a chain is being played for the object selected now, and how many of its calls.
bool chainPlayed();
int playedCalls();
// Installed for the lab's run: at the played object's mark the modelview is
// the product of the calls so far, and at the next call it is put back.
void placeWhilePlaying(const NamedObject* object);
// The played object's axes over the pane, which is current: the scene pane
// under its own projection, the outside view under the observer's.
void drawPlayedAxes();

// The axes of a placement: from its origin, length units along its x (red),
// y (green) and z (blue), over everything. Drawn under the projection in
// place, with the placement as the modelview; leaves the render state as it
// found it.
void drawPlacedAxes(const Mat44 placement, float length);
