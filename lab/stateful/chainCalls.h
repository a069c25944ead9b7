// A chain's calls and a projection's call, issued to OpenGL as the lab
// applies them (lab/pure/chainSteps.h states them).
#pragma once

#include "lab/pure/chainSteps.h"

// Issues a part's OpenGL calls on the current matrix, in order, the steps
// switched off left out; the program's own steps are left to applyOwnChain.
void applyChain(const ChainPart& part);

// Multiplies the current matrix by the call's matrix: the call issued.
void applyProjection(const ProjectionCall& call);
