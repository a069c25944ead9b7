// Scene 8, of the tests' own: a cube on a turntable, added to the scene
// table after the seven (tests/eighthScene/eighthSceneRow.cpp).
#pragma once

#include "scenes/notes.h"

extern const ObjectList turntableObjectList;  // the cube

extern float turntableAngle;  // the table's turn about the vertical axis, degrees, kept in 0 to 360

// The scene's own state as a start leaves it.
void resetTurntable();

void resizeTurntable(int width, int height);
void renderTurntable();
