// Scene 5: the Sun-Earth-Moon system, a hierarchy of modelview transformations.
#pragma once

#include "scenes/notes.h"

extern float earthAngle;  // the earth's angle on its orbit around the sun, degrees
extern const ObjectList solarSystemObjectList;  // the sun, the earth and the moon
extern float moonAngle;   // the moon's angle around the earth, on top of the earth's, degrees

// One frame's step of each angle, as the draw routine takes it: the earth by
// 5 degrees, the moon by 15, each from 0 up to but never 360.
void advanceEarthAngle();
void advanceMoonAngle();

// The scene's own state as a start leaves it.
void resetSolarSystem();

// A yellow ring of the given radius in the local XZ plane.
void drawSolarOrbit(float radius);

void resizeSolarSystem(int width, int height);
void renderSolarSystem();
void drawSolarSystem();
