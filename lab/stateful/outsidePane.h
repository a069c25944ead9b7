// The outside view: the scene's viewing volume, its eye and its geometry,
// seen from an observer who can be turned about them. The geometry is the
// scene's own, drawn by the scene's own routines: the observer's matrix goes
// in front of the scene's modelview as the projection, so the scene lights
// and colours everything as in its own pane. What the scene's projection
// clips is hatched in red: the stencil buffer counts, for every pixel, the
// volume's faces in front of the surface drawn there (one, inside a convex
// volume seen from outside it), and a red hatching covers the surfaces
// where the count is not one.
#pragma once

#include "lab/pure/viewingVolume.h"
#include "math/vectorMath.h"

struct Observer {
    float azimuth;    // degrees about the up axis, from the volume's +z side towards +x
    float elevation;  // degrees above the volume's centre, -89 to 89
    float distance;   // from the centre, in radii of the volume
};

// The observer each scene starts with: above and to the right, three
// quarters round, far enough back for the whole volume.
Observer defaultObserver();

// A drag of so many pixels turns the observer; each step of the wheel or of
// + and - brings it nearer (positive) or takes it away.
void orbitObserver(Observer& observer, float dx, float dy);
void zoomObserver(Observer& observer, int steps);

// How near the observer's own view begins, in radii of the volume.
double nearestSeen(const Observer& observer);

// The matrix the outside pane draws under, as the projection: the observer's
// perspective times its view of the volume's centre, times worldFromEye
// (null for the scene's eye space; the inverse of the camera's view for the
// world, where the observer looks at the volume's centre as it would be with
// the camera at the world's origin, and stays put as the camera walks).
// volume is in eye space.
void observerMatrix(const Observer& observer, const ViewingVolume& volume,
                    const float* worldFromEye, float aspect, Mat44 result);

// The colours of the hatching over what the projection clips: diagonal
// stripes of red and white with the surface's own colour between them, so
// that it reads on any colour (on scene 3's red bar, the white).
constexpr unsigned char clippedRed[3] = {255, 40, 40};
constexpr unsigned char clippedWhite[3] = {255, 255, 255};

// Hatches in red what the frame drawn shows outside the volume, under the
// projection observerMatrix gives and with the depth of what was drawn
// still in the buffer; the window needs a stencil buffer. Nothing is
// hatched while the observer is inside the volume, where the count fails.
// Leaves the render state as it found it.
void hatchOutsideVolume(const ViewingVolume& volume, const Observer& observer);

// The point the page follows through the pipeline, at eye-space point eye:
// a dot, its line of sight from the eye, and the faces of the volume whose
// clip tests it fails (failed, by the planes left, right, bottom, top, near,
// far) outlined, all in this colour and in front of everything. Drawn as
// drawVolumeAndEye draws; leaves the render state as it found it.
constexpr unsigned char followedColour[3] = {255, 0, 255};
// The colour of the outline over an object the eye cannot see, another in front of it.
constexpr unsigned char hiddenColour[3] = {0, 255, 255};
void drawFollowedPoint(const ViewingVolume& volume, const double eye[3], const bool failed[6]);

// Where an exercise's target asks the followed point to go, at eye-space
// point target: a cross in this colour, a hundredth of the volume's size
// across each way, and a dotted line to it from the point at eye, in front
// of everything. Leaves the render state as it found it.
constexpr unsigned char targetColour[3] = {80, 255, 80};
void drawTargetMark(const ViewingVolume& volume, const double eye[3], const double target[3]);

// The volume as edges with its near plane faintly filled, the edge of the
// near plane at the top of the scene's picture in yellow, and the eye: a
// point with its axes (x red, y green, z blue) and its direction of view, -z.
// Draws in the scene's eye space: the projection must be observerMatrix's
// and the modelview the identity. Leaves the render state as it found it.
void drawVolumeAndEye(const ViewingVolume& volume);
