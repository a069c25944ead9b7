#include "scenes/viewAngles.h"

// Whole degrees from -359 to 359 after every key press; 0 after every menu choice.
float rotationX = 0.0f;
float rotationY = 0.0f;
