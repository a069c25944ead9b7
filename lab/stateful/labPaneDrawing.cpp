#include "lab/stateful/labPaneDrawing.h"

#include <cstdio>
#include <cstring>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "lab/pure/chainMatrices.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/matrixPage.h"
#include "lab/pure/pointPath.h"
#include "lab/pure/viewingVolume.h"
#include "lab/stateful/labExercises.h"
#include "lab/stateful/labHelp.h"
#include "lab/stateful/labPlay.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/outsidePane.h"
#include "lab/stateful/pagePane.h"
#include "platform/glHeaders.h"
#include "platform/pageFont.h"
#include "platform/windowSystem.h"

namespace {

// A pane takes at most a share of the time: a pane that costs more is drawn
// less often. The outside view, which draws the whole of the scene's world,
// gets less.
constexpr int pageShareOfTime = 30;
constexpr int outsideShareOfTime = 40;
constexpr float outsideBackground[3] = {0.0f, 0.13f, 0.17f};

// How long to wait after a pane's frame that cost so long, before the next.
// A scene that asks for 30 frames a second or fewer leaves time for every pane
// after every frame; only the sphere world, which takes all it gets, is shared.
int paneInterval(int costMs, int share) {
    if (sceneNumbered(currentScene).timerIntervalMs >= pageRefreshMs) return 0;
    return costMs * share > pageRefreshMs ? costMs * share : pageRefreshMs;
}

// The camera's view in the frame shown, where a view step placed an object: scene 7's.
const ObjectNote* cameraNote() {
    for (int k = 0; k < lab.notes.shown.count; ++k) {
        if (lab.notes.shown.objects[k].object->kind == ObjectKind::camera) return &lab.notes.shown.objects[k];
    }
    return nullptr;
}

// The objects the scene pane does not show at all because others are in
// front of them, as bits (1 << k for object k), where they were counted.
unsigned objectsHidden() {
    const FrameCoverage& coverage = lab.frames.coverage;
    if (!coverage.valid || coverage.scene != lab.notes.shown.scene || coverage.frame != lab.notes.shown.frame)
        return 0;
    unsigned hidden = 0;
    for (int k = 0; k < coverage.count; ++k) {
        const ObjectCoverage& object = coverage.objects[k];
        int behindOthers = 0;
        for (int other = 0; other < coverage.count; ++other) behindOthers += object.hiddenBy[other];
        if (object.shown == 0 && behindOthers > 0) hidden |= 1u << k;
    }
    return hidden;
}

// The selected object's point the page follows, marked in the outside view.
void drawFollowed(const ViewingVolume& volume) {
    if (lab.selection.projection || lab.selection.object < 0 || lab.selection.object >= lab.notes.shown.count) return;
    const ObjectNote& note = lab.notes.shown.objects[lab.selection.object];
    if (note.object->kind == ObjectKind::camera) return;
    const double origin[3] = {0.0, 0.0, 0.0};
    PointPath path;
    followPoint(note, lab.selection.picked ? lab.selection.pickedPoint : origin, lab.notes.shown.projection,
                lab.notes.shown.viewport, path);
    // An ask of a point leaves out which faces its point fails until it is answered.
    const Exercise* exercise = lab.exercises.shown();
    const bool asked = lab.exercises.askOpen() && exercise->kind == ExerciseKind::point;
    bool failed[6];
    for (int plane = 0; plane < 6; ++plane) failed[plane] = !asked && path.margin[plane] < 0.0;
    drawFollowedPoint(volume, path.eye, failed);
}

const char* spaceLabel(const LabText& text) {
    if (cameraNote() == nullptr) return "";
    return lab.outside.worldSpace ? text.worldSpace : text.eyeSpace;
}

void composeForPane() {
    composePage(lab.notes.shown, lab.notes.previous, lab.edits, pageOptions(pageScript()), lab.page.page);
}

// Scrolls the page, as last laid out, so that the selected call (and why an
// edit of it was refused, under it) is in view; true where it had to.
bool scrollToSelection() {
    const PageLayout& layout = lab.page.layout;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool found = false;
    for (const PageBox& box : layout.boxes) {
        const PageLine& line = lab.page.page.lines[box.line];
        if (box.fixed || !(line.selected || line.refusal || line.picked)) continue;
        if (!found || box.x < left) left = box.x;
        if (!found || box.y < top) top = box.y;
        if (!found || box.x + box.width > right) right = box.x + box.width;
        if (!found || box.y + box.height > bottom) bottom = box.y + box.height;
        found = true;
    }
    if (!found) return false;
    int x = lab.page.view.scrollX, y = lab.page.view.scrollY;
    if (bottom > y + layout.viewHeight) y = bottom - layout.viewHeight;
    if (top < y) y = top;  // the call itself first, where both do not fit
    if (right > x + layout.viewWidth) x = right - layout.viewWidth;
    if (left < x) x = left;
    if (x == lab.page.view.scrollX && y == lab.page.view.scrollY) return false;
    lab.page.view.scrollX = x;
    lab.page.view.scrollY = y;
    return true;
}

}  // namespace

