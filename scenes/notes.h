// Named objects of the scenes, for a program that shows the matrices behind
// the picture. Each scene names its objects and marks the point in its draw
// routine where an object is drawn with one markObject call; the calls that
// placed it are the ones issued before the mark (scenes/callWatch.h).
//
// The viewer installs no handler: a mark then costs one test of a null
// pointer, with no GL query, no allocation and no GL call. The same holds for
// the marks where light 0's position is set.
#pragma once

enum class ObjectKind {
    body,    // a thing drawn in the scene
    camera,  // the view a scene looks through
};

struct NamedObject {
    const char* label;         // as the scene's window names it: "Луна"
    const char* latinLabel;    // transliterated, where no Cyrillic glyphs can be drawn: "Luna"
    const char* englishLabel;  // "Moon"
    ObjectKind kind;
    int calls;                 // the calls of the chain that places it, as the scene issues them
};

// The objects a scene names, in the order it draws them.
constexpr int maxSceneObjects = 4;
struct ObjectList {
    int count;
    const NamedObject* objects[maxSceneObjects];
};

// Called at every mark while a handler is installed. Where the scene
// transforms its vertices itself, ownMatrix is the matrix it is about to
// use (else null), and the handler may put another in its place.
using ObjectHandler = void (*)(const NamedObject& object, float* ownMatrix);
extern ObjectHandler objectHandler;

inline void markObject(const NamedObject& object, float* ownMatrix = nullptr) {
    if (objectHandler != nullptr) objectHandler(object, ownMatrix);
}

// Called right after light 0's position is set, with the routine that set it
// and the position it handed to glLightfv, while a handler is installed.
using LightHandler = void (*)(const char* setBy, const float* position);
extern LightHandler lightHandler;

inline void markLight(const char* setBy, const float* position) {
    if (lightHandler != nullptr) lightHandler(setBy, position);
}

// A thing drawn, and the view a scene looks through, each placed by so many calls.
constexpr NamedObject body(const char* label, const char* latinLabel, const char* englishLabel,
                           int calls) {
    return {label, latinLabel, englishLabel, ObjectKind::body, calls};
}
constexpr NamedObject cameraObject(const char* label, const char* latinLabel,
                                   const char* englishLabel, int calls) {
    return {label, latinLabel, englishLabel, ObjectKind::camera, calls};
}
