// The view angles the arrow keys change and the scenes turn their models by.
// The shell writes them (arrow keys, menu choices); scenes 1 to 5 read them.
#pragma once

extern float rotationX;  // degrees about X, up and down arrows; read by scenes 1 to 5
extern float rotationY;  // degrees about Y, left and right arrows; read by scenes 1 to 4
