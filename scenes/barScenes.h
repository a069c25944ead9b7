// Scenes 2 and 3: a lit hollow square bar in an orthographic and in a
// perspective projection.
#pragma once

#include "scenes/notes.h"

extern const ObjectList orthoBarObjectList;        // scene 2's bar
extern const ObjectList perspectiveBarObjectList;  // scene 3's

// The bar scenes keep no state of their own; this is their reset for the scene table.
void resetBar();

void resizeOrthoBar(int width, int height);
void renderOrthoBar();
void drawOrthoBar();

void resizePerspectiveBar(int width, int height);
void renderPerspectiveBar();
void drawPerspectiveBar();
