// The seven scenes as rows of one table. The menu, the display and reshape
// dispatch and the timer all read it, and so does everything else that shows
// a scene (the lab): what a scene is, is said in its row.
#pragma once

#include "scenes/notes.h"

// An angle a scene's frames advance, and the names it goes by.
struct SceneVariable {
    float* value;         // null where the scene has no more
    const char* name;     // its own name, as a page of the scene's calls writes it
    const char* inCalls;  // the name its drawing routine's calls give it
};

struct Scene {
    const char* menuLabel;        // menu entry text; the entry's value is the scene number
    const char* latinLabel;       // the same in Latin letters, for a menu without Cyrillic glyphs
    const char* englishLabel;     // the same in English
    void (*applyLighting)(bool);  // lighting preset onDisplay applies first
    bool lit;                     // the flag handed to that preset
    void (*render)();             // draws one frame
    void (*resize)(int, int);     // viewport and projection for a window size
    int timerIntervalMs;          // how often onTimer re-arms while the scene is shown
    void (*reset)();              // the scene's own state back to how a start leaves it
    SceneVariable animation[2];   // the angles its frames advance
    const ObjectList* objects;    // what it names, in the order it draws them
    bool perspective;             // its projection: gluPerspective, else glOrtho
};

// A build may add a scene of its own after the seven: the tests add an
// eighth (tests/eighthScene/), to show that the lab needs nothing but its row.
#ifdef MATRIX_TRANSFORMS_EXTRA_SCENE
constexpr int sceneCount = 8;
extern const Scene extraScene;
#else
constexpr int sceneCount = 7;
#endif

extern const char* const windowTitle;
extern const Scene scenes[sceneCount];

// The row of scene number 1 to sceneCount.
const Scene& sceneNumbered(int number);
