// A scene's file that includes only its own floor and those below it: what
// the floors' build compiles (beside upward.cpp, which it must refuse).
#include "math/vectorMath.h"
#include "platform/glHeaders.h"
#include "scenes/notes.h"
