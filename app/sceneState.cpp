#include "app/sceneState.h"

int currentScene = 1;
float rotationX = 0.0f;
float rotationY = 0.0f;
int windowWidth = 0;
int windowHeight = 0;
