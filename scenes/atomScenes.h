// Scenes 1 and 4: the atom in an orthographic and in a perspective projection.
#pragma once

extern float atomAngle;             // electron angle of scene 1, degrees
extern float perspectiveAtomAngle;  // electron angle of scene 4, degrees

// A ring of the given radius about the local origin in the local XZ plane,
// as a closed loop of 63 vertices starting at (0, 0, radius).
void drawOrbit(float radius);

void resizeAtom(int width, int height);
void renderAtom();
void drawAtom();

void resizePerspectiveAtom(int width, int height);
void renderPerspectiveAtom();
void drawPerspectiveAtom();
