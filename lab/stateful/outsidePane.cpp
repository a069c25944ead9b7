#include "lab/stateful/outsidePane.h"

#include <cmath>

#include "lab/stateful/glStateSaved.h"
#include "platform/glHeaders.h"

namespace {

constexpr double fieldOfView = 35.0;     // degrees, vertical, of the observer
constexpr float startAzimuth = 40.0f;    // degrees
constexpr float startElevation = 28.0f;  // degrees
constexpr float startDistance = 3.2f;    // radii: the whole volume in a 35-degree view
constexpr float degreesPerPixel = 0.5f;  // of a drag
constexpr float zoomStep = 0.85f;        // distance factor per step nearer
constexpr float nearest = 0.3f;          // radii
constexpr float farthest = 40.0f;        // radii

// result = a * b.
void multiplied(const Mat44 a, const Mat44 b, Mat44 result) {
    multiplyMatrices(a, b, result);
}

void perspective(double fovy, double aspect, double zNear, double zFar, Mat44 result) {
    const double f = 1.0 / std::tan(fovy * radiansPerDegree / 2);
    for (int e = 0; e < 16; ++e) result[e] = 0.0f;
    result[0] = float(f / aspect);
    result[5] = float(f);
    result[10] = float((zFar + zNear) / (zNear - zFar));
    result[11] = -1.0f;
    result[14] = float(2 * zFar * zNear / (zNear - zFar));
}

// The view of a camera at eye looking at target, with y up.
void lookAt(const double eye[3], const double target[3], Mat44 result) {
    double forward[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    auto normalise = [](double v[3]) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int k = 0; k < 3; ++k) v[k] /= length;
    };
    normalise(forward);
    const double up[3] = {0, 1, 0};
    double side[3] = {forward[1] * up[2] - forward[2] * up[1], forward[2] * up[0] - forward[0] * up[2],
                      forward[0] * up[1] - forward[1] * up[0]};
    normalise(side);
    const double trueUp[3] = {side[1] * forward[2] - side[2] * forward[1],
                              side[2] * forward[0] - side[0] * forward[2],
                              side[0] * forward[1] - side[1] * forward[0]};
    const double* rows[3] = {side, trueUp, forward};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) result[c * 4 + r] = float(r == 2 ? -rows[r][c] : rows[r][c]);
        result[c * 4 + 3] = 0.0f;
    }
    for (int r = 0; r < 3; ++r) {
        const double sign = r == 2 ? -1.0 : 1.0;
        result[12 + r] =
            float(-sign * (rows[r][0] * eye[0] + rows[r][1] * eye[1] + rows[r][2] * eye[2]));
    }
    result[15] = 1.0f;
}

void vertex(const Vec3 v) {
    glVertex3f(v[0], v[1], v[2]);
}

}  // namespace

Observer defaultObserver() {
    return {startAzimuth, startElevation, startDistance};
}

void orbitObserver(Observer& observer, float dx, float dy) {
    observer.azimuth = std::fmod(observer.azimuth - dx * degreesPerPixel, 360.0f);
    observer.elevation += dy * degreesPerPixel;
    if (observer.elevation > 89.0f) observer.elevation = 89.0f;
    if (observer.elevation < -89.0f) observer.elevation = -89.0f;
}

void zoomObserver(Observer& observer, int steps) {
    observer.distance *= std::pow(zoomStep, float(steps));
    if (observer.distance < nearest) observer.distance = nearest;
    if (observer.distance > farthest) observer.distance = farthest;
}

double nearestSeen(const Observer& observer) {
    const double distance = observer.distance;
    return distance > 1.5 ? distance - 1.5 : distance / 100;
}

void observerMatrix(const Observer& observer, const ViewingVolume& volume,
                    const float* worldFromEye, float aspect, Mat44 result) {
    // The observer looks at the volume's centre: in the world, at where it is
    // with the camera at the world's origin, so that the observer stays put
    // as the camera walks.
    const double centre[3] = {volume.centre[0], volume.centre[1], volume.centre[2]};
    const double radius = volume.radius > 0 ? volume.radius : 1.0;
    const double distance = observer.distance * radius;
    const double a = observer.azimuth * radiansPerDegree, e = observer.elevation * radiansPerDegree;
    const double eye[3] = {centre[0] + distance * std::cos(e) * std::sin(a),
                           centre[1] + distance * std::sin(e),
                           centre[2] + distance * std::cos(e) * std::cos(a)};
    Mat44 mProjection, mView, mViewed;
    const double zNear = nearestSeen(observer) * radius;
    perspective(fieldOfView, aspect > 0 ? aspect : 1, zNear, distance + 1.5 * radius, mProjection);
    lookAt(eye, centre, mView);
    multiplied(mProjection, mView, mViewed);
    if (worldFromEye == nullptr) {
        for (int k = 0; k < 16; ++k) result[k] = mViewed[k];
    } else {
        multiplied(mViewed, worldFromEye, result);
    }
}

