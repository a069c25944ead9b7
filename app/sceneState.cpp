/*
 * Scene 1 shows first; the size stays zero until onReshape runs.
 */
#include "app/sceneState.h"

int currentScene = 1;
int windowWidth = 0;
int windowHeight = 0;
