// Call streams of the fixed-function subset the scenes use, built twice: for
// the desktop (the driver's own fixed-function pipeline) and for the web (the
// project's layer over WebGL). Each case draws into a 64 x 64 window and
// prints one line: its name, the errors GL reported, the matrices it left
// (as the bits of each float) and its pixels. The browser tests run both and
// compare the lines: errors and matrices exactly, pixels to the colour level.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/glHeaders.h"

namespace {

constexpr int side = 64;  // the window's width and height, pixels

std::string errors;  // the errors of the case running, in the order raised

void noteErrors() {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        errors += std::to_string(error) + " ";
}

void printMatrix(GLenum which) {
    GLfloat m[16];
    glGetFloatv(which, m);
    for (float value : m) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        std::printf("%08x", unsigned(bits));
    }
    std::printf(" ");
}

void startCase() {
    glViewport(0, 0, side, side);
    glClearColor(0.0f, 0.0f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    errors.clear();
}

void finishCase(const char* name) {
    noteErrors();
    std::printf("case %s errors %s matrices ", name, errors.empty() ? "none " : errors.c_str());
    printMatrix(GL_MODELVIEW_MATRIX);
    printMatrix(GL_PROJECTION_MATRIX);
    static unsigned char pixels[side * side * 4];
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    std::printf("pixels ");
    for (int k = 0; k < side * side; ++k)
        std::printf("%02x%02x%02x", pixels[k * 4], pixels[k * 4 + 1], pixels[k * 4 + 2]);
    std::printf("\n");
    // Every case leaves the state as it found it, for the next.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glColor3f(1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
}

void quad(float x, float y, float size) {
    glVertex3f(x, y, 0.0f);
    glVertex3f(x + size, y, 0.0f);
    glVertex3f(x + size, y + size * 0.8f, 0.0f);
    glVertex3f(x, y + size, 0.0f);
}

// Rotations about the axes and about a slanted axis, a scale, a
// translation, both projections: the matrices to the last bit.
void matrixArithmetic() {
    startCase();
    glMatrixMode(GL_PROJECTION);
    gluPerspective(47.0, 1.3, 0.7, 123.0);
    glOrtho(-3.0, 2.0, 4.0, -1.5, -2.0, 9.0);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0.3f, -1.7f, -9.0f);
    glRotatef(33.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(-71.0f, 0.0f, -1.0f, 0.0f);
    glRotatef(12.5f, 0.0f, 0.0f, 1.0f);
    glRotatef(40.0f, 1.0f, 2.0f, -0.5f);
    glScalef(1.5f, 0.5f, 2.0f);
    glPushMatrix();
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glPopMatrix();
    finishCase("matrixArithmetic");
}

// Quads of both windings, filled and outlined, culled and not. Outlines and
// points keep off pixel centres: where a line ends or a point sits exactly on
// one, which pixel it takes depends on which way up the rasterizer draws, and
// a browser draws into a texture the other way up from a window.
void quadsAndCulling() {
    startCase();
    glOrtho(0, side, 0, side, -1, 1);
    glColor3ub(250, 200, 40);
    glBegin(GL_QUADS);
        quad(2, 2, 14);
        glVertex3f(40, 2, 0);  // clockwise
        glVertex3f(40, 16, 0);
        glVertex3f(54, 14, 0);
        glVertex3f(54, 2, 0);
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3ub(90, 255, 120);
    glBegin(GL_QUADS);
        quad(3.3f, 24.2f, 17);
    glEnd();
    glEnable(GL_CULL_FACE);
    glBegin(GL_QUADS);
        quad(40.3f, 24.2f, 17);
        glVertex3f(30, 46, 0);  // clockwise: culled
        glVertex3f(30, 60, 0);
        glVertex3f(44, 60, 0);
        glVertex3f(44, 46, 0);
    glEnd();
    glFrontFace(GL_CW);
    glPolygonMode(GL_FRONT, GL_POINT);
    glBegin(GL_TRIANGLES);
        glVertex3f(5.3f, 46.2f, 0);
        glVertex3f(5.3f, 59.7f, 0);
        glVertex3f(19.8f, 59.7f, 0);
    glEnd();
    finishCase("quadsAndCulling");
}

// Strips, fans, polygons and the line primitives, with colours between the
// vertices, in depth.
void primitives() {
    startCase();
    gluPerspective(50.0, 1.0, 1.0, 20.0);
    glTranslatef(0.0f, 0.0f, -5.0f);
    glRotatef(25.0f, 1.0f, 1.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glBegin(GL_TRIANGLE_STRIP);
        for (int k = 0; k < 6; ++k) {
            glColor3f(k / 5.0f, 0.3f, 1.0f - k / 5.0f);
            glVertex3f(-1.8f + k * 0.6f, (k & 1) ? -0.2f : -1.4f, k * 0.1f);
        }
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
        glColor3f(1, 1, 1);
        glVertex3f(0.9f, 0.9f, 0.5f);
        for (int k = 0; k < 5; ++k) {
            glColor3f(0.2f * k, 1.0f, 0.0f);
            glVertex3f(0.9f + 0.8f * (k - 2) / 2.0f, 0.9f + (k % 2 ? 0.6f : 0.8f), -0.5f);
        }
    glEnd();
    glBegin(GL_POLYGON);
        glColor3f(0.8f, 0.1f, 0.6f);
        glVertex3f(-1.5f, 0.2f, 0.0f);
        glVertex3f(-0.5f, 0.3f, 0.3f);
        glVertex3f(-0.6f, 1.2f, 0.0f);
        glVertex3f(-1.4f, 1.4f, -0.4f);
    glEnd();
    glBegin(GL_QUAD_STRIP);
        for (int k = 0; k < 6; ++k) {
            glColor3f(0.2f, k / 5.0f, 0.9f);
            glVertex3f(0.3f + 0.35f * k, (k & 1) ? -0.3f : 0.1f + 0.1f * k, -0.2f * k);
        }
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glBegin(GL_POLYGON);
        glColor3f(0.9f, 0.9f, 0.2f);
        glVertex3f(-1.9f, -0.9f, 0.4f);
        glVertex3f(-1.1f, -1.0f, 0.4f);
        glVertex3f(-0.9f, -0.3f, 0.4f);
        glVertex3f(-1.5f, 0.05f, 0.4f);
        glVertex3f(-2.0f, -0.4f, 0.4f);
    glEnd();
    glBegin(GL_QUAD_STRIP);
        for (int k = 0; k < 6; ++k) {
            glColor3f(1.0f, 0.4f, k / 5.0f);
            glVertex3f(-1.9f + 0.37f * k, (k & 1) ? 1.9f : 1.45f, 0.9f);
        }
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_LINE_LOOP);
        glColor3f(1, 1, 0);
        for (int k = 0; k < 7; ++k) glVertex3f(1.5f * float(k % 3) - 1.5f, 1.6f - 0.4f * k, 1.0f);
    glEnd();
    glBegin(GL_LINE_STRIP);
        glColor3f(0, 1, 1);
        for (int k = 0; k < 5; ++k) glVertex3f(-2.0f + k, -1.8f + 0.3f * (k % 2), 0.7f);
    glEnd();
    glBegin(GL_LINES);
        glColor3f(1, 0.5f, 0);
        glVertex3f(-2.2f, -2.0f, -1.0f);
        glVertex3f(2.2f, 2.0f, 1.0f);
    glEnd();
    glBegin(GL_POINTS);
        glColor3f(1, 1, 1);
        for (int k = 0; k < 8; ++k) glVertex3f(-1.6f + 0.45f * k, -2.1f, 0.0f);
    glEnd();
    finishCase("primitives");
}

// Separate lines, triangles and quads whose last one is left short, each
// followed in the same state by another primitive of its kind: GL draws
// whole ones only, and never joins a short one's vertices to the next's.
void shortPrimitives() {
    startCase();
    glOrtho(0.0, side, 0.0, side, -1.0, 1.0);
    glBegin(GL_LINES);
        glVertex2f(2.3f, 4.3f);
        glVertex2f(30.3f, 6.7f);
        glVertex2f(60.3f, 60.7f);  // no second end
    glEnd();
    glBegin(GL_LINES);
        glVertex2f(2.3f, 10.3f);
        glVertex2f(40.3f, 12.7f);
    glEnd();
    glBegin(GL_TRIANGLES);
        glVertex2f(2.2f, 20.2f);
        glVertex2f(20.2f, 20.6f);
        glVertex2f(10.2f, 34.7f);
        glVertex2f(62.2f, 2.2f);  // one corner of a triangle
    glEnd();
    glBegin(GL_TRIANGLES);
        glVertex2f(30.2f, 20.2f);
        glVertex2f(50.2f, 22.6f);
        glVertex2f(40.2f, 36.7f);
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glBegin(GL_TRIANGLES);
        glVertex2f(4.3f, 40.3f);
        glVertex2f(20.3f, 41.7f);
        glVertex2f(12.3f, 52.7f);
        glVertex2f(60.3f, 30.3f);
        glVertex2f(62.7f, 62.3f);  // two corners of a triangle
    glEnd();
    glBegin(GL_TRIANGLES);
        glVertex2f(30.3f, 40.3f);
        glVertex2f(50.3f, 42.7f);
        glVertex2f(40.3f, 56.7f);
    glEnd();
    glBegin(GL_QUADS);
        quad(52.3f, 44.3f, 9.0f);
        glVertex2f(2.3f, 62.7f);  // three corners of a quad
        glVertex2f(30.3f, 58.3f);
        glVertex2f(60.7f, 2.3f);
    glEnd();
    finishCase("shortPrimitives");
}

// Vertices whose w is not 1, beside ones whose w is: the same place, each
// corner given as (w x, w y, w z, w).
void homogeneousVertices() {
    startCase();
    glOrtho(0.0, side, 0.0, side, -1.0, 1.0);
    const auto corner = [](float x, float y, float w) { glVertex4f(x * w, y * w, 0.0f, w); };
    glBegin(GL_TRIANGLES);
        glColor3f(0.9f, 0.5f, 0.1f);
        corner(4.2f, 4.2f, 2.0f);
        corner(40.2f, 8.6f, 0.5f);
        corner(20.2f, 40.7f, 1.0f);
    glEnd();
    glBegin(GL_LINES);
        glColor3f(0.2f, 0.9f, 0.9f);
        corner(2.3f, 60.3f, 4.0f);
        corner(61.7f, 30.3f, 0.25f);
    glEnd();
    finishCase("homogeneousVertices");
}

// A directional light and a point light on surfaces whose normals turn,
// under a rigid modelview and under a scaled one, with colour material.
void lighting() {
    startCase();
    glOrtho(-2, 2, -2, 2, -5, 5);
    const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat source[] = {0.7f, 0.6f, 0.5f, 1.0f};
    const GLfloat direction[] = {-1.0f, 2.0f, 3.0f, 0.0f};
    const GLfloat point[] = {0.5f, 0.5f, 1.5f, 1.0f};
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, source);
    glRotatef(30.0f, 0.0f, 1.0f, 0.0f);  // the light is placed through this
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const auto strip = [](float y) {
        glBegin(GL_TRIANGLE_STRIP);
            for (int k = 0; k <= 8; ++k) {
                const float angle = -1.2f + 0.3f * k;
                glColor3f(0.9f, 0.4f + 0.05f * k, 0.2f);
                glNormal3f(std::sin(angle), 0.3f, std::cos(angle));
                glVertex3f(-1.8f + 0.45f * k, y, 0.0f);
                glVertex3f(-1.8f + 0.45f * k, y + 0.8f, 0.0f);
            }
        glEnd();
    };
    strip(-1.9f);
    glPushMatrix();
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, point);
        glScalef(1.0f, 1.4f, 0.8f);  // not rigid: the normals go through the inverse
        glRotatef(-20.0f, 1.0f, 0.0f, 0.0f);
        strip(-0.6f);
    glPopMatrix();
    // Colour material off: the material keeps the colour it last tracked.
    glColor3f(0.1f, 0.9f, 0.3f);
    glDisable(GL_COLOR_MATERIAL);
    glColor3f(1.0f, 0.0f, 1.0f);
    strip(0.9f);
    glDisable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    strip(0.2f);
    finishCase("lighting");
}