PageOptions printOptions(Script script) {
    PageOptions printed = pageOptions(script);
    printed.projectionSelected = false;
    printed.selectedCall = -1;
    printed.entry = nullptr;
    printed.refusal = nullptr;
    printed.presenter = false;
    printed.forPrint = true;
    printed.exercise = nullptr;  // what it hides stays hidden
    return printed;
}

PageOptions pageOptions(Script script) {
    PageOptions chosen;
    chosen.script = script;
    chosen.paused = lab.frames.paused;
    chosen.fullPrecision = lab.page.fullPrecision;
    chosen.presenter = lab.page.presenter;
    chosen.frameEntry = lab.typing == Typing::frame ? lab.frames.frameEntry.c_str() : nullptr;
    chosen.expanded = lab.selection.object;
    chosen.projectionSelected = lab.selection.projection;
    chosen.selectedCall = lab.selection.projection ? 0 : lab.selection.call;
    chosen.selectedArgument = lab.selection.argument;
    chosen.entry = lab.typing == Typing::argument ? lab.selection.entry.c_str() : nullptr;
    chosen.note = nullptr;
    chosen.refusal = nullptr;
    chosen.followedPoint = lab.selection.picked ? lab.selection.pickedPoint : nullptr;
    chosen.playedCalls = playedCalls();
    const FrameCoverage& coverage = lab.frames.coverage;
    chosen.coverage = coverage.valid && coverage.scene == lab.notes.shown.scene &&
                              coverage.frame == lab.notes.shown.frame
                          ? &coverage
                          : nullptr;
    exercisePageOptions(script, chosen);
    const LabText& text = labText(script);
    // The projection's edits left out at this window's size: said while it lasts.
    const EditRefusal fallback = projectionFallback(lab.edits, currentScene);
    if (fallback != EditRefusal::none) {
        lab.page.noteText = std::string(text.refused) + " " + text.refusals[int(fallback)];
        chosen.note = lab.page.noteText.c_str();
    }
    // The last edit refused, where the eye is: beside the selected call and in the title.
    if (lab.selection.refusal != EditRefusal::none) {
        lab.page.refusalText =
            std::string(text.refused) + " " + text.refusals[int(lab.selection.refusal)];
        chosen.refusal = lab.page.refusalText.c_str();
    }
    return chosen;
}

void showNotes() {
    if (!lab.panes.pageShown) return;
    if (glutGet(GLUT_ELAPSED_TIME) - lab.page.drawnAt >=
        paneInterval(lab.page.costMs, pageShareOfTime)) {
        postPage();
        lab.page.behind = false;
    } else {
        lab.page.behind = true;  // the lab's timer shows it soon
    }
}

void showOutside() {
    if (!lab.panes.outsideShown) return;
    if (glutGet(GLUT_ELAPSED_TIME) - lab.outside.drawnAt >=
        paneInterval(lab.outside.costMs, outsideShareOfTime)) {
        postOutside();
        lab.outside.behind = false;
    } else {
        lab.outside.behind = true;
    }
}

