// The web layer's GL entry points of matrices, the utility library's among
// them (platform/web/fixedFunction.h).

#include "platform/web/fixedFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/glHeaders.h"
#include "platform/web/webGl.h"

using namespace fixedFunction;

extern "C" {

// --- matrices ------------------------------------------------------------------

void glMatrixMode(GLenum mode) {
    // Refusing other modes matters to glPushMatrix and glPopMatrix, which take whatever is not
    // GL_PROJECTION as the modelview.
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION) return recordError(GL_INVALID_ENUM);
    context->state.matrixMode = mode;
}

void glLoadIdentity() {
    currentMatrix() = identity;
}

void glLoadMatrixf(const GLfloat* m) {
    Matrix& current = currentMatrix();
    std::memcpy(current.m, m, sizeof current.m);
    // The sixteen numbers are not examined, so nothing is claimed about them, even if they happen
    // to be a rotation.
    current.anglePreserving = false;
}

void glMultMatrixf(const GLfloat* m) {
    multiplyCurrent(m, false);
}

void glMultMatrixd(const GLdouble* m) {
    float single[16];
    // Narrowed to float first, as the stacks hold floats; gluPerspective's matrix comes this way
    // too.
    for (int k = 0; k < 16; ++k) single[k] = static_cast<float>(m[k]);
    multiplyCurrent(single, false);
}

void glPushMatrix() {
    Attributes& state = context->state;
    int& top = state.matrixMode == GL_PROJECTION ? context->projectionTop : context->modelviewTop;
    Matrix* stack = state.matrixMode == GL_PROJECTION ? context->projection : context->modelview;
    // The last usable index is stackDepth - 1; a push from there is refused and the stack left as
    // it was.
    if (top + 1 >= stackDepth) return recordError(GL_STACK_OVERFLOW);
    // The copy leaves the current matrix unchanged. The batch holds its own copies of both
    // matrices, so pushing and popping need no flush, and primitives on either side of a balanced
    // pair can still be drawn together.
    stack[top + 1] = stack[top];
    ++top;
}

