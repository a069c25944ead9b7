// The seven scenes as rows of one table. The menu, the display and reshape
// dispatch and the timer all read it.
#pragma once

#include "scenes/notes.h"

struct Scene {
    const char* menuLabel;        // menu entry text; the entry's value is the scene number
    const char* latinLabel;       // the same in Latin letters, for a menu without Cyrillic glyphs
    void (*applyLighting)(bool);  // lighting preset onDisplay applies first
    bool lit;                     // the flag handed to that preset
    void (*render)();             // draws one frame
    void (*resize)(int, int);     // viewport and projection for a window size
    int timerIntervalMs;          // how often onTimer re-arms while the scene is shown
    void (*reset)();              // the scene's own state back to how a start leaves it
    float* animation[2];          // the angles its frames advance (null where it has fewer)
    const ObjectList* objects;    // what it names, in the order it draws them
    bool perspective;             // its projection: gluPerspective, else glOrtho
};

constexpr int sceneCount = 7;

extern const char* const windowTitle;
extern const Scene scenes[sceneCount];

// The row of scene number 1 to 7.
const Scene& sceneNumbered(int number);
