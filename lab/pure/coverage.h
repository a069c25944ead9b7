// What the scene pane's picture shows of each object of a frame, and why the
// rest of it is missing, as lab/stateful/sceneCoverage.h counts it.
#pragma once

#include "lab/pure/frameNotes.h"

enum class Edge { left, right, bottom, top };

struct ObjectCoverage {
    int covered;                    // pixels its surfaces cover, in front or hidden
    int shown;                      // pixels where it is in front: what the pane shows of it
    int hiddenBy[maxNotedObjects];  // covered pixels where noted object k is in front of it
    int hiddenByUnnamed;            // covered pixels where what no mark names is in front (an orbit)
    // Pixels it would cover more if that plane kept everything: in front of
    // all else where the near plane cuts them off; where the far plane does,
    // those where nothing else is drawn, and those behind what is (it is nearer).
    int cutByNear, cutByFar, cutByFarBehind;
    int squeezed;                   // its pixels in the picture drawn three times smaller across
    int beyondEdge[4];              // of those, the ones beyond that edge of the viewport, by Edge
    int turnedAway;                 // pixels where its faces turned away would be in front, but
                                    // culling leaves them out
};

struct FrameCoverage {
    bool valid;        // measured for the frame shown
    int scene, frame;  // whose frame it is
    int count;         // objects, as the frame's notes have them
    bool culling;      // GL_CULL_FACE was on
    ObjectCoverage objects[maxNotedObjects];
};

// The frame a measurement counts: its notes, and how it is drawn again as
// it was (every pass draws it once more).
struct CountedFrame {
    const FrameNotes* notes;
    void (*drawAgain)();
};

// What a pass keeps: the object in front at each pixel, as the pane draws
// it; every object's surfaces, hidden or not; or, with the near and far
// tests left out (the depth clamped instead), only the surfaces the near or
// the far plane would cut off, whose depth the clamp sets to 0 or to 1. The
// clip tests are OpenGL's own in every pass: none is loosened to keep what
// another cuts off.
enum class CoveragePass { inFront, covered, beforeNear, beyondFar };

// What a measurement is counting, while it draws: the handler it draws
// with reads it (lab/stateful/sceneCoverage.h).
struct Counting {
    CoveragePass pass = CoveragePass::inFront;           // what the stencil buffer receives
    int noted = 0;                       // objects noted in the frame counted
    CountedFrame frame = {nullptr, nullptr};
};

// How much smaller across the picture is drawn to see beyond the viewport's edges.
constexpr int squeezeFactor = 3;

// Of the object's pixels in the squeezed picture, the percentage beyond that
// edge, rounded, but 1 where any is.
int percentBeyond(const ObjectCoverage& object, Edge edge);
