#include "lab/matrixNotes.h"

#include "platform/glHeaders.h"

FrameNotes frameNotes;

namespace {

void noteObject(const NamedObject& object, const float* ownMatrix) {
    if (frameNotes.count == maxNotedObjects) return;
    ObjectNote& note = frameNotes.objects[frameNotes.count++];
    note.object = &object;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &note.stackDepth);
    glGetFloatv(GL_MODELVIEW_MATRIX, note.modelview);
    for (int k = 0; k < object.chainLength && k < maxChainLength; ++k) {
        const ChainStep& step = object.chain[k];
        for (int a = 0; a < 4; ++a) note.arguments[k][a] = valueOf(step.amounts[a]);
        if (step.frame != nullptr) note.frame = *step.frame;
    }
    note.hasOwnMatrix = ownMatrix != nullptr;
    if (note.hasOwnMatrix)
        for (int e = 0; e < 16; ++e) note.ownMatrix[e] = ownMatrix[e];
}

}  // namespace

void startNotes() {
    objectHandler = noteObject;
}

void beginFrameNotes(int scene, int frame, bool paused) {
    frameNotes.scene = scene;
    frameNotes.frame = frame;
    frameNotes.paused = paused;
    frameNotes.count = 0;
}

void endFrameNotes() {
    glGetFloatv(GL_PROJECTION_MATRIX, frameNotes.projection);
}
