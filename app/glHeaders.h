// The one place that knows where each platform keeps the OpenGL, GLU and GLUT
// headers. Everything else includes this file instead of naming them.
#pragma once

#if defined(__APPLE__)
#define GL_SILENCE_DEPRECATION  // fixed-function GL is the subject here
#include <OpenGL/gl.h>
#include <OpenGL/glu.h>
#include <GLUT/glut.h>
#else
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>
#endif