namespace {

// A 32 x 32 polygon stipple, rows from the bottom, the leftmost pixel in a
// byte's high bit: the pixels whose (x + y) mod 4 lies from first to last.
void stripePattern(int first, int last, GLubyte result[128]) {
    for (int y = 0; y < 32; ++y)
        for (int byte = 0; byte < 4; ++byte) {
            GLubyte bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int diagonal = (byte * 8 + bit + y) % 4;
                if (diagonal >= first && diagonal <= last) bits |= GLubyte(0x80 >> bit);
            }
            result[y * 4 + byte] = bits;
        }
}

// The six faces by the planes left, right, bottom, top, near, far, each
// wound counter-clockwise seen from outside.
const int volumeFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                               {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};

}  // namespace

namespace {

// Where the observer stands, in the volume's coordinates: the point the
// projection in force (the observer's, whatever is in front of it) takes to
// w = 0 at the centre of the view. False where it has no inverse.
bool observerInVolume(Vec3 result) {
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    double mProjection[16], mInverse[16];
    for (int k = 0; k < 16; ++k) mProjection[k] = m[k];
    if (!invertMatrixDouble(mProjection, mInverse)) return false;
    const double w = mInverse[11];  // the inverse times (0, 0, 1, 0)
    if (w == 0.0) return false;
    for (int k = 0; k < 3; ++k) result[k] = float(mInverse[8 + k] / w);
    return true;
}

// How far the point lies inside the volume's nearest plane, negative outside it.
double depthInside(const ViewingVolume& volume, const Vec3 point) {
    double least = 1e300;
    for (const double* plane : volume.planes) {
        const double length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        least = std::fmin(least, (plane[0] * point[0] + plane[1] * point[1] + plane[2] * point[2] +
                                  plane[3]) / length);
    }
    return least;
}

}  // namespace

void hatchOutsideVolume(const ViewingVolume& volume, const Observer& observer) {
    // The faces between the observer and a surface tell whether it lies
    // inside: from outside the volume, one facing the observer; from inside,
    // none facing away. An observer on a face, nearer to it than the
    // observer's own near plane, cannot tell.
    Vec3 standing;
    if (!observerInVolume(standing)) return;
    const double inside = depthInside(volume, standing);
    const double radius = volume.radius > 0 ? volume.radius : 1.0;
    if (std::fabs(inside) <= nearestSeen(observer) * radius) return;
    const bool within = inside > 0;
    // The corners moved out a little: a surface on a face (the bar's far end
    // on the far plane) counts as inside, as the projection keeps it.
    const auto& faces = volumeFaces;
    Vec3 corners[8];
    for (int k = 0; k < 8; ++k)
        for (int c = 0; c < 3; ++c)
            corners[k][c] = volume.centre[c] + (volume.corners[k][c] - volume.centre[c]) * 1.0002f;
    auto drawFaces = [&]() {
        glBegin(GL_QUADS);
            for (const auto& face : faces) {
                // Wound outwards whatever the projection's handedness: a
                // mirrored volume has its corners mirrored too.
                Vec3 a, b, normal, toFace;
                for (int c = 0; c < 3; ++c) {
                    a[c] = corners[face[1]][c] - corners[face[0]][c];
                    b[c] = corners[face[3]][c] - corners[face[0]][c];
                    toFace[c] = corners[face[0]][c] - volume.centre[c];
                }
                cross(a, b, normal);
                const bool outwards = normal[0] * toFace[0] + normal[1] * toFace[1] + normal[2] * toFace[2] > 0;
                for (int v = 0; v < 4; ++v) vertex(corners[face[outwards ? v : 3 - v]]);
            }
        glEnd();
    };
    const GlStateSaved state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                                 GL_STENCIL_BUFFER_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT |
                                 GL_CURRENT_BIT | GL_TRANSFORM_BIT,
                             GlStateSaved::withMatrices);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glFrontFace(GL_CCW);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // Faces in front of a surface. From outside: +1 for those that face the
    // observer, -1 for the rest, so that a surface inside counts 1. From
    // inside: +1 for each, which face away, so that a surface inside counts 0.
    if (!within) {
        glCullFace(GL_BACK);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        drawFaces();
    }
    glCullFace(GL_FRONT);
    glStencilOp(GL_KEEP, GL_KEEP, within ? GL_INCR : GL_DECR);
    drawFaces();

    // Where the count is not that of inside and something was drawn (its
    // depth nearer than the far end), the hatching: diagonal stripes, two
    // pixels red, one white, one of the surface's own colour, along x + y.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_CULL_FACE);
    glStencilFunc(GL_NOTEQUAL, within ? 0 : 1, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_GREATER);
    glEnable(GL_POLYGON_STIPPLE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float farEnd = 0.99999f;  // in normalised depth: in front of the background only
    const struct {
        const unsigned char* colour;
        int first, last;  // the stripe's pixels: (x + y) mod 4 from first to last
    } stripes[] = {{clippedRed, 0, 1}, {clippedWhite, 2, 2}};
    for (const auto& stripe : stripes) {
        GLubyte pattern[128];
        stripePattern(stripe.first, stripe.last, pattern);
        glPolygonStipple(pattern);
        glColor3ub(stripe.colour[0], stripe.colour[1], stripe.colour[2]);
        glBegin(GL_QUADS);
            glVertex3f(-1, -1, farEnd);
            glVertex3f(1, -1, farEnd);
            glVertex3f(1, 1, farEnd);
            glVertex3f(-1, 1, farEnd);
        glEnd();
    }
}

