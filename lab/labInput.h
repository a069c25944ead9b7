// The lab's handlers: the panes' displays and the timer, and every key,
// click and drag, each handed to the room of the lab that does it.
#pragma once

void onLabDisplay();  // the scene pane's
void onPageDisplay();
void onOutsideDisplay();
void onLabTimer(int value);
void onLabKey(unsigned char key, int x, int y);
void onLabSpecialKey(int key, int x, int y);
void onPageMouse(int button, int state, int x, int y);
void onPageMotion(int x, int y);
void onLabMenu(int value);
// The same with the Shift key's state given, as the handlers read it.
void labKey(unsigned char key, bool shift);
void labSpecialKey(int key, bool shift, int x, int y);
void pageClick(int button, bool shift, int x, int y);  // a press of the button at (x, y)
void onOutsideMouse(int button, int state, int x, int y);
void onOutsideMotion(int x, int y);
