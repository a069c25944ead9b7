// What the two wireframe scenes (6 and 7) share.
#pragma once

// A render routine for a scene drawn as white outlines on dark blue: it saves
// the colour-buffer and polygon state, clears to dark blue, switches polygons
// to outlines, calls draw, restores what it saved and flushes. The current
// colour is in neither saved group, so it stays white afterwards.
void renderWireframe(void (*draw)());
