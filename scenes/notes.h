// Named objects of the scenes, for a program that shows the matrices behind
// the picture. Each scene states once, for every object it names, the chain
// of calls that places it, and marks the point in its draw routine where the
// object is drawn with one markObject call.
//
// The viewer installs no handler: a mark then costs one test of a null
// pointer, with no GL query, no allocation and no GL call. The same holds for
// the marks where light 0's position is set.
#pragma once

#include "math/referenceFrame.h"

// One argument of a call in a chain: factor * variable + offset, with the
// variable's value at the moment of the mark, or the offset alone.
struct ChainAmount {
    const float* variable;  // null for a fixed value
    float factor;
    float offset;
};

enum class ChainCall {
    translate,     // glTranslatef(x, y, z)
    rotate,        // glRotatef(angle in degrees, x, y, z)
    view,          // applyViewTransform(frame)
    ownRotation,   // makeRotation(angle in radians, x, y, z) into the program's own matrix
    ownTranslate,  // elements 12 to 14 of the program's own matrix set to (x, y, z)
};

struct ChainStep {
    ChainCall call;
    ChainAmount amounts[4];        // x, y, z; or the angle, then the axis
    const ReferenceFrame* frame;  // for view
};

struct NamedObject {
    const char* label;         // as the scene's window names it: "Луна"
    const char* latinLabel;    // transliterated, where no Cyrillic glyphs can be drawn: "Luna"
    const char* englishLabel;  // "Moon"
    const ChainStep* chain;    // the calls that place it, outermost first
    int chainLength;
};

// Called at every mark while a handler is installed, with the program's own
// matrix where the scene transforms its vertices itself (else null).
using ObjectHandler = void (*)(const NamedObject& object, const float* ownMatrix);
extern ObjectHandler objectHandler;

inline void markObject(const NamedObject& object, const float* ownMatrix = nullptr) {
    if (objectHandler != nullptr) objectHandler(object, ownMatrix);
}

// Called right after light 0's position is set, with the routine that set it
// and the position it handed to glLightfv, while a handler is installed.
using LightHandler = void (*)(const char* setBy, const float* position);
extern LightHandler lightHandler;

inline void markLight(const char* setBy, const float* position) {
    if (lightHandler != nullptr) lightHandler(setBy, position);
}

// Building blocks for the chains.
constexpr ChainAmount fixed(float value) {
    return {nullptr, 0.0f, value};
}
constexpr ChainAmount current(const float& variable, float factor = 1.0f, float offset = 0.0f) {
    return {&variable, factor, offset};
}
constexpr ChainStep translated(float x, float y, float z) {
    return {ChainCall::translate, {fixed(x), fixed(y), fixed(z), fixed(0.0f)}, nullptr};
}
constexpr ChainStep rotated(ChainAmount angle, float x, float y, float z) {
    return {ChainCall::rotate, {angle, fixed(x), fixed(y), fixed(z)}, nullptr};
}
constexpr ChainStep viewedFrom(const ReferenceFrame& frame) {
    return {ChainCall::view, {}, &frame};
}
constexpr ChainStep ownRotation(ChainAmount radians, float x, float y, float z) {
    return {ChainCall::ownRotation, {radians, fixed(x), fixed(y), fixed(z)}, nullptr};
}
constexpr ChainStep ownTranslation(float x, float y, float z) {
    return {ChainCall::ownTranslate, {fixed(x), fixed(y), fixed(z), fixed(0.0f)}, nullptr};
}
template <int length>
constexpr NamedObject named(const char* label, const char* latinLabel, const char* englishLabel,
                            const ChainStep (&chain)[length]) {
    return {label, latinLabel, englishLabel, chain, length};
}

// The value of an amount now.
inline float valueOf(const ChainAmount& amount) {
    return amount.variable == nullptr ? amount.offset
                                      : amount.factor * *amount.variable + amount.offset;
}
