// The state the toolkit's handlers share with the scenes. One instance for
// the whole run; everything runs on the toolkit's event-loop thread.
#pragma once

extern int currentScene;   // scene shown, 1 to 7: the value of its menu entry
extern float rotationX;    // degrees about X, up and down arrows; read by scenes 1 to 5
extern float rotationY;    // degrees about Y, left and right arrows; read by scenes 1 to 4
extern int windowWidth;    // last width handed to onReshape, pixels
extern int windowHeight;   // last height handed to onReshape, stored as given (0 included)

// Aspect ratio for a resize routine, after it has replaced a height of 0 by 1.
// A width of 0 counts as 1 here: an aspect of 0 would put infinite bounds into
// the projection, and nothing is visible in a window without area anyway.
float windowAspect(int width, int height);
