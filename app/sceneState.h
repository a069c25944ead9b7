// The state the toolkit's handlers share. One instance for the whole run;
// everything runs on the toolkit's event-loop thread. The view angles the
// scenes read live with the scenes (scenes/viewAngles.h).
#pragma once

extern int currentScene;  // scene shown, 1 to 7: the value of its menu entry
extern int windowWidth;   // last width handed to onReshape, pixels
extern int windowHeight;  // last height handed to onReshape, stored as given (0 included)
