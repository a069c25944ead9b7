// Drawing routines more than one scene uses.
#pragma once

// A ring of the given radius about the local origin in the local XZ plane, as
// a closed loop of 63 vertices starting at (0, 0, radius) and running towards
// (radius, 0, 0). It sets no colour; the atoms' electrons and the Sun-Earth-
// Moon system's bodies circle on it.
void drawOrbit(float radius);

// A render routine for a scene drawn as white outlines on dark blue (scenes 6
// and 7): it saves the colour-buffer and polygon state, clears to dark blue,
// switches polygons to outlines, calls draw, restores what it saved and
// flushes. The current colour is in neither saved group, so it stays white.
void renderWireframe(void (*draw)());
