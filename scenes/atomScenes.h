// Scenes 1 and 4: the atom in an orthographic and in a perspective projection.
#pragma once

#include "scenes/notes.h"

extern float atomAngle;             // electron angle of scene 1, degrees
extern float perspectiveAtomAngle;  // electron angle of scene 4, degrees
extern const ObjectList atomObjectList;             // scene 1's nucleus and electrons
extern const ObjectList perspectiveAtomObjectList;  // scene 4's

// One frame's step of each electron angle, as the draw routines take it:
// 0, 10, ..., 350, 360, then 0 again.
void advanceAtomAngle();
void advancePerspectiveAtomAngle();

// Each scene's own state as a start leaves it.
void resetAtom();
void resetPerspectiveAtom();

void resizeAtom(int width, int height);
void renderAtom();
void drawAtom();

void resizePerspectiveAtom(int width, int height);
void renderPerspectiveAtom();
void drawPerspectiveAtom();
