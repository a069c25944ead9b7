#include "lab/stateful/labShownFrame.h"

#include <deque>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/pure/chainEdits.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/chainCalls.h"
#include "lab/stateful/glStateSaved.h"
#include "lab/stateful/labCapture.h"
#include "lab/stateful/labPlay.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/matrixNotes.h"
#include "platform/glHeaders.h"

namespace {

constexpr GLushort ghostStipple = 0x1111;  // one pixel in four of the outline's lines: faint

// Puts the scene back as it was when the frame shown began: the animation
// angles it was drawn with, and the modelview matrix it started from (which
// the bar scenes' light goes through); after receives the angles to put back.
void enterShownFrame(const Scene& scene, float after[2]) {
    for (int k = 0; k < 2; ++k)
        if (scene.animation[k].value != nullptr) {
            after[k] = *scene.animation[k].value;
            *scene.animation[k].value = lab.frames.shown.before[k];
        }
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(lab.frames.shown.startModelview);
    glMatrixMode(GLenum(mode));
}

void leaveShownFrame(const Scene& scene, const float after[2]) {
    for (int k = 0; k < 2; ++k)
        if (scene.animation[k].value != nullptr) *scene.animation[k].value = after[k];
}

// The lesson's picture of the frame shown, as dotted outlines over the scene
// pane's edited one, without its edits: the scene's own routines with the
// editors held off, under the lesson's projection, every polygon as its
// edges and nothing hidden, then every state put back.
void drawGhost() {
    if (!lab.frames.shown.valid || !anyEdits(lab.edits)) return;
    const Scene& scene = sceneNumbered(lab.frames.shown.scene);
    ProjectionCall applied, lesson;
    const bool lessonKnown = projectionApplied(lab.edits, lab.frames.shown.scene, applied, lesson);
    holdEditsOff(true);
    {
        const GlStateSaved state(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT |
                                     GL_LIGHTING_BIT | GL_CURRENT_BIT,
                                 GlStateSaved::withMatrices);
        if (lessonKnown) {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            applyProjection(lesson);
            glMatrixMode(GL_MODELVIEW);
        }
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, ghostStipple);
        float after[2] = {};
        enterShownFrame(scene, after);
        suspendNotes();
        lab.frames.drawingGhost = true;
        onDisplay();
        lab.frames.drawingGhost = false;
        resumeNotes();
        leaveShownFrame(scene, after);
    }
    holdEditsOff(false);
}

}  // namespace

void swapPane() {
    if (beforeSwap()) glutSwapBuffers();
}

void drawSceneFrame(bool again) {
    const int number = currentScene;
    const Scene& scene = sceneNumbered(number);
    again = again && lab.frames.shown.valid && lab.frames.shown.scene == number;
    float after[2] = {};
    if (again) {
        enterShownFrame(scene, after);
    } else {
        lab.frames.shown.valid = true;
        lab.frames.shown.scene = number;
        lab.frames.shown.frame = lab.frames.drawn[number - 1];
        for (int k = 0; k < 2; ++k)
            lab.frames.shown.before[k] = scene.animation[k].value != nullptr ? *scene.animation[k].value : 0.0f;
        glGetFloatv(GL_MODELVIEW_MATRIX, lab.frames.shown.startModelview);
        std::deque<ShownFrame>& history = lab.frames.history[number - 1];
        history.push_back(lab.frames.shown);
        if (history.size() > maxFrameHistory) history.pop_front();
    }
    beginFrameNotes(number, lab.frames.shown.frame);
    onDisplay();
    endFrameNotes();
    if (again) {
        leaveShownFrame(scene, after);
    } else {
        ++lab.frames.drawn[number - 1];
    }
}

bool showFrameNumbered(int target) {
    const int number = currentScene;
    const Scene& scene = sceneNumbered(number);
    std::deque<ShownFrame>& history = lab.frames.history[number - 1];
    int& drawn = lab.frames.drawn[number - 1];
    if (target < 0) return false;
    if (target >= drawn) {
        // Ahead: the frames between drawn as they come.
        if (target - drawn >= mostFramesDrawnAtOnce) return false;
        while (drawn <= target) drawSceneFrame(false);
        return true;
    }
    if (history.empty() || target < history.front().frame) {
        // Older than the history keeps: the scene from its start again.
        if (target >= mostFramesDrawnAtOnce) return false;
        scene.reset();
        drawn = 0;
        history.clear();
        lab.frames.shown.valid = false;
        while (drawn <= target) drawSceneFrame(false);
        return true;
    }
    // The frame before it first, so that the marks compare with it, then the frame.
    const size_t at = size_t(target - history.front().frame);
    if (at > 0) {
        lab.frames.shown = history[at - 1];
        drawSceneFrame(true);
    }
    lab.frames.shown = history[at];
    drawSceneFrame(true);
    // The scene goes on from the frame after it: with its angles, and the
    // matrix the frame just drawn left (the bar's light goes through it).
    if (at + 1 < history.size()) {
        for (int k = 0; k < 2; ++k)
            if (scene.animation[k].value != nullptr) *scene.animation[k].value = history[at + 1].before[k];
    }
    history.resize(at + 1);
    drawn = target + 1;
    return true;
}

void drawShownFrameAgain() {
    if (!lab.frames.shown.valid) return;
    const Scene& scene = sceneNumbered(lab.frames.shown.scene);
    float after[2] = {};
    enterShownFrame(scene, after);
    // What lighting carries over from scene to scene, as the scene pane has it.
    glLightfv(GL_LIGHT0, GL_AMBIENT, lab.notes.shown.lightAmbient);
    suspendNotes();
    lab.frames.drawingAgain = true;
    onDisplay();
    lab.frames.drawingAgain = false;
    resumeNotes();
    leaveShownFrame(scene, after);
}

namespace {

// An exercise that asks what the picture will show hides it: the pane one
// colour until the answer is in.
void coverPicture() {
    const GlStateSaved saved(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(hiddenPictureGrey, hiddenPictureGrey, hiddenPictureGrey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

bool beforeSwap() {
    if (lab.frames.drawingAgain || lab.frames.drawingGhost) return false;
    if (glutGetWindow() == lab.panes.scene && lab.exercises.pictureHidden()) coverPicture();
    if (lab.frames.ghostShown && glutGetWindow() == lab.panes.scene) drawGhost();
    if (glutGetWindow() == lab.panes.scene) drawPlayedAxes();
    readIfWanted();
    return true;
}

bool beforeClear() {
    return !lab.frames.drawingAgain && !lab.frames.drawingGhost;
}

CountedFrame frameShownCounted() {
    return {&lab.notes.shown, drawShownFrameAgain};
}
