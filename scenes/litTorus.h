// A solid torus with unit normals and texture coordinates, so that it can be
// lit and textured.
#pragma once

// Draws the torus about the current origin, revolving about the z axis:
// numMajor triangle strips around the axis, numMinor segments around the tube.
// Sets no colour or material. Call it outside glBegin/glEnd.
void drawLitTorus(float majorRadius, float minorRadius, int numMajor, int numMinor);
