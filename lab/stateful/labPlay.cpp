/*
 * Plays the selected object's chain by keeping a count of its calls so far, which the keys and the
 * timer move on and the drawing side turns into a matrix. While the scene draws, placeWhilePlaying
 * replaces the modelview at the played object's mark and puts the scene's own back at the next
 * one; drawPlayedAxes draws from the same count. What is drawn depends on chainPlayed, so a play
 * whose scene or selection has changed stops affecting the picture even before advancePlayedChain
 * clears its flags.
 */
#include "lab/stateful/labPlay.h"

#include "app/sceneState.h"
#include "lab/pure/chainPlay.h"
#include "lab/pure/frameNotes.h"
#include "lab/stateful/glStateSaved.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"

namespace {

// The note of the object played, in the frame shown, or null.
const ObjectNote* playedNote() {
    return chainPlayed() ? &lab.notes.shown.objects[lab.play.object] : nullptr;
}

// The page's selection follows the calls: the last one applied, whose product is highlighted.
void showPlayed() {
    // The count runs one ahead of the index: with 3 calls applied, the call selected is 2, counted
    // from 0.
    lab.selection.call = lab.play.calls - 1;
    lab.selection.argument = 0;
    stopTyping(Typing::argument);
    lab.selection.follow = true;
    postScene();
    postPage();
    postOutside();
}

// Begins from the first call even where a play is under way, so C after three steps of c goes back
// to one call. Where it refuses, the pause and any play stay as they were.
void startPlaying(bool through) {
    if (lab.selection.projection || lab.selection.object < 0 || lab.selection.object >= lab.notes.shown.count ||
        lab.notes.shown.objects[lab.selection.object].stepCount == 0)
        return;
    lab.frames.paused = true;
    lab.play.on = true;
    lab.play.scene = currentScene;
    lab.play.object = lab.selection.object;
    lab.play.calls = 1;
    lab.play.playing = through;
    lab.play.nextAt = glutGet(GLUT_ELAPSED_TIME) + playStepMs;
    showPlayed();
}

// The calls one further; after the last, the play ends on the lesson's picture.
void nextCall() {
    const ObjectNote* note = playedNote();
    if (note == nullptr) return;
    // With a stepCount of 3 the count goes 1, 2, 3, and the next turn ends the play; the selection
    // stays on the last call.
    if (lab.play.calls < note->stepCount) {
        ++lab.play.calls;
        lab.play.nextAt = glutGet(GLUT_ELAPSED_TIME) + playStepMs;
        showPlayed();
        return;
    }
    lab.play.on = false;
    lab.play.playing = false;
    postScene();
    postPage();
    postOutside();
}

}  // namespace

bool chainPlayed() {
    // playedNote indexes the notes on the strength of this test alone, so the bounds are checked
    // here against the frame shown now.
    return lab.play.on && lab.play.scene == currentScene && !lab.selection.projection &&
           lab.play.object == lab.selection.object && lab.play.object >= 0 && lab.play.object < lab.notes.shown.count;
}

int playedCalls() {
    return chainPlayed() ? lab.play.calls : 0;
}

void stepPlayedChain() {
    if (chainPlayed() && !lab.play.playing) {
        nextCall();
    } else {
        startPlaying(false);
    }
}

void playChainThrough() {
    startPlaying(true);
}

void advancePlayedChain() {
    if (lab.play.on && !chainPlayed()) {  // the selection went elsewhere: the lesson's picture again
        lab.play.on = false;
        lab.play.playing = false;
        postScene();
        postOutside();
        return;
    }
    // At most one call a tick: nextCall sets the next time from the present, so a late timer
    // delays the play rather than skipping calls.
    if (lab.play.playing && chainPlayed() && glutGet(GLUT_ELAPSED_TIME) >= lab.play.nextAt) nextCall();
}

void placeWhilePlaying(const NamedObject* object) {
    GLint mode = GL_MODELVIEW;
    // Put back before any return below, so that the objects after the played one, and a null mark,
    // find the scene's own modelview.
    if (lab.play.placed) {
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(lab.play.sceneModelview);
        glMatrixMode(GLenum(mode));
        lab.play.placed = false;
    }
    const ObjectNote* note = playedNote();
    if (object == nullptr || note == nullptr || note->object != object) return;
    // Where the calls so far put it; a matrix of the program's own is undone
    // first, since it moves the vertices before the modelview does.
    Mat44 mPlaced, mOwnInverse, mLoaded;
    playedPlacement(*note, lab.play.calls, mPlaced);
    // With placement P and own matrix M, the product of P and M's inverse is loaded, so that M
    // cancels and the vertices end up at P. Where M has no inverse, P is loaded as it is.
    if (note->hasOwnMatrix && invertMatrix(note->ownMatrix, mOwnInverse)) {
        multiplyMatrices(mPlaced, mOwnInverse, mLoaded);
    } else {
        for (int e = 0; e < 16; ++e) mLoaded[e] = mPlaced[e];
    }
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, lab.play.sceneModelview);
    glLoadMatrixf(mLoaded);
    glMatrixMode(GLenum(mode));
    lab.play.placed = true;
}

void drawPlayedAxes() {
    const ObjectNote* note = playedNote();
    if (note == nullptr) return;
    Mat44 mPlaced;
    playedPlacement(*note, lab.play.calls, mPlaced);
    drawPlacedAxes(mPlaced, playedAxisLength(*note, lab.notes.shown.projection, lab.notes.shown.viewport));
}

void drawPlacedAxes(const Mat44 placement, float length) {
    const GlStateSaved saved(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT |
                             GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LINE_STIPPLE);
    glMatrixMode(GL_MODELVIEW);
    // The saved state covers the matrix mode but not the matrix itself, so the modelview is pushed
    // and popped besides.
    glPushMatrix();
    glLoadMatrixf(placement);
    glLineWidth(3.0f);
    glBegin(GL_LINES);
        glColor3ub(255, 0, 0);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(length, 0.0f, 0.0f);
        glColor3ub(0, 255, 0);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(0.0f, length, 0.0f);
        glColor3ub(0, 0, 255);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(0.0f, 0.0f, length);
    glEnd();
    glPopMatrix();
}
