// The note takers: what the page shows of a frame (lab/pure/frameNotes.h), noted
// while it is drawn, into the lab's notes (lab.notes).
#pragma once

#include "lab/pure/frameNotes.h"

// Installs the note takers. Until then marks cost nothing. They hand every mark to the call recorder
// (lab/stateful/callRecorder.h), noted or not.
void startNotes();
// Removes them and forgets every frame, as a start leaves it.
void stopNotes();
// Holds them off while the frame shown is drawn again elsewhere, and back.
void suspendNotes();
void resumeNotes();
// Call around each frame: the first starts new notes, the second reads the
// projection matrix in force and makes them the frame shown.
void beginFrameNotes(int scene, int frame);
void endFrameNotes();
