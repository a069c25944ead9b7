// What the scene pane's picture shows of each object of the frame shown, and
// why the rest of it is missing, counted in the pane's own pixels by
// OpenGL's own tests. The frame is drawn again by the scene's routines, and
// every object's surfaces write into the stencil buffer:
// - in front: drawn as the pane draws it, each object its number, so that the
//   depth test leaves in each pixel the object the pane shows there;
// - covered: with the depth test always passing, each object a bit of its
//   own, so that each pixel holds every object drawn there, hidden or not;
// - the same with the far plane, and then the near plane, moved out until it
//   keeps everything: what an object would cover more is what that plane cuts
//   off (what the far plane cuts off shows only where nothing else is drawn,
//   since all that is drawn is nearer);
// - the same three times smaller across: what lies beyond each edge of the
//   viewport, which the left, right, bottom and top planes cut off;
// - with culling off, where it is on: what the faces turned away from the
//   eye would show in front of all else, that culling leaves out.
// Lines and points (orbits, the floor's grid), and what is drawn where no
// mark names it (the world's spheres), belong to no object.
#pragma once

#include "lab/pure/coverage.h"


// Measures the frame in the scene pane, which is current, under its projection and viewport. Leaves the back
// buffer to the next frame and the render state as it found it. The pane
// needs a stencil buffer, and may hold at most mostCountedPixels; else
// nothing is measured.
constexpr long long mostCountedPixels = 4096LL * 4096;  // six passes of one byte each, and one of four
void measureCoverage(const CountedFrame& frame, FrameCoverage& result);

// What a click on the scene pane picks: the object in front at the pixel,
// and the depth OpenGL keeps there.
struct ScenePick {
    int object;    // the noted object, or -1 where what no mark names, or nothing, is in front
    double depth;  // window depth, 0 to 1, to within a step of the depth buffer
};

// The pixel (x, y), from the pane's bottom left corner, of the frame shown
// in the scene pane, which is current, as measureCoverage draws it. The
// depth is found by asking the depth test: a point drawn at depth d passes
// where d is nearer than the depth kept (a browser's GL cannot read depth).
// Leaves the back buffer to the next frame; false where nothing is measured.
bool pickAt(const CountedFrame& frame, int x, int y, ScenePick& result);

// The edges of the noted objects whose bits (1 << k for object k) are set,
// drawn dotted in colour over everything in the pane at hand under its
// projection: the outside view outlines so what the eye cannot see because
// another object hides it. The pane needs a stencil buffer. Leaves the depth
// buffer and the render state as it found them.
void outlineObjects(const CountedFrame& frame, unsigned objects, const unsigned char colour[3]);
