#include "lab/matrixNotes.h"

#include <cstring>

#include "lab/callRecorder.h"
#include "lab/chainEdits.h"
#include "platform/glHeaders.h"

FrameNotes frameNotes;
FrameNotes previousNotes;

namespace {

FrameNotes taking;  // the notes of the frame being drawn
bool suspended = false;  // the frame shown drawn again elsewhere: no notes

void takeNote(const NamedObject& object, const float* ownMatrix, const ObjectChain& chain) {
    ObjectNote& note = taking.objects[taking.count++];
    note.object = &object;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &note.stackDepth);
    glGetFloatv(GL_MODELVIEW_MATRIX, note.modelview);
    note.stepCount = 0;
    note.partCount = chain.count;
    for (int p = 0; p < chain.count; ++p) {
        note.chainParts[p] = chain.parts[p];
        const ChainPart& part = partApplied(*chain.parts[p]);
        for (int k = 0; k < part.length && note.stepCount < maxChainLength; ++k) {
            const int n = note.stepCount++;
            const ChainStep& step = part.steps[k];
            note.steps[n] = step;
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
    if (!suspended && !learningScene() && taking.count < maxNotedObjects)
        takeNote(object, ownMatrix, chain);
    objectMarked(object);  // after the note: what comes next may be drawn elsewhere
}

void noteLight(const char* setBy, const float* position) {
    lightMarked();
    if (suspended || learningScene() || taking.lightCount == maxNotedLights) return;
    LightNote& note = taking.lights[taking.lightCount++];
    note.setBy = setBy;
    for (int k = 0; k < 4; ++k) note.given[k] = position[k];
    glGetFloatv(GL_MODELVIEW_MATRIX, note.modelview);
    glGetLightfv(GL_LIGHT0, GL_POSITION, note.eye);
}

}  // namespace

void startNotes() {
    objectHandler = noteObject;
    lightHandler = noteLight;
    suspended = false;
}

void suspendNotes() {
    suspended = true;
}

void resumeNotes() {
    suspended = false;
}

void stopNotes() {
    objectHandler = nullptr;
    lightHandler = nullptr;
    suspended = false;
    std::memset(&frameNotes, 0, sizeof frameNotes);
    std::memset(&previousNotes, 0, sizeof previousNotes);
}

void beginFrameNotes(int scene, int frame) {
    // Zeroed whole, so that two notes of the same frame compare equal byte for byte.
    std::memset(&taking, 0, sizeof taking);
    taking.scene = scene;
    taking.frame = frame;
}

void endFrameNotes() {
    glGetFloatv(GL_PROJECTION_MATRIX, taking.projection);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, taking.lightAmbient);
    glGetIntegerv(GL_VIEWPORT, taking.viewport);
    if (std::memcmp(&taking, &frameNotes, sizeof taking) == 0) return;
    // The frame shown drawn again (at another size, or edited) keeps the
    // frame before it as the one its changes are marked against.
    const bool again = taking.scene == frameNotes.scene && taking.frame == frameNotes.frame;
    if (!again) previousNotes = frameNotes;
    frameNotes = taking;
}
