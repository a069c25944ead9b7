// The frame shown: the next frame of the scene, or the frame shown drawn
// again exactly as it was (paused, stepped with n, or for a PNG); the same
// frame drawn by the scene's routines for the outside view; the lesson's
// outline behind an edited picture (g); and what lets the scenes' clears and
// swaps go ahead.
#pragma once

#include "lab/stateful/sceneCoverage.h"

// A pane's frame shown, where the lab lets it be (and read, where it is to be saved).
void swapPane();
// One frame of the scene pane, which is current: the next frame of the
// scene, or the frame shown drawn again exactly as it was.
void drawSceneFrame(bool again);
// Frame number target of the scene, which is current, made the frame shown
// exactly as it was drawn (from the frames' history, or drawn anew from the
// scene's start where it is older than the history, or drawn on to where it
// is ahead); the scene goes on from the frame after it. The view angles and
// scene 7's camera stay as they are now (but where the scene must start
// again, as r starts it). False, and nothing drawn, where that would mean
// drawing more than mostFramesDrawnAtOnce frames.
bool showFrameNumbered(int target);
constexpr int mostFramesDrawnAtOnce = 3600;  // a minute at 60 frames a second
// The frame shown drawn once more by the scene's own routines, in the
// current pane (the outside view's, or the scene pane's to count what it
// shows), under the projection already there: no notes, no clearing and no
// swap, and the scene left as it was.
void drawShownFrameAgain();
// The frame shown, as what the scene pane shows of it is counted.
CountedFrame frameShownCounted();
// Asked just before every buffer swap, the scenes' and the lab's own, with
// the swapped window current: the ghost drawn over the scene pane where g
// asks for it, and the frame read where it is to be saved. False when the
// swap must not happen: the scene's routines drawing for the outside view.
bool beforeSwap();
constexpr float hiddenPictureGrey = 0.25f;  // the scene pane while an exercise hides its picture
// Asked before every glClear of the scenes: false where it must not clear
// (the scene's routines drawing for the outside view, over what is there).
bool beforeClear();
