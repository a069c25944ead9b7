// The page of matrices, composed from the notes of a frame: the same page is
// drawn in its pane and printed on request. Every matrix is laid out in rows
// and columns, as in a textbook, its elements written out as they are shown.
#pragma once

#include <cstdio>
#include <string>

#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/page.h"

// The page of the frame noted last; changes are marked against the previous
// frame's notes where they show the same scene.
void composePage(const FrameNotes& notes, const FrameNotes& previous, const ChainEdits& edits,
                 const PageOptions& options,
                 Page& result);

// The page as plain text: a matrix row as four right-aligned columns, each
// element followed by * when it changed since the frame before. Scroll marks
// are left out.
void printPage(const Page& page, std::FILE* out);
// The same as text.
std::string printedPage(const Page& page);

