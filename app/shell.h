// The toolkit's handlers. Each one forwards to the current scene's row of the
// scene table; the shell itself draws nothing.
#pragma once

constexpr int sphereWorldScene = 7;  // the scene whose arrow keys walk a camera

// Render state every scene relies on: black clear colour, depth test,
// counter-clockwise front faces, back faces culled; and the sphere world's layout.
void initRenderState();

void onDisplay();
void onReshape(int width, int height);
void onTimer(int value);
void onSpecialKey(int key, int x, int y);
void onMenu(int value);

// The right-button menu of the seven scenes, in the labels the toolkit can
// show: Cyrillic where the program's menu font serves it, else transliterated.
// The handler is onMenu's unless a program puts its own in front of it.
void createSceneMenu(void (*handler)(int) = onMenu);

// An angle in degrees cut to a whole number from -359 to 359, keeping its sign.
float reduceAngle(float degrees);
