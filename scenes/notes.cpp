#include "scenes/notes.h"

ObjectHandler objectHandler = nullptr;  // the viewer takes no notes of its objects
LightHandler lightHandler = nullptr;    // nor of the light