// glPushAttrib's two groups the scenes use, put back by glPopAttrib; and
// the errors of calls out of place, in the order they were made.
void attributesAndErrors() {
    startCase();
    glOrtho(0, side, 0, side, -1, 1);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
        glClearColor(0.5f, 0.0f, 0.0f, 1.0f);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
    glPopAttrib();
    glClear(GL_COLOR_BUFFER_BIT);  // the case's own clear colour again
    glColor3f(0.9f, 0.9f, 0.9f);
    glBegin(GL_QUADS);  // filled, counter-clockwise, not culled
        quad(10, 10, 30);
    glEnd();
    noteErrors();
    glPopMatrix();  // the modelview stack holds one matrix
    glEnd();        // no glBegin
    glBegin(GL_LINES);
        glBegin(GL_LINES);  // nested
    glEnd();
    glPopAttrib();  // nothing pushed
    finishCase("attributesAndErrors");
}

// The depth clamped in place of the near and far tests: of three squares,
// one beyond the far plane, one inside the volume, one before the near plane,
// depth 1 keeps the first alone and depth 0 the last; an attribute push and
// pop takes the clamp off again, and the first is cut by the far plane.
void depthClamp() {
    startCase();
    glOrtho(0, side, 0, side, 1, 3);  // eye z from -1 to -3
    const auto square = [](float x, float z) {
        glBegin(GL_QUADS);
            glVertex3f(x, 8, z);
            glVertex3f(x + 14, 8, z);
            glVertex3f(x + 14, 56, z);
            glVertex3f(x, 56, z);
        glEnd();
    };
    const auto squares = [&square] {
        square(4, -4.0f);   // beyond the far plane
        square(25, -2.0f);  // inside
        square(46, 0.0f);   // before the near plane
    };
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_EQUAL);
    glPushAttrib(GL_ENABLE_BIT);
        glEnable(GL_DEPTH_CLAMP);
        if (!glIsEnabled(GL_DEPTH_CLAMP)) errors += "clamp-not-enabled ";
        glColor3f(1.0f, 0.0f, 0.0f);
        squares();  // at depth 1, cleared: the one beyond the far plane
        glDepthMask(GL_TRUE);
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        glColor3f(0.0f, 1.0f, 0.0f);
        squares();  // at depth 0: the one before the near plane
    glPopAttrib();
    if (glIsEnabled(GL_DEPTH_CLAMP)) errors += "clamp-not-popped ";
    glDepthFunc(GL_ALWAYS);
    glColor3f(0.0f, 0.0f, 1.0f);
    glPushMatrix();
        glTranslatef(0, 50, 0);
        glScalef(1, 0.1f, 1);
        squares();  // clipped: the middle one alone
    glPopMatrix();
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    finishCase("depthClamp");
}

void onDisplay() {
    static bool done = false;
    if (done) return;
    done = true;
    matrixArithmetic();
    quadsAndCulling();
    primitives();
    shortPrimitives();
    homogeneousVertices();
    lighting();
    attributesAndErrors();
    depthClamp();
    std::printf("cases done\n");
    std::fflush(stdout);
#ifndef __EMSCRIPTEN__
    std::exit(0);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(side, side);
    glutCreateWindow("layer cases");
    glutDisplayFunc(onDisplay);
    glutMainLoop();
    return 0;
}
