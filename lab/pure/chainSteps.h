// The calls of an object's chain and of a scene's projection, as the lab
// holds them: what it learns of each call from the scene (lab/stateful/callRecorder.h)
// and what a student's edit makes of it. A chain is a row of parts, and a
// part a run of calls that the scene issues one after another, with nothing
// drawn or pushed between them; objects drawn after a shared part share it.
#pragma once

#include "math/referenceFrame.h"
#include "math/vectorMath.h"

// One argument of a call: factor * variable + offset, with the variable's
// value at the moment the call is issued, or the offset alone.
struct ChainAmount {
    const float* variable;  // null for a fixed value
    double factor;
    float offset;
};

enum class ChainCall {
    translate,     // glTranslatef(x, y, z)
    rotate,        // glRotatef(angle in degrees, x, y, z)
    view,          // applyViewTransform(frame)
    ownRotation,   // makeRotation(angle in radians, x, y, z) into the program's own matrix
    ownTranslate,  // elements 12 to 14 of the program's own matrix set to (x, y, z)
};

// How many arguments a call takes: 3 for a translation, 4 for a rotation,
// none for the view transform.
constexpr int argumentCount(ChainCall call) {
    return call == ChainCall::translate || call == ChainCall::ownTranslate ? 3
           : call == ChainCall::view                                       ? 0
                                                                           : 4;
}

// The call's name as the page writes it; the program's own translation
// writes its three elements.
constexpr const char* callName(ChainCall call) {
    return call == ChainCall::translate      ? "glTranslatef"
           : call == ChainCall::rotate       ? "glRotatef"
           : call == ChainCall::view         ? "applyViewTransform"
           : call == ChainCall::ownRotation  ? "makeRotation"
                                             : "m[12], m[13], m[14] =";
}

struct ChainStep {
    ChainCall call;
    ChainAmount amounts[4];       // x, y, z; or the angle, then the axis
    const ReferenceFrame* frame;  // for view
    bool off;                     // left out: only an edit switches a step off
};

constexpr int maxPartSteps = 4;

struct ChainPart {
    int length;
    ChainStep steps[maxPartSteps];
};

// The value of an amount now, computed as the scene's own code writes it:
// the variable itself, the variable plus a float offset, or in double and
// then rounded (the torus's degrees to radians).
inline float valueOf(const ChainAmount& amount) {
    if (amount.variable == nullptr) return amount.offset;
    const float v = *amount.variable;
    if (amount.factor == 1.0) return amount.offset == 0.0f ? v : v + amount.offset;
    const double scaled = amount.factor * v;
    return static_cast<float>(amount.offset == 0.0f ? scaled : scaled + amount.offset);
}

// Builds the program's own matrix from a part of its own steps, starting
// from the identity: makeRotation writes the whole matrix, a translation
// step writes elements 12 to 14.
void applyOwnChain(const ChainPart& part, Mat44 result);

// The call that makes a scene's projection matrix, stated as its arguments:
// glOrtho's left, right, bottom, top, near and far, or gluPerspective's
// vertical field of view in degrees, aspect ratio, near and far.
struct ProjectionCall {
    enum Kind { ortho, perspective } kind;
    double arguments[6];
};

// How many arguments the call takes: glOrtho's 6, gluPerspective's 4.
constexpr int argumentCount(ProjectionCall::Kind kind) {
    return kind == ProjectionCall::ortho ? 6 : 4;
}

constexpr const char* callName(ProjectionCall::Kind kind) {
    return kind == ProjectionCall::ortho ? "glOrtho" : "gluPerspective";
}

// An object's chain: the parts that built the modelview matrix where the
// scene marks it, outermost first (lab/stateful/callRecorder.h learns them).
constexpr int maxChainParts = 8;  // the parts of one object's chain

struct ObjectChain {
    int count;
    const ChainPart* parts[maxChainParts];  // outermost first
};
