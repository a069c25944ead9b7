// The few entry points of the desktop toolkit's extension header that the
// programs call and the web toolchain's toolkit header lacks; the web toolkit
// (platform/web/toolkitWeb.cpp) defines them.
#pragma once

#define GLUT_ACTION_ON_WINDOW_CLOSE 0x01F9
#define GLUT_ACTION_EXIT 0
#define GLUT_ACTION_GLUTMAINLOOP_RETURNS 1
#define GLUT_ACTION_CONTINUE_EXECUTION 2

extern "C" {
void glutLeaveMainLoop();
void glutSetOption(GLenum what, int value);
void glutCloseFunc(void (*callback)());
void glutLeaveFullScreen();
}