void glPopMatrix() {
    const bool projection = context->state.matrixMode == GL_PROJECTION;
    int& top = projection ? context->projectionTop : context->modelviewTop;
    if (top == 0) return recordError(GL_STACK_UNDERFLOW);
    // Only the index moves; the entry above is overwritten by the next push.
    --top;
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    float* m = currentMatrix().m;
    // The current matrix times a translation changes only the fourth column. After a scale by 2,
    // moving by (1, 0, 0) therefore adds 2 to m[12]. The other columns stay, and so does
    // anglePreserving.
    for (int r = 0; r < 4; ++r) m[12 + r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    Matrix& current = currentMatrix();
    for (int r = 0; r < 4; ++r) {
        current.m[r] *= x;
        current.m[4 + r] *= y;
        current.m[8 + r] *= z;
    }
    // A scale by (2, 2, 2) keeps the flag and (1, 1, 2) clears it. Once cleared, no later scale
    // sets it again, not even one that undoes the first.
    current.anglePreserving = current.anglePreserving && x == y && y == z;
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    if (angle == 0.0f) return;
    // The angle in radians is rounded to float before its sine and cosine
    // are taken, in float, as the driver does.
    const float radians = static_cast<float>(angle * M_PI / 180.0);
    float s = std::sin(radians);
    const float c = std::cos(radians);
    float m[16];
    // Starting from the identity lets the one-axis cases write just four entries.
    std::memcpy(m, identity.m, sizeof m);
    const auto at = [&m](int r, int col) -> float& { return m[col * 4 + r]; };
    // The driver writes rotations about one axis straight in, with the sine's
    // sign from the axis's direction.
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        // The axis's length does not matter here: (0, 0, 5) turns as (0, 0, 1) does. For 90
        // degrees s is 1 and c about 0, so the x axis goes to y; a negative z turns it to -y.
        if (z < 0.0f) s = -s;
        at(0, 0) = c;
        at(1, 1) = c;
        at(0, 1) = -s;
        at(1, 0) = s;
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
        if (y < 0.0f) s = -s;
        at(0, 0) = c;
        at(2, 2) = c;
        // The signs are the other way round from the z and x cases, because a positive turn about
        // y takes z towards x.
        at(0, 2) = s;
        at(2, 0) = -s;
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
        if (x < 0.0f) s = -s;
        at(1, 1) = c;
        at(2, 2) = c;
        at(1, 2) = -s;
        at(2, 1) = s;
    } else {
        const float length = std::sqrt(x * x + y * y + z * z);
        // A zero axis also ends up here; returning leaves the matrix alone and avoids dividing by
        // nearly nothing.
        if (length <= 1.0e-4f) return;
        x /= length;
        y /= length;
        z /= length;
        // The general rotation about a unit axis. For 120 degrees about (1, 1, 1), c is -0.5, s
        // about 0.866 and each component about 0.577: at(0, 0) comes to 0.5 - 0.5 = 0 and at(1, 0)
        // to 0.5 + 0.5 = 1, so x goes to y.
        const float oneMinusC = 1.0f - c;
        at(0, 0) = (oneMinusC * (x * x)) + c;
        at(0, 1) = (oneMinusC * (x * y)) - z * s;
        at(0, 2) = (oneMinusC * (z * x)) + y * s;
        at(1, 0) = (oneMinusC * (x * y)) + z * s;
        at(1, 1) = (oneMinusC * (y * y)) + c;
        at(1, 2) = (oneMinusC * (y * z)) - x * s;
        at(2, 0) = (oneMinusC * (z * x)) - y * s;
        at(2, 1) = (oneMinusC * (y * z)) + x * s;
        at(2, 2) = (oneMinusC * (z * z)) + c;
    }
    multiplyCurrent(m, true);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearPlane,
             GLdouble farPlane) {
    const float l = float(left), r = float(right), b = float(bottom), t = float(top);
    const float n = float(nearPlane), f = float(farPlane);
    // Compared after rounding to float, so two doubles that differ but round alike are refused
    // before they can cause a division by zero.
    if (l == r || b == t || n == f) return recordError(GL_INVALID_VALUE);
    float m[16];
    std::memcpy(m, identity.m, sizeof m);
    // With left 0 and right 800, m[0] is 0.0025 and m[12] is -1, so x = 0 lands on -1 and x = 800
    // on 1.
    m[0] = 2.0f / (r - l);
    m[12] = -(r + l) / (r - l);
    m[5] = 2.0f / (t - b);
    m[13] = -(t + b) / (t - b);
    m[10] = -2.0f / (f - n);
    m[14] = -(f + n) / (f - n);
    multiplyCurrent(m, false);
}

void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearPlane,
               GLdouble farPlane) {
    const float l = float(left), r = float(right), b = float(bottom), t = float(top);
    const float n = float(nearPlane), f = float(farPlane);
    if (n <= 0.0f || f <= 0.0f || l == r || b == t || n == f) return recordError(GL_INVALID_VALUE);
    // Starts from zeros, not the identity: m[15] must stay 0 so that m[11] alone makes w equal to
    // -z. With near 1 and far 3, m[10] is -2 and m[14] is -3; z = -1 then gives -1 / 1 = -1 and z
    // = -3 gives 3 / 3 = 1.
    float m[16] = {};
    m[0] = (2.0f * n) / (r - l);
    m[8] = (r + l) / (r - l);
    m[5] = (2.0f * n) / (t - b);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[14] = -(2.0f * f * n) / (f - n);
    m[11] = -1.0f;
    multiplyCurrent(m, false);
}

// --- the utility library's matrices --------------------------------------------

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double radians = fovy / 2 * M_PI / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    // These would divide by zero below; the current matrix is left as it is and no error is
    // recorded, unlike in glFrustum.
    if (deltaZ == 0 || sine == 0 || aspect == 0) return;
    // Taken of half the field of view: 90 degrees gives 1, and with an aspect of 2 m[0] is 0.5.
    // The arithmetic stays in double until glMultMatrixd narrows it.
    const double cotangent = std::cos(radians) / sine;
    double m[16] = {};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / deltaZ;
    m[11] = -1;
    m[14] = -2 * zNear * zFar / deltaZ;
    glMultMatrixd(m);
}

}  // extern "C"
