/*
 * Records OpenGL state into a caller's book while a frame is drawn. startNotes installs the two
 * handlers and must come first, since the frame functions dereference book. beginFrameNotes clears
 * taking, the handlers fill it at the marks, and endFrameNotes adds the frame-wide state and
 * copies it to shown. What shown held moves to previous only when the scene or frame number
 * differs.
 */
#include "lab/matrixNotes.h"

#include <cstring>

#include "lab/callRecorder.h"
#include "lab/chainEdits.h"
#include "lab/labState.h"
#include "platform/glHeaders.h"

namespace {

FrameNoteBook* book = nullptr;  // the lab's, from startNotes to stopNotes

void takeNote(const NamedObject& object, const float* ownMatrix, const ObjectChain& chain) {
    ObjectNote& note = book->taking.objects[book->taking.count++];
    note.object = &object;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &note.stackDepth);
    glGetFloatv(GL_MODELVIEW_MATRIX, note.modelview);
    note.stepCount = 0;
    note.partCount = chain.count;
    for (int p = 0; p < chain.count; ++p) {
        note.chainParts[p] = chain.parts[p];
        const ChainPart& part = partApplied(lab.edits, *chain.parts[p]);
        // Steps past maxChainLength are left out, though partCount still counts each part.
        for (int k = 0; k < part.length && note.stepCount < maxChainLength; ++k) {
            const int n = note.stepCount++;
            const ChainStep& step = part.steps[k];
            note.steps[n] = step;
            // The chain's own part, not the applied one, is kept with the slot, so that edits can
            // be looked up by both. After a part of two steps, the second step of the next part
            // has n = 3 and slot 1.
            note.parts[n] = chain.parts[p];
            note.slots[n] = k;
            for (int a = 0; a < 4; ++a) note.arguments[n][a] = valueOf(step.amounts[a]);
            if (step.frame != nullptr) note.frame = *step.frame;
        }
    }
    note.hasOwnMatrix = ownMatrix != nullptr;
    if (note.hasOwnMatrix)
        for (int e = 0; e < 16; ++e) note.ownMatrix[e] = ownMatrix[e];
}

void noteObject(const NamedObject& object, float* ownMatrix) {
    const ObjectChain& chain = chainAtMark(object, ownMatrix);
    if (!book->suspended && !learningScene() && book->taking.count < maxNotedObjects)
        takeNote(object, ownMatrix, chain);
    objectMarked(object);  // after the note: what comes next may be drawn elsewhere
}

void noteLight(const char* setBy, const float* position) {
    lightMarked();
    if (book->suspended || learningScene() || book->taking.lightCount == maxNotedLights) return;
    LightNote& note = book->taking.lights[book->taking.lightCount++];
    note.setBy = setBy;
    for (int k = 0; k < 4; ++k) note.given[k] = position[k];
    glGetFloatv(GL_MODELVIEW_MATRIX, note.modelview);
    // OpenGL returns the position in eye coordinates, already transformed by the modelview matrix
    // in force when it was set.
    glGetLightfv(GL_LIGHT0, GL_POSITION, note.eye);
}

}  // namespace

void startNotes(FrameNoteBook& kept) {
    book = &kept;
    objectHandler = noteObject;
    lightHandler = noteLight;
    book->suspended = false;
}

void suspendNotes() {
    book->suspended = true;
}

void resumeNotes() {
    book->suspended = false;
}

void stopNotes() {
    objectHandler = nullptr;
    lightHandler = nullptr;
    if (book == nullptr) return;
    book->suspended = false;
    std::memset(&book->shown, 0, sizeof book->shown);
    std::memset(&book->previous, 0, sizeof book->previous);
}

void beginFrameNotes(int scene, int frame) {
    // Zeroed whole, so that two notes of the same frame compare equal byte for byte.
    std::memset(&book->taking, 0, sizeof book->taking);
    book->taking.scene = scene;
    book->taking.frame = frame;
}

void endFrameNotes() {
    glGetFloatv(GL_PROJECTION_MATRIX, book->taking.projection);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, book->taking.lightAmbient);
    glGetIntegerv(GL_VIEWPORT, book->taking.viewport);
    if (std::memcmp(&book->taking, &book->shown, sizeof book->taking) == 0) return;
    // The frame shown drawn again (at another size, or edited) keeps the
    // frame before it as the one its changes are marked against.
    const bool again = book->taking.scene == book->shown.scene && book->taking.frame == book->shown.frame;
    // Must precede the copy into shown. With frame 12 shown, frame 13 moves 12 to previous; 13
    // drawn again with an edit replaces only shown.
    if (!again) book->previous = book->shown;
    book->shown = book->taking;
}
