// What the scenes' resize routines share.
#pragma once

// Aspect ratio for a resize routine, after it has replaced a height of 0 by 1.
// A width of 0 counts as 1 here: an aspect of 0 would put infinite bounds into
// the projection, and nothing is visible in a window without area anyway.
float windowAspect(int width, int height);

// The whole of a perspective scene's resize routine: a height of 0 taken as 1,
// the viewport over the whole window, gluPerspective with the vertical field
// of view in degrees, then the modelview matrix selected and set to identity.
void installPerspective(int width, int height, double fieldOfView, double nearPlane,
                        double farPlane);
