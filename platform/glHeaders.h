// The OpenGL, GLU and GLUT headers, for every platform. Everything else
// includes this file instead of naming them.
//
// Where it works: Linux and the BSDs (Mesa or a vendor GL, freeglut), Windows
// (the system's GL and GLU, freeglut), macOS (the system's OpenGL and GLUT
// frameworks, which still serve the fixed-function pipeline though Apple
// deprecated it), the web (the toolchain's GL 1.x and toolkit headers, served
// by platform/web/fixedFunctionWeb.cpp over WebGL and platform/toolkitWeb.cpp).
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut_std.h>
#include "platform/web/toolkitWebExtensions.h"
#elif defined(__APPLE__)
#define GL_SILENCE_DEPRECATION  // fixed-function GL is the subject here
#include <OpenGL/gl.h>
#include <OpenGL/glu.h>
#include <GLUT/glut.h>
#else
// The GL headers of Windows need the window API's calling conventions.
#include "platform/windows/windowsApi.h"
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>
#endif

// OpenGL 3.2's depth clamp, which the lab asks for only where the GL has it:
// the Windows SDK's header stops at OpenGL 1.1.
#ifndef GL_DEPTH_CLAMP
#define GL_DEPTH_CLAMP 0x864F
#endif
