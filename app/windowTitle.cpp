// Platforms without X11: the toolkit's own glutCreateWindow title stands.

#include "app/windowTitle.h"

void announceWindowTitle(const char* /*utf8Title*/) {}
