// The state the toolkit's handlers share with the scenes. One instance for
// the whole run; everything runs on the toolkit's event-loop thread.
#pragma once

extern int currentScene;  // scene shown, 1 to 7: the value of its menu entry
extern float rotationX;   // degrees about X, up and down arrows; read by scenes 1 to 5
extern float rotationY;   // degrees about Y, left and right arrows; read by scenes 1 to 4
extern int windowWidth;   // last width handed to onReshape, pixels
extern int windowHeight;  // last height handed to onReshape, stored as given (0 included)
