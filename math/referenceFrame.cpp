/*
 * Moves and turns a frame in place, and derives from it a matrix that places an object or one that
 * orients a camera. Neither matrix is stored, so each must be built again after the frame changes.
 */
#include "math/referenceFrame.h"

void resetFrame(ReferenceFrame& frame) {
    frame.origin[0] = 0.0f;
    frame.origin[1] = 0.0f;
    frame.origin[2] = 0.0f;
    frame.up[0] = 0.0f;
    frame.up[1] = 1.0f;
    frame.up[2] = 0.0f;
    frame.forward[0] = 0.0f;
    frame.forward[1] = 0.0f;
    frame.forward[2] = -1.0f;
}

void advanceFrame(ReferenceFrame& frame, float distance) {
    for (int c = 0; c < 3; ++c) frame.origin[c] = frame.forward[c] * distance + frame.origin[c];
}

// From the reset frame, a quarter turn (pi / 2) takes forward from (0, 0, -1) to (-1, 0, 0); up is
// the axis and stays unchanged.
void turnFrame(ReferenceFrame& frame, float angle) {
    Mat44 mRotation;
    makeRotation(angle, frame.up[0], frame.up[1], frame.up[2], mRotation);
    Vec3 vNewForward;
    rotateVector(frame.forward, mRotation, vNewForward);
    for (int c = 0; c < 3; ++c) frame.forward[c] = vNewForward[c];
}

void frameToMatrix(const ReferenceFrame& frame, Mat44 result) {
    Vec3 vXAxis;
    // For the reset frame this gives (-1, 0, 0): local x points along world -x, since local +z is
    // forward.
    cross(frame.up, frame.forward, vXAxis);

    const float columns[4][3] = {
        {vXAxis[0], vXAxis[1], vXAxis[2]},
        {frame.up[0], frame.up[1], frame.up[2]},
        {frame.forward[0], frame.forward[1], frame.forward[2]},
        {frame.origin[0], frame.origin[1], frame.origin[2]},
    };
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) result[c * 4 + r] = columns[c][r];
        result[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
    }
}

void viewRotation(const ReferenceFrame& frame, Mat44 result) {
    // The eye looks along its own -z, so the reset frame yields the identity.
    const Vec3 zFlipped = {-frame.forward[0], -frame.forward[1], -frame.forward[2]};
    Vec3 vAxisX;
    cross(frame.up, zFlipped, vAxisX);

    // The camera's axes become the rows: the transpose of the rotation whose
    // columns they are, which undoes that rotation.
    const float* rows[3] = {vAxisX, frame.up, zFlipped};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) result[c * 4 + r] = rows[r][c];
        result[c * 4 + 3] = 0.0f;
    }
    result[12] = 0.0f;
    result[13] = 0.0f;
    result[14] = 0.0f;
    result[15] = 1.0f;
}
