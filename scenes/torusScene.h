// Scene 6: a wireframe torus turned by the viewer's own rotation matrix.
#pragma once

#include "scenes/notes.h"

extern const ObjectList torusObjectList;  // the torus

extern float torusAngle;  // the torus's spin about the vertical axis, degrees, kept in 0 to 360

// One frame's step of the spin, as drawTorusScene takes it.
void advanceTorusAngle();

// The scene's own state as a start leaves it.
void resetTorusScene();

void resizeTorusScene(int width, int height);
void renderTorusScene();
void drawTorusScene();
