// The calls that place the scenes' objects, stated once. A scene writes each
// stretch of its placements as a chain part, a row of steps that reads like
// the calls it issues ("rotated(current(earthAngle), 0, 1, 0)" for
// glRotatef(earthAngle, 0, 1, 0)), and its draw routine applies a part where
// the calls belong. An object is named by the parts that place it, outermost
// first, so objects drawn after a shared part share it.
//
// A program that shows the matrices may install an editor, which hands back
// an edited copy of a part to apply instead of the lesson's; the viewer
// installs none, so applying a part issues exactly the part's calls.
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

struct ChainStep {
    ChainCall call;
    ChainAmount amounts[4];       // x, y, z; or the angle, then the axis
    const ReferenceFrame* frame;  // for view
    bool off;                     // left out: only an editor switches a step off
};

constexpr int maxPartSteps = 4;

struct ChainPart {
    int length;
    ChainStep steps[maxPartSteps];
};

// Building blocks for the parts.
constexpr ChainAmount fixed(float value) {
    return {nullptr, 0.0, value};
}
constexpr ChainAmount current(const float& variable, double factor = 1.0, float offset = 0.0f) {
    return {&variable, factor, offset};
}
constexpr ChainStep translated(float x, float y, float z) {
    return {ChainCall::translate, {fixed(x), fixed(y), fixed(z), fixed(0.0f)}, nullptr, false};
}
constexpr ChainStep rotated(ChainAmount angle, float x, float y, float z) {
    return {ChainCall::rotate, {angle, fixed(x), fixed(y), fixed(z)}, nullptr, false};
}
constexpr ChainStep viewedFrom(const ReferenceFrame& frame) {
    return {ChainCall::view, {}, &frame, false};
}
constexpr ChainStep ownRotation(ChainAmount radians, float x, float y, float z) {
    return {ChainCall::ownRotation, {radians, fixed(x), fixed(y), fixed(z)}, nullptr, false};
}
constexpr ChainStep ownTranslation(float x, float y, float z) {
    return {ChainCall::ownTranslate, {fixed(x), fixed(y), fixed(z), fixed(0.0f)}, nullptr, false};
}
template <int length>
constexpr ChainPart chainPart(const ChainStep (&steps)[length]) {
    static_assert(length <= maxPartSteps, "a chain part holds at most maxPartSteps steps");
    ChainPart part = {length, {}};
    for (int k = 0; k < length; ++k) part.steps[k] = steps[k];
    return part;
}

// The value of an amount now, computed as the scene's own code would write
// it: the variable itself, the variable plus a float offset, or in double
// and then rounded (the torus's degrees to radians).
inline float valueOf(const ChainAmount& amount) {
    if (amount.variable == nullptr) return amount.offset;
    const float v = *amount.variable;
    if (amount.factor == 1.0) return amount.offset == 0.0f ? v : v + amount.offset;
    const double scaled = amount.factor * v;
    return static_cast<float>(amount.offset == 0.0f ? scaled : scaled + amount.offset);
}

// Hands back the part to apply in place of the lesson's part.
using ChainEditor = const ChainPart& (*)(const ChainPart& lesson);
extern ChainEditor chainEditor;

inline const ChainPart& editedPart(const ChainPart& lesson) {
    return chainEditor == nullptr ? lesson : chainEditor(lesson);
}

// Issues a part's OpenGL calls on the current matrix, in order; the
// program's own steps are left to applyOwnChain.
void applyChain(const ChainPart& part);

// Builds the program's own matrix from a part of its own steps, starting
// from the identity: makeRotation writes the whole matrix, a translation
// step writes elements 12 to 14.
void applyOwnChain(const ChainPart& part, Mat44 result);
