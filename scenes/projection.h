// What the scenes' resize routines share. Every resize routine takes a height
// of 0 as 1, sets the viewport to the whole window, replaces the projection
// matrix with its own glOrtho or gluPerspective and returns with the
// modelview matrix selected and set to identity.
#pragma once

// The first half of a resize routine, after it has taken a height of 0 as 1:
// the viewport over the whole window, the projection matrix selected and set
// to identity. Returns the aspect ratio width / height as a float; a width of
// 0 counts as 1 there, since an aspect of 0 would put infinite bounds into
// the projection, and nothing is visible in a window without area anyway.
float beginProjection(int width, int height);

// The second half, after the projection's call: the modelview matrix
// selected and set to identity.
void endProjection();
