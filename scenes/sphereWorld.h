// Scene 7: fifty spheres, a ground grid and a turning torus, seen through a
// camera that the arrow keys walk.
#pragma once

#include "math/referenceFrame.h"
#include "scenes/notes.h"

extern const ObjectList sphereWorldObjectList;  // the camera, the small sphere and the torus

constexpr int sphereCount = 50;

extern ReferenceFrame camera;                // the viewer; walked by moveCamera
extern ReferenceFrame spheres[sphereCount];  // where the spheres stand; laid out once
extern float worldAngle;                     // the torus group's turn, degrees, kept in 0 to 360

// The one-time layout: the camera reset, the spheres scattered with rand().
void initSphereWorld();

// The scene's own state as a start leaves it: the camera back at the origin
// looking down -z, the torus group unturned. The spheres stay where they stand.
void resetSphereWorld();

// Walks (up, down arrow) or turns (left, right arrow) the camera; any other
// special-key code changes nothing.
void moveCamera(int key);

// One frame's step of the torus group's turn, as drawSphereWorld takes it.
void advanceWorldAngle();

void drawFloorGrid();

void resizeSphereWorld(int width, int height);
void renderSphereWorld();
void drawSphereWorld();
