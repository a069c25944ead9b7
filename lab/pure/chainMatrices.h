// The matrices behind a noted chain, call by call: what each call multiplies
// the matrix by, and the matrix after it. The lab shows them for the object a
// student selects, so that a chain can be read one step at a time.
#pragma once

#include "lab/pure/frameNotes.h"
#include "math/vectorMath.h"

// The matrix that step k of the note's chain stands for, with its arguments
// as noted: glTranslatef's and glRotatef's own matrices, the whole viewing
// transform of applyViewTransform, makeRotation's matrix, and for the step
// that writes the program's own translation the translation it writes.
void stepMatrix(const ObjectNote& note, int step, Mat44 result);

// The matrix after each step: for OpenGL's calls the product of the steps so
// far, the first on the left, as the modelview matrix holds it; for the
// program's own steps, its own matrix after the step.
void chainProducts(const ObjectNote& note, Mat44 products[maxChainLength]);
