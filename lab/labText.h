// The lab's words in its three scripts: Russian, Russian transliterated for a
// window that has no Cyrillic glyphs, and English.
#pragma once

#include "scenes/notes.h"

enum class Script { russian, transliterated, english };

struct LabText {
    const char* sceneWindowTitle;
    const char* matrixWindowTitle;
    const char* frame;
    const char* paused;
    const char* projection;
    const char* stackDepth;
    const char* ownMatrix;
    const char* openGlModelview;
    const char* viewMatrix;
    const char* storage;  // how a matrix sits in memory
    const char* keys;
};

const LabText& labText(Script script);

// A scene's menu label (scene 1 to 7) in the script.
const char* sceneLabel(int scene, Script script);

// An object's label in the script.
const char* labelOf(const NamedObject& object, Script script);
