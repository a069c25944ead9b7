#include "scenes/notes.h"

ObjectHandler objectHandler = nullptr;  // the viewer takes no notes
