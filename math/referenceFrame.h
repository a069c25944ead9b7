// A position and an orientation in world space: where a thing stands, which
// way is up for it and which way it faces. Serves as a camera or places an
// object. Angles are in radians.
//
// Expected, not enforced: up and forward are perpendicular unit vectors. No
// operation normalises them; turnFrame keeps the property up to rounding.
#pragma once

#include "math/vectorMath.h"

struct ReferenceFrame {
    Vec3 origin;   // position in world coordinates
    Vec3 up;       // the frame's up direction
    Vec3 forward;  // the direction the frame faces
};

// origin (0, 0, 0), up (0, 1, 0), forward (0, 0, -1).
void resetFrame(ReferenceFrame& frame);

// Moves origin by distance along forward; a negative distance moves back.
void advanceFrame(ReferenceFrame& frame, float distance);

// Rotates forward about up; a positive angle turns to the left.
void turnFrame(ReferenceFrame& frame, float angle);

// The object-to-world matrix: local x along up x forward, local y along up,
// local +z along forward, local origin at origin.
void frameToMatrix(const ReferenceFrame& frame, Mat44 result);

// The rotation part of the viewing transform: the camera's axes as rows
// (up x -forward, up, -forward). The whole transform is this times a
// translation by -origin.
void viewRotation(const ReferenceFrame& frame, Mat44 result);

// OpenGL's matrices take a frame through scenes/frameCalls.h.
