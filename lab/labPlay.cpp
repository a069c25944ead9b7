#include "lab/labPlay.h"

#include "app/sceneState.h"
#include "lab/chainPlay.h"
#include "lab/labState.h"
#include "lab/matrixNotes.h"
#include "platform/glHeaders.h"

namespace {

// The note of the object played, in the frame shown, or null.
const ObjectNote* playedNote() {
    return chainPlayed() ? &frameNotes.objects[play.object] : nullptr;
}

// The page's selection follows the calls: the last one applied, whose product is highlighted.
void showPlayed() {
    selection.call = play.calls - 1;
    selection.argument = 0;
    selection.entering = false;
    selection.follow = true;
    postScene();
    postPage();
    postOutside();
}

void startPlaying(bool through) {
    if (selection.projection || selection.object < 0 || selection.object >= frameNotes.count ||
        frameNotes.objects[selection.object].stepCount == 0)
        return;
    frames.paused = true;
    play.on = true;
    play.scene = currentScene;
    play.object = selection.object;
    play.calls = 1;
    play.playing = through;
    play.nextAt = glutGet(GLUT_ELAPSED_TIME) + playStepMs;
    showPlayed();
}

// The calls one further; after the last, the play ends on the lesson's picture.
void nextCall() {
    const ObjectNote* note = playedNote();
    if (note == nullptr) return;
    if (play.calls < note->stepCount) {
        ++play.calls;
        play.nextAt = glutGet(GLUT_ELAPSED_TIME) + playStepMs;
        showPlayed();
        return;
    }
    play.on = false;
    play.playing = false;
    postScene();
    postPage();
    postOutside();
}

}  // namespace

bool chainPlayed() {
    return play.on && play.scene == currentScene && !selection.projection &&
           play.object == selection.object && play.object >= 0 && play.object < frameNotes.count;
}

int playedCalls() {
    return chainPlayed() ? play.calls : 0;
}

void stepPlayedChain() {
    if (chainPlayed() && !play.playing) {
        nextCall();
    } else {
        startPlaying(false);
    }
}

void playChainThrough() {
    startPlaying(true);
}

void advancePlayedChain() {
    if (play.on && !chainPlayed()) {  // the selection went elsewhere: the lesson's picture again
        play.on = false;
        play.playing = false;
        postScene();
        postOutside();
        return;
    }
    if (play.playing && chainPlayed() && glutGet(GLUT_ELAPSED_TIME) >= play.nextAt) nextCall();
}

void placeWhilePlaying(const NamedObject* object) {
    GLint mode = GL_MODELVIEW;
    if (play.placed) {
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(play.sceneModelview);
        glMatrixMode(GLenum(mode));
        play.placed = false;
    }
    const ObjectNote* note = playedNote();
    if (object == nullptr || note == nullptr || note->object != object) return;
    // Where the calls so far put it; a matrix of the program's own is undone
    // first, since it moves the vertices before the modelview does.
    Mat44 mPlaced, mOwnInverse, mLoaded;
    playedPlacement(*note, play.calls, mPlaced);
    if (note->hasOwnMatrix && invertMatrix(note->ownMatrix, mOwnInverse)) {
        multiplyMatrices(mPlaced, mOwnInverse, mLoaded);
    } else {
        for (int e = 0; e < 16; ++e) mLoaded[e] = mPlaced[e];
    }
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, play.sceneModelview);
    glLoadMatrixf(mLoaded);
    glMatrixMode(GLenum(mode));
    play.placed = true;
}

void drawPlayedAxes() {
    const ObjectNote* note = playedNote();
    if (note == nullptr) return;
    Mat44 mPlaced;
    playedPlacement(*note, play.calls, mPlaced);
    drawPlacedAxes(mPlaced, playedAxisLength(*note, frameNotes.projection, frameNotes.viewport));
}
