// The lab: the viewer's scene window, and a matrix window that shows the
// matrices behind its picture. The scene window is the viewer's own: the same
// scene table, menu, arrow keys and pictures. Around it the lab pauses and
// steps the animation, resets a scene, notes each frame's matrices for the
// matrix window, prints them and saves the frame as a PNG file.
//
// Keys, in both windows: Space pauses and resumes, n draws one more frame
// while paused, r resets the scene, m closes and reopens the matrix window,
// p prints the matrices, s saves the scene window as sceneN-FFFF.png, f
// toggles full screen.
#pragma once

#include "lab/labOptions.h"

// Creates the windows, after glutInit, and registers every handler.
void startLab(const LabOptions& options);

// The same for a scene window that exists already, is current and has its
// render state: the lab's state as a start leaves it, its handlers, menu,
// timer and matrix window.
void setUpLab(const LabOptions& options);

// The exit status once the event loop has returned: 0, or 2 when the
// screenshot could not be written.
int labExitStatus();

// Called just before every buffer swap, with the swapped window current:
// where a frame is to be saved, it is read here, as drawn.
void beforeSwap();

// The handlers, for the tests.
void onLabDisplay();
void onLabTimer(int value);
void onLabKey(unsigned char key, int x, int y);
bool labPaused();
int labFramesDrawn(int scene);
int labMatrixWindow();
