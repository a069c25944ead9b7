#include "app/sceneState.h"

int currentScene = 1;
float rotationX = 0.0f;
float rotationY = 0.0f;
int windowWidth = 0;
int windowHeight = 0;

float windowAspect(int width, int height) {
    if (width == 0) width = 1;
    return static_cast<float>(double(width) / double(height));
}