void drawFollowedPoint(const ViewingVolume& volume, const double eye[3], const bool failed[6]) {
    const GlStateSaved saved(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT |
                             GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor3ub(followedColour[0], followedColour[1], followedColour[2]);
    glLineWidth(2.0f);
    for (int plane = 0; plane < 6; ++plane) {
        if (!failed[plane]) continue;
        glBegin(GL_LINE_LOOP);
            for (int corner : volumeFaces[plane]) vertex(volume.corners[corner]);
        glEnd();
    }
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x0F0F);
    glBegin(GL_LINES);  // the line of sight
        glVertex3f(0, 0, 0);
        glVertex3f(float(eye[0]), float(eye[1]), float(eye[2]));
    glEnd();
    glPointSize(7.0f);
    glBegin(GL_POINTS);
        glVertex3f(float(eye[0]), float(eye[1]), float(eye[2]));
    glEnd();
}

void drawTargetMark(const ViewingVolume& volume, const double eye[3], const double target[3]) {
    const GlStateSaved saved(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor3ub(targetColour[0], targetColour[1], targetColour[2]);
    const float arm = 0.02f * volume.radius;
    const float x = float(target[0]), y = float(target[1]), z = float(target[2]);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
        glVertex3f(x - arm, y, z);
        glVertex3f(x + arm, y, z);
        glVertex3f(x, y - arm, z);
        glVertex3f(x, y + arm, z);
        glVertex3f(x, y, z - arm);
        glVertex3f(x, y, z + arm);
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x3333);
    glBegin(GL_LINES);  // from where the point is to where it must go
        glVertex3f(float(eye[0]), float(eye[1]), float(eye[2]));
        glVertex3f(x, y, z);
    glEnd();
}

void drawVolumeAndEye(const ViewingVolume& volume) {
    const GlStateSaved saved(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT |
                             GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // The near plane, faintly filled.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glColor4f(0.6f, 0.8f, 1.0f, 0.18f);
    glBegin(GL_QUADS);
        vertex(volume.corners[0]);
        vertex(volume.corners[1]);
        vertex(volume.corners[3]);
        vertex(volume.corners[2]);
    glEnd();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The edges; the near plane's edge at the top of the picture (clip y +1) in yellow.
    glLineWidth(1.5f);
    glColor3f(0.85f, 0.9f, 1.0f);
    glBegin(GL_LINES);
        for (const auto& edge : volumeEdges) {
            vertex(volume.corners[edge[0]]);
            vertex(volume.corners[edge[1]]);
        }
    glEnd();
    glLineWidth(3.0f);
    glColor3f(1.0f, 0.85f, 0.1f);
    glBegin(GL_LINES);
        vertex(volume.corners[2]);
        vertex(volume.corners[3]);
    glEnd();

    // The eye at the origin, its axes a tenth of the volume long, its view twice that.
    const float axis = volume.radius / 10;
    glPointSize(6.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
    glEnd();
    glBegin(GL_LINES);
        glColor3f(1.0f, 0.2f, 0.2f);
        glVertex3f(0, 0, 0);
        glVertex3f(axis, 0, 0);
        glColor3f(0.2f, 1.0f, 0.2f);
        glVertex3f(0, 0, 0);
        glVertex3f(0, axis, 0);
        glColor3f(0.3f, 0.5f, 1.0f);
        glVertex3f(0, 0, 0);
        glVertex3f(0, 0, axis);
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x00FF);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_LINES);
        glVertex3f(0, 0, 0);
        glVertex3f(0, 0, -2 * axis);
    glEnd();
}
