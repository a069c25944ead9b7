// The lab's watcher of the scenes' calls (scenes/callWatch.h). From the
// calls a scene issues it learns each object's chain:
// - a part is a run of matrix calls with nothing else watched between them
//   (no push or pop, no reset, nothing begun, cleared or marked), known by
//   the place in the source of its first call and by the scene;
// - an object's chain is the parts that built the modelview matrix where
//   the scene marks the object, outermost first, mirrored through push and
//   pop; where the scene makes its own matrix, its own part comes last.
// Each argument is learned with the scene's variable it follows, from its
// text as written ("earthAngle", "-2.0f * worldAngle", "angle + quarterTurn").
//
// Every part is issued as its edit says (lab/pure/chainEdits.h), the projection's
// call too, and the clear and the swap only where the lab lets them. A part
// without edits is issued exactly as the scene issued it.
#pragma once

#include "lab/stateful/recording.h"
#include "scenes/notes.h"

// Installs the watcher, with what decides whether a clear and a swap go
// ahead; and removes it.
void startCallRecorder(bool (*clearAllowed)(), bool (*swapAllowed)());
void stopCallRecorder();

// While held, every call is issued as the scene states it: the lesson.
void holdEditsOff(bool held);

// At a mark: the object's chain there, kept as its chain learned. Where
// the scene makes its own matrix, ownMatrix is it, rebuilt here as its
// part's edit says.
ObjectChain chainAtMark(const NamedObject& object, float* ownMatrix);
// At the mark of the light's position: what comes after it is another part.
void lightMarked();

// Told, while set, whom what the scene draws next belongs to: the object
// at its mark, and no one (null) after any other call watched but polygons
// begun (a matrix call, a push or pop, lines or points begun, a clear), so
// that an orbit drawn after a planet's mark is no part of the planet.
// Setting one gives back the one set before, to be set again after.
DrawnForHandler setDrawnForHandler(DrawnForHandler handler);
// At a mark, once the object is noted: what is drawn next is the object's.
void objectMarked(const NamedObject& object);

// The object's chain at its last mark, null before its first.
const ObjectChain* learnedChain(const NamedObject& object);

// Learns a scene's chains by drawing one frame of it in the current
// window, with nothing cleared, nothing swapped and nothing advanced, and
// every state put back.
void learnScene(int scene);

// The object's chain, of the scene given: learned first where it has not
// been (a frame of the scene drawn in the current window), as a chain file
// is read (lab/pure/chainFile.h).
const ObjectChain* learnedChainOf(const NamedObject& object, int scene);

// Whether learnScene is drawing: what is drawn then is no frame of the lab's.
bool learningScene();

// The scene's animated variable written as name in its source, or null.
const float* sceneVariable(int scene, const char* name);
