// A reference frame (math/referenceFrame.h) handed to OpenGL: multiplied into
// the current matrix, to place an object or to look through a camera.
#pragma once

#include "math/referenceFrame.h"

// Multiply the current OpenGL matrix by frameToMatrix, to place an object.
void applyModelTransform(const ReferenceFrame& frame);

// Multiply the current OpenGL matrix by the viewing transform of a camera at
// origin that looks along forward (its local -z) with up as its local +y:
// viewRotation, then a translation by -origin.
void applyViewTransform(const ReferenceFrame& frame);
