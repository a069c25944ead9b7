// Screenshots: --screenshot and --screenshot-window, the frames up to the
// one asked for drawn here and the file written; and s, the frame shown
// saved under a free name.
#pragma once

// Waits, a bounded time, for the toolkit to give the scene pane its size,
// so that the screenshot's frames are drawn at the size they will be shown.
void onScreenshotTimer(int value);
// s: the frame shown as sceneN-FFFF.png, its name printed.
void saveShownFrame();
