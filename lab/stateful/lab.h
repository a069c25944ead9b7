// The lab: one window in panes. The scene pane is the viewer's own: the same
// scene table, menu, arrow keys and pictures, frame for frame. The page pane
// beside it shows the matrices behind the picture. Around the scene the lab
// pauses and steps the animation, resets a scene, notes each frame's matrices
// for the page, prints them and saves frames as PNG files.
//
// Frames are numbered from 0 in each scene: frame k is drawn with the scene's
// state after k steps. A paused lab shows the frame it names exactly as the
// running lab drew it; n draws the next one.
//
// Keys, in every pane: Space pauses and resumes, n draws one more frame while
// paused, r resets the scene, m hides and shows the page, o the outside view,
// p prints the page, s saves the scene as sceneN-FFFF.png, f toggles full
// screen, + and - size the text (or, over the outside view, bring its
// observer nearer and farther; Home puts it back), d switches between compact
// and full digits, Tab selects the next object (its chain call by call), Page
// Up and Page Down scroll, w shows scene 7 in the world or in its camera's
// eye space. A drag in the outside view turns its observer.
//
// Editing: Tab selects an object's chain (after the last, the projection's
// call); on the page the arrow keys choose a call and an argument, a click
// on an argument selects it and a drag changes it; [ and ] step it, { and }
// a tenth as much, digits and Enter set it, x swaps the selected call with
// the next of its part, Delete switches it off and on, Backspace puts the
// object's chain (or the projection) back as in the lesson, R everything, g
// outlines the lesson's picture behind the edited one, Escape selects nothing.
//
// Exercises (lab/stateful/labExercises.h): e and E go through a set, a answers, i
// gives a hint, v shows the answer.
#pragma once

#include "lab/pure/labOptions.h"
#include "lab/stateful/labInput.h"  // the handlers, which the tests call too
#include "lab/stateful/labWindow.h"

// Creates the window and its panes, after glutInit, and registers every
// handler; the lab's state as options give it.
void startLab(const LabOptions& options);

// The lab's state as a start with these options leaves it, in the window
// startLab made (for the tests, which run many starts in one window).
void resetLab(const LabOptions& options);

// Edits to make at every start, as a chain file gives them (null for none),
// and made now, in the lab startLab made; the file's scene is the one shown.
struct ChainEditsFile;
void useStartEdits(const ChainEditsFile* file);

// The exercises a start shows, from the first (null for none; e then
// shows the lab's own).
struct ExerciseSet;
void setStartExercises(const ExerciseSet* set);

// The exit status once the event loop has returned: 0, or 2 when the
// screenshot could not be written.
int labExitStatus();
