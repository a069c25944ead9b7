// The selected object's point through every stage of the pipeline, and what
// the scene pane shows of an object and why not the rest: the page's blocks
// that say so.
#pragma once

#include "lab/pure/frameNotes.h"
#include "lab/pure/labText.h"
#include "lab/pure/page.h"

// The point (its origin, or the one picked in the scene pane) from the
// object's coordinates to its pixel.
void addPointPath(Page& page, const ObjectNote& note, const FrameNotes& notes, int index,
                  const double* picked, bool full, const LabText& text);

// What the scene pane shows of the selected object, and why not the rest: in
// front of it, the planes that cut it off, the viewport's edges, culling.
void addCoverage(Page& page, const FrameNotes& notes, int index, const PageOptions& options,
                 const LabText& text);

// Under another object's heading, where the scene pane does not show all of
// it, why in a few words.
void addNotAllShown(Page& page, const FrameNotes& notes, int index, const PageOptions& options,
                    const LabText& text);
