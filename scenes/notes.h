// Named objects of the scenes, for a program that shows the matrices behind
// the picture. Each scene names its objects by the chain parts that place
// them, and marks the point in its draw routine where an object is drawn
// with one markObject call.
//
// The viewer installs no handler: a mark then costs one test of a null
// pointer, with no GL query, no allocation and no GL call. The same holds for
// the marks where light 0's position is set.
#pragma once

#include "scenes/chains.h"

constexpr int maxObjectParts = 4;

enum class ObjectKind {
    body,    // a thing drawn in the scene
    camera,  // the view a scene looks through
};

struct NamedObject {
    const char* label;         // as the scene's window names it: "Луна"
    const char* latinLabel;    // transliterated, where no Cyrillic glyphs can be drawn: "Luna"
    const char* englishLabel;  // "Moon"
    ObjectKind kind;
    int partCount;
    const ChainPart* parts[maxObjectParts];  // the parts that place it, outermost first
};

// The objects a scene names, in the order it draws them.
constexpr int maxSceneObjects = 4;
struct ObjectList {
    int count;
    const NamedObject* objects[maxSceneObjects];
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

// An object and the parts that place it: body("Луна", "Luna", "Moon",
// {&sunPlace, &tilt, &earthPlace, &moonPlace}).
template <int count>
constexpr NamedObject body(const char* label, const char* latinLabel, const char* englishLabel,
                           const ChainPart* const (&parts)[count]) {
    static_assert(count <= maxObjectParts, "an object is placed by at most maxObjectParts parts");
    NamedObject object = {label, latinLabel, englishLabel, ObjectKind::body, count, {}};
    for (int k = 0; k < count; ++k) object.parts[k] = parts[k];
    return object;
}
constexpr NamedObject cameraObject(const char* label, const char* latinLabel,
                                   const char* englishLabel, const ChainPart& view) {
    return {label, latinLabel, englishLabel, ObjectKind::camera, 1, {&view}};
}
