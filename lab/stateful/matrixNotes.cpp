/*
 * Records, while a frame is drawn, the OpenGL state behind each marked object and light.
 * startNotes installs the two handlers, which append to lab.notes.taking. beginFrameNotes must
 * empty that first, and endFrameNotes then makes it the frame shown, keeping an earlier frame to
 * compare with. While notes are suspended, marks still reach the call recorder.
 */
#include "lab/stateful/matrixNotes.h"

#include <cstring>

#include "lab/pure/chainEdits.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"

namespace {

// Does not check for room: the caller must have found the count below maxNotedObjects.
void takeNote(const NamedObject& object, const float* ownMatrix, const ObjectChain& chain) {
    ObjectNote& note = lab.notes.taking.objects[lab.notes.taking.count++];
    note.object = &object;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &note.stackDepth);
    glGetFloatv(GL_MODELVIEW_MATRIX, note.modelview);
    note.stepCount = 0;
    note.partCount = chain.count;
    for (int p = 0; p < chain.count; ++p) {
        note.chainParts[p] = chain.parts[p];
        // The steps are read with the lab's edits applied, while chainParts and parts keep
        // pointing at the chain's own part.
        const ChainPart& part = partApplied(lab.edits, *chain.parts[p]);
        for (int k = 0; k < part.length && note.stepCount < maxChainLength; ++k) {
            // n runs on through the whole chain and k restarts with each part: after parts of 2
            // and 3 steps, n = 3 is slot 1 of the second.
            const int n = note.stepCount++;
            const ChainStep& step = part.steps[k];
            note.steps[n] = step;
            note.parts[n] = chain.parts[p];
            note.slots[n] = k;
            for (int a = 0; a < 4; ++a) note.arguments[n][a] = valueOf(step.amounts[a]);
            // Where several steps carry a frame, the last one noted stays.
            if (step.frame != nullptr) note.frame = *step.frame;
        }
    }
    note.hasOwnMatrix = ownMatrix != nullptr;
    if (note.hasOwnMatrix)
        for (int e = 0; e < 16; ++e) note.ownMatrix[e] = ownMatrix[e];
}

void noteObject(const NamedObject& object, float* ownMatrix) {
    const ObjectChain& chain = chainAtMark(object, ownMatrix);
    if (!lab.notes.suspended && !learningScene() && lab.notes.taking.count < maxNotedObjects)
        takeNote(object, ownMatrix, chain);
    objectMarked(object);  // after the note: what comes next may be drawn elsewhere
}

void noteLight(const char* setBy, const float* position) {
    lightMarked();
    if (lab.notes.suspended || learningScene() || lab.notes.taking.lightCount == maxNotedLights) return;
    LightNote& note = lab.notes.taking.lights[lab.notes.taking.lightCount++];
    note.setBy = setBy;
    for (int k = 0; k < 4; ++k) note.given[k] = position[k];
    glGetFloatv(GL_MODELVIEW_MATRIX, note.modelview);
    // OpenGL returns the position in eye coordinates, transformed by the modelview matrix in force
    // when it was set: (0, 0, 0, 1) set under a translation by -5 in z reads back as (0, 0, -5,
    // 1).
    glGetLightfv(GL_LIGHT0, GL_POSITION, note.eye);
}

}  // namespace

void startNotes() {
    objectHandler = noteObject;
    lightHandler = noteLight;
    lab.notes.suspended = false;
}

void suspendNotes() {
    lab.notes.suspended = true;
}

void resumeNotes() {
    lab.notes.suspended = false;
}

void stopNotes() {
    objectHandler = nullptr;
    lightHandler = nullptr;
    lab.notes.suspended = false;
    std::memset(&lab.notes.shown, 0, sizeof lab.notes.shown);
    std::memset(&lab.notes.previous, 0, sizeof lab.notes.previous);
}

void beginFrameNotes(int scene, int frame) {
    // Zeroed whole, so that two notes of the same frame compare equal byte for byte.
    std::memset(&lab.notes.taking, 0, sizeof lab.notes.taking);
    lab.notes.taking.scene = scene;
    lab.notes.taking.frame = frame;
}

void endFrameNotes() {
    glGetFloatv(GL_PROJECTION_MATRIX, lab.notes.taking.projection);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, lab.notes.taking.lightAmbient);
    glGetIntegerv(GL_VIEWPORT, lab.notes.taking.viewport);
    if (std::memcmp(&lab.notes.taking, &lab.notes.shown, sizeof lab.notes.taking) == 0) return;
    // The frame shown drawn again (at another size, or edited) keeps the
    // frame before it as the one its changes are marked against.
    const bool again = lab.notes.taking.scene == lab.notes.shown.scene && lab.notes.taking.frame == lab.notes.shown.frame;
    // After frames 4 and 5, drawing 5 again with an edit replaces shown and leaves 4 in previous.
    if (!again) lab.notes.previous = lab.notes.shown;
    lab.notes.shown = lab.notes.taking;
}
