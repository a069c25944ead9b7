// WebGL's own entry points, under the names the web toolchain gives them.
// The fixed-function layer takes the GL 1.x names (glEnable, glClear, ...)
// for itself and reaches WebGL through these. Declared here with the GL 1.x
// header's types, which are the same widths as WebGL's.
#pragma once

#include <cstddef>

#include "platform/glHeaders.h"

extern "C" {
void emscripten_glEnable(GLenum capability);
void emscripten_glDisable(GLenum capability);
void emscripten_glClear(GLbitfield mask);
void emscripten_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void emscripten_glFlush();
GLenum emscripten_glGetError();
void emscripten_glGetFloatv(GLenum name, GLfloat* values);
void emscripten_glGetIntegerv(GLenum name, GLint* values);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glFrontFace(GLenum mode);
void emscripten_glCullFace(GLenum mode);
void emscripten_glDepthFunc(GLenum function);
void emscripten_glDepthMask(GLboolean on);
void emscripten_glLineWidth(GLfloat width);
void emscripten_glBlendFunc(GLenum source, GLenum destination);
void emscripten_glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
GLuint emscripten_glCreateShader(GLenum kind);
void emscripten_glShaderSource(GLuint shader, GLsizei count, const char* const* sources,
                               const GLint* lengths);
void emscripten_glCompileShader(GLuint shader);
GLuint emscripten_glCreateProgram();
void emscripten_glAttachShader(GLuint program, GLuint shader);
void emscripten_glBindAttribLocation(GLuint program, GLuint index, const char* name);
void emscripten_glLinkProgram(GLuint program);
void emscripten_glUseProgram(GLuint program);
GLint emscripten_glGetUniformLocation(GLuint program, const char* name);
void emscripten_glUniform1i(GLint location, GLint value);
void emscripten_glUniform3fv(GLint location, GLsizei count, const GLfloat* values);
void emscripten_glUniform4fv(GLint location, GLsizei count, const GLfloat* values);
void emscripten_glGenBuffers(GLsizei count, GLuint* buffers);
void emscripten_glBindBuffer(GLenum target, GLuint buffer);
void emscripten_glBufferData(GLenum target, std::ptrdiff_t size, const void* data, GLenum usage);
void emscripten_glBufferSubData(GLenum target, std::ptrdiff_t offset, std::ptrdiff_t size, const void* data);
void emscripten_glEnableVertexAttribArray(GLuint index);
void emscripten_glDisableVertexAttribArray(GLuint index);
void emscripten_glVertexAttrib4fv(GLuint index, const GLfloat* values);
void emscripten_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                      GLsizei stride, const void* offset);
void emscripten_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void emscripten_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset);
void emscripten_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                             GLenum type, void* pixels);
void emscripten_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glUniform1fv(GLint location, GLsizei count, const GLfloat* values);
void emscripten_glUniform2fv(GLint location, GLsizei count, const GLfloat* values);
void emscripten_glGenTextures(GLsizei count, GLuint* names);
void emscripten_glBindTexture(GLenum target, GLuint name);
void emscripten_glActiveTexture(GLenum unit);
void emscripten_glTexImage2D(GLenum target, GLint level, GLenum format, GLsizei width, GLsizei height,
                             GLint border, GLenum pixelFormat, GLenum type, const void* pixels);
void emscripten_glTexParameteri(GLenum target, GLenum name, GLint value);
void emscripten_glPixelStorei(GLenum name, GLint value);
void emscripten_glStencilFunc(GLenum function, GLint reference, GLuint mask);
void emscripten_glStencilMask(GLuint mask);
void emscripten_glStencilOp(GLenum fail, GLenum depthFail, GLenum pass);
void emscripten_glClearStencil(GLint value);
void emscripten_glClearDepthf(GLfloat depth);
const GLubyte* emscripten_glGetString(GLenum name);
}

// The toolkit's windows (platform/web/toolkitWeb.cpp) share the page's one WebGL
// context: each draws into its own rectangle of the canvas, x and y from its
// lower left, with GL state of its own, as a desktop window has a context of
// its own. The window made current, with where it lies now.
void useLayerWindow(int window, const int rect[4]);

// The end of a window's frame (glutSwapBuffers): the browser shows the canvas
// by itself.
void swapLayerBuffers();