void drawOutsideNow() {
    const int started = glutGet(GLUT_ELAPSED_TIME);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, width, height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(outsideBackground[0], outsideBackground[1], outsideBackground[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    ViewingVolume volume;
    if (lab.notes.shown.scene != 0 && viewingVolume(lab.notes.shown.projection, volume)) {
        // Scene 7 in the world: the camera's view undone, so that the world stays put.
        Mat44 mWorld, mCamera;
        const ObjectNote* camera = cameraNote();
        const bool world = camera != nullptr && lab.outside.worldSpace;
        if (world) {
            stepMatrix(*camera, 0, mCamera);
            if (!invertMatrix(mCamera, mWorld)) setIdentity(mWorld);
        }
        Mat44 mObserver;
        observerMatrix(lab.outside.observer, volume, world ? mWorld : nullptr,
                       float(width) / float(height), mObserver);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(mObserver);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // An exercise that hides the picture leaves the volume and the eye alone.
        const bool hidden = lab.exercises.pictureHidden();
        if (!hidden) drawShownFrameAgain();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (!hidden) {
            hatchOutsideVolume(volume, lab.outside.observer);
            outlineObjects(frameShownCounted(), objectsHidden(), hiddenColour);
        }
        drawVolumeAndEye(volume);
        if (!hidden) drawFollowed(volume);
        double now[3], target[3];
        if (exerciseTargetInEye(now, target)) drawTargetMark(volume, now, target);
        drawPlayedAxes();
    }

    // The pane's name, in the page's text.
    const LabText& text = labText(pageScript());
    const std::string label = std::string(text.outsideView) + spaceLabel(text);
    const int length = int(label.size());
    // As large as the page's text would be here, and smaller where it would not fit across.
    const int natural = naturalPixelSize(height, lab.panes.fullScreen ? fullScreenLines : windowLines);
    int size = natural < 13 ? 13 : natural;
    while (size > 7 && pageTextWidth(label.c_str(), length, size) + size > width) --size;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    beginPageText(size);
    glColor3ub(255, 255, 255);
    drawPageText(float(size) / 2, float(height - pageFontMetrics(size).ascent - size / 2),
                 label.c_str(), length);
    endPageText();
    swapPane();
    lab.outside.drawnAt = glutGet(GLUT_ELAPSED_TIME);
    lab.outside.costMs = lab.outside.drawnAt - started;
}

void layOutPage(int width, int height) {
    composeForPane();
    lab.page.view.width = width;
    lab.page.view.height = height;
    lab.page.view.ratio = windowPixelRatio();
    lab.page.view.lines = lab.page.presenter ? presenterLines
                           : lab.panes.fullScreen  ? fullScreenLines
                                               : windowLines;
    layoutPage(lab.page.page, lab.page.view, lab.page.layout);
    // The presenter's few blocks as large as lets them fit without scrolling.
    while (lab.page.presenter && lab.page.view.lines < windowLines &&
           (lab.page.layout.maxScrollY > 0 || lab.page.layout.maxScrollX > 0)) {
        lab.page.view.lines += 2;
        layoutPage(lab.page.page, lab.page.view, lab.page.layout);
    }
    if (lab.selection.follow) {
        lab.selection.follow = false;
        if (scrollToSelection()) layoutPage(lab.page.page, lab.page.view, lab.page.layout);
    }
    lab.page.view.scrollX = lab.page.layout.scrollX;  // as clamped to the page
    lab.page.view.scrollY = lab.page.layout.scrollY;
}

void drawPageNow() {
    const int started = glutGet(GLUT_ELAPSED_TIME);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    layOutPage(width, height);
    drawPage(lab.page.page, lab.page.layout, width, height, lab.selection.object);
    swapPane();
    lab.page.drawnAt = glutGet(GLUT_ELAPSED_TIME);
    lab.page.costMs = lab.page.drawnAt - started;
}

void drawHelpNow() {
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    HelpLayout layout;
    layoutHelp(pageScript(), width, height, layout);
    drawHelp(layout, width, height);
    swapPane();
}

void scrollPage(int dx, int dy) {
    auto within = [](int value, int most) { return value < 0 ? 0 : value > most ? most : value; };
    lab.page.view.scrollX = within(lab.page.view.scrollX + dx, lab.page.layout.maxScrollX);
    lab.page.view.scrollY = within(lab.page.view.scrollY + dy, lab.page.layout.maxScrollY);
    postPage();
}
