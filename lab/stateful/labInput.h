// The lab's handlers: the panes' displays and the timer, and every key,
// click and drag, each handed to the room of the lab that does it.
#pragma once

#include "lab/pure/keyCodes.h"
#include "lab/stateful/labPick.h"  // the scene pane's click, which the tests call too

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
// A press of the left button on the scene pane picks (sceneClick).
void onSceneMouse(int button, int state, int x, int y);
void onOutsideMouse(int button, int state, int x, int y);
void onOutsideMotion(int x, int y);
void onHelpDisplay();
void onHelpMouse(int button, int state, int x, int y);  // a click closes it

// What a key's action knows of its press.
struct KeyPress {
    bool shift;        // Shift held (Tab goes back, Page Up and Page Down go across)
    bool overOutside;  // the pointer over the outside view: + - and Home are its observer's
    int x, y;          // the pointer, for the viewer's own keys
};

struct LabKey {
    int code;  // a character, or specialKeyCode of one of the toolkit's special keys
    void (*act)(const KeyPress& press);
};


// The key routines' tables: every key the lab handles.
extern const LabKey labKeys[];
extern const int labKeyCount;
extern const LabKey labSpecialKeys[];
extern const int labSpecialKeyCount;
