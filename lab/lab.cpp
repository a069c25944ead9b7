#include "lab/lab.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/callRecorder.h"
#include "lab/chainEdits.h"
#include "lab/chainFile.h"
#include "lab/chainMatrices.h"
#include "lab/frames.h"
#include "lab/matrixNotes.h"
#include "lab/outsidePane.h"
#include "lab/pagePane.h"
#include "lab/pngFile.h"
#include "platform/glHeaders.h"
#include "platform/pageFont.h"
#include "platform/windowSystem.h"
#include "scenes/viewAngles.h"

namespace {

constexpr int pageRefreshMs = 33;       // the panes follow at most 30 frames a second,
// and take at most a share of the time: a pane that costs more is drawn less
// often. The outside view, which draws the whole of the scene's world, gets less.
constexpr int pageShareOfTime = 30;
constexpr int outsideShareOfTime = 40;
constexpr int reshapeWaitMs = 3000;     // a screenshot waits this long for the scene pane's size
constexpr int largestZoom = 12;         // steps of + or - from the pane's own text size
constexpr int wheelLines = 3;           // lines a turn of the wheel scrolls
constexpr int wheelUp = 3, wheelDown = 4;  // the toolkit's buttons for the wheel
constexpr float background[3] = {31 / 255.0f, 31 / 255.0f, 36 / 255.0f};  // as the page's
constexpr float outsideBackground[3] = {0.0f, 0.13f, 0.17f};  // the outside view's

LabOptions options;
LabPanes panes;               // the window, its panes and their layout
int labWidth = 0;         // the window's size, as last reshaped
int labHeight = 0;
int fullSizeWidth = 0;        // the window's size with the page, while the page is hidden
int fullSizeHeight = 0;
int restoreX = 0, restoreY = 0, restoreWidth = 0, restoreHeight = 0;  // before full screen
enum class Choice { automatic, shown, hidden };
Choice outsideChoice = Choice::automatic;  // o, --outside, --no-outside; else by the window's size

// The frames.
bool paused = false;
bool stepRequested = false;  // n: the next frame, though paused
bool saveRequested = false;  // s: the frame shown goes to a PNG file
struct ShownFrame {
    bool valid;                // a frame of this scene has been drawn since the last reset
    int scene;                 // whose frame it is
    int frame;                 // its number in that scene
    float before[2];           // the scene's animation angles it was drawn with
    float startModelview[16];  // the modelview matrix it started from (the bar's light goes through it)
} shown;
int framesDrawn[sceneCount] = {};  // frames that advanced each scene

// Reading frames back before their swap.
int readWindow = 0;   // the window whose next swap is read, or 0
Frame captured = {nullptr, 0, 0};
std::string captureProblem;  // why the last read failed

// The page.
PageView pageView = {0, 0, 0, 0, 0};
bool fullPrecision = false;
int expanded = -1;  // the object whose chain is shown call by call
bool projectionSelected = false;  // Tab past the last object: the projection's call
int selectedCall = -1;            // the call of the expanded chain whose argument is edited
int selectedArgument = 0;
bool entering = false;            // a value being typed for the selected argument
char entry[24] = "";
EditRefusal refusal = EditRefusal::none;  // why the last edit was refused, shown on the page
char noteText[200] = "";
bool followSelection = false;     // the page scrolls to the selected call when next drawn
const ChainEditsFile* startEdits = nullptr;  // made at every start: --chain
bool pageDragging = false;        // a drag on an argument of the page
int pageDragX = 0;                // where it was last seen
bool pageDragFine = false;        // Shift held as it began: a tenth of the change
constexpr int pixelsPerStep = 5;  // a drag of so many pixels changes an argument by one step
Page page;          // composed anew for every page frame
PageLayout layout;
int pageDrawnAt = -pageRefreshMs;  // toolkit time of the page's last frame, ms
int pageCostMs = 0;                // how long that frame took
bool pageBehind = false;           // a scene frame since then waits to be shown

// The outside view.
Observer observer = defaultObserver();
bool worldSpace = true;         // w: scene 7 shown in the world, or in its camera's eye space
bool dragging = false;
int dragX = 0, dragY = 0;           // where the drag was last seen
int outsideDrawnAt = -1000000;      // toolkit time of its last frame, ms
int outsideCostMs = 0;              // how long that frame took
bool outsideBehind = false;         // a scene frame since then waits to be shown
bool drawingOutside = false;        // the scene's routines draw for the outside view: no swap, no clear
bool ghostShown = false;            // g: the lesson's picture outlined behind an edited one
bool drawingGhost = false;          // the scene's routines draw that outline: no swap, no clear
constexpr GLushort ghostStipple = 0x1111;  // one pixel in four of the outline's lines: faint

// The screenshot.
bool sceneReshaped = false;  // the toolkit has told the scene pane its size
int screenshotStartedAt = 0;
int exitStatus = 0;

Script pageScript() {
    if (options.english) return Script::english;
    return pageFontHasCyrillic() ? Script::russian : Script::transliterated;
}

Script printScript() {
    return options.english ? Script::english : Script::russian;
}

PageOptions pageOptions(Script script) {
    PageOptions chosen;
    chosen.script = script;
    chosen.paused = paused;
    chosen.fullPrecision = fullPrecision;
    chosen.expanded = expanded;
    chosen.projectionSelected = projectionSelected;
    chosen.selectedCall = projectionSelected ? 0 : selectedCall;
    chosen.selectedArgument = selectedArgument;
    chosen.entry = entering ? entry : nullptr;
    chosen.note = nullptr;
    // The last edit refused, or the projection's edits left out at this window's size.
    const EditRefusal why =
        refusal != EditRefusal::none ? refusal : projectionFallback(currentScene);
    if (why != EditRefusal::none) {
        const LabText& text = labText(script);
        std::snprintf(noteText, sizeof noteText, "%s %s", text.refused, text.refusals[int(why)]);
        chosen.note = noteText;
    }
    return chosen;
}

void complain(const std::string& why) {
    std::fprintf(stderr, "matrix-transforms-lab: %s\n", why.c_str());
}

// A pane's frame shown, where the lab lets it be (and read, where it is to be saved).
void swapPane() {
    if (beforeSwap()) glutSwapBuffers();
}

void postScene() {
    glutPostWindowRedisplay(panes.scene);
}

void postPage() {
    if (panes.pageShown) glutPostWindowRedisplay(panes.page);
}

// How long to wait after a pane's frame that cost so long, before the next.
// A scene that asks for 30 frames a second or fewer leaves time for every pane
// after every frame; only the sphere world, which takes all it gets, is shared.
int paneInterval(int costMs, int share) {
    if (sceneNumbered(currentScene).timerIntervalMs >= pageRefreshMs) return 0;
    return costMs * share > pageRefreshMs ? costMs * share : pageRefreshMs;
}

// The page shows the last scene frame's notes. Faster than a reader can
// follow (the sphere world draws some 200 frames a second) it catches up at
// most 30 times a second, and always shows the last frame once the scene stops.
void showNotes() {
    if (!panes.pageShown) return;
    if (glutGet(GLUT_ELAPSED_TIME) - pageDrawnAt >= paneInterval(pageCostMs, pageShareOfTime)) {
        postPage();
        pageBehind = false;
    } else {
        pageBehind = true;  // the lab's timer shows it soon
    }
}

void postOutside() {
    if (panes.outsideShown) glutPostWindowRedisplay(panes.outside);
}

// The outside view follows like the page (it draws the scene twice, so in
// the sphere world it comes less often).
void showOutside() {
    if (!panes.outsideShown) return;
    if (glutGet(GLUT_ELAPSED_TIME) - outsideDrawnAt >= paneInterval(outsideCostMs, outsideShareOfTime)) {
        postOutside();
        outsideBehind = false;
    } else {
        outsideBehind = true;
    }
}

bool outsideWanted() {
    switch (outsideChoice) {
        case Choice::shown: return true;
        case Choice::hidden: return false;
        case Choice::automatic: break;
    }
    return labWidth >= outsideWidth && labHeight >= outsideHeight;
}

// Places a pane at its rectangle, or hides it where the rectangle is empty.
void placePane(int pane, const PaneRect& r) {
    glutSetWindow(pane);
    if (r.width > 0 && r.height > 0) {
        glutPositionWindow(r.x, r.y);
        glutReshapeWindow(r.width, r.height);
        glutShowWindow();
    } else {
        glutHideWindow();
    }
}

// Every pane where the layout puts it; a pane hidden where it has no room.
void placePanes() {
    layoutPanes(labWidth, labHeight, panes.pageShown, outsideWanted(), panes.layout);
    const int current = glutGetWindow();
    placePane(panes.scene, panes.layout.scene);
    placePane(panes.page, panes.layout.page);
    placePane(panes.outside, panes.layout.outside);
    const bool wasShown = panes.outsideShown;
    panes.outsideShown = panes.layout.outside.width > 0;
    if (panes.outsideShown && !wasShown) postOutside();
    if (current != 0) glutSetWindow(current);
}

// Puts the scene back as it was when the frame shown began: the animation
// angles it was drawn with, and the modelview matrix it started from (which
// the bar scenes' light goes through); after receives the angles to put back.
void enterShownFrame(const Scene& scene, float after[2]) {
    for (int k = 0; k < 2; ++k)
        if (scene.animation[k] != nullptr) {
            after[k] = *scene.animation[k];
            *scene.animation[k] = shown.before[k];
        }
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(shown.startModelview);
    glMatrixMode(GLenum(mode));
}

void leaveShownFrame(const Scene& scene, const float after[2]) {
    for (int k = 0; k < 2; ++k)
        if (scene.animation[k] != nullptr) *scene.animation[k] = after[k];
}

// One frame of the scene pane, which is current: the next frame of the
// scene, or the frame shown drawn again exactly as it was.
void drawSceneFrame(bool again) {
    const int number = currentScene;
    const Scene& scene = sceneNumbered(number);
    again = again && shown.valid && shown.scene == number;
    float after[2] = {};
    if (again) {
        enterShownFrame(scene, after);
    } else {
        shown.valid = true;
        shown.scene = number;
        shown.frame = framesDrawn[number - 1];
        for (int k = 0; k < 2; ++k)
            shown.before[k] = scene.animation[k] != nullptr ? *scene.animation[k] : 0.0f;
        glGetFloatv(GL_MODELVIEW_MATRIX, shown.startModelview);
    }
    beginFrameNotes(number, shown.frame);
    onDisplay();
    endFrameNotes();
    if (again) {
        leaveShownFrame(scene, after);
    } else {
        ++framesDrawn[number - 1];
    }
}

// The frame shown drawn once more by the scene's own routines, in the
// outside pane's context, under the projection already there: no notes, no
// clearing and no swap, and the scene left as it was.
void drawShownFrameOutside() {
    if (!shown.valid) return;
    const Scene& scene = sceneNumbered(shown.scene);
    float after[2] = {};
    enterShownFrame(scene, after);
    // What lighting carries over from scene to scene, as the scene pane has it.
    glLightfv(GL_LIGHT0, GL_AMBIENT, frameNotes.lightAmbient);
    suspendNotes();
    drawingOutside = true;
    onDisplay();
    drawingOutside = false;
    resumeNotes();
    leaveShownFrame(scene, after);
}

// The lesson's picture of the frame shown, as dotted outlines over the scene
// pane's edited one, without its edits: the scene's own routines with the
// editors held off, under the lesson's projection, every polygon as its
// edges and nothing hidden, then every state put back.
void drawGhost() {
    if (!shown.valid || !anyEdits()) return;
    const Scene& scene = sceneNumbered(shown.scene);
    ProjectionCall applied, lesson;
    const bool lessonKnown = projectionApplied(shown.scene, applied, lesson);
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    holdEditsOff(true);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    if (lessonKnown) {
        glLoadIdentity();
        applyProjection(lesson);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_LIGHTING_BIT | GL_CURRENT_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, ghostStipple);
        float after[2] = {};
        enterShownFrame(scene, after);
        suspendNotes();
        drawingGhost = true;
        onDisplay();
        drawingGhost = false;
        resumeNotes();
        leaveShownFrame(scene, after);
    glPopAttrib();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GLenum(mode));
    holdEditsOff(false);
}

// The camera's view in the frame shown, where a view step placed an object: scene 7's.
const ObjectNote* cameraNote() {
    for (int k = 0; k < frameNotes.count; ++k) {
        if (frameNotes.objects[k].object->kind == ObjectKind::camera) return &frameNotes.objects[k];
    }
    return nullptr;
}

const char* spaceLabel(const LabText& text) {
    if (cameraNote() == nullptr) return "";
    return worldSpace ? text.worldSpace : text.eyeSpace;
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
    if (frameNotes.scene != 0 && viewingVolume(frameNotes.projection, volume)) {
        // Scene 7 in the world: the camera's view undone, so that the world stays put.
        Mat44 mWorld, mCamera;
        const ObjectNote* camera = cameraNote();
        const bool world = camera != nullptr && worldSpace;
        if (world) {
            stepMatrix(*camera, 0, mCamera);
            if (!invertMatrix(mCamera, mWorld)) setIdentity(mWorld);
        }
        Mat44 mObserver;
        observerMatrix(observer, volume, world ? mWorld : nullptr, float(width) / float(height),
                       mObserver);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(mObserver);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        drawShownFrameOutside();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        hatchOutsideVolume(volume, observer);
        drawVolumeAndEye(volume);
    }

    // The pane's name, in the page's text.
    const LabText& text = labText(pageScript());
    char label[160];
    std::snprintf(label, sizeof label, "%s%s", text.outsideView, spaceLabel(text));
    const int length = int(std::strlen(label));
    // As large as the page's text would be here, and smaller where it would not fit across.
    int size = naturalPixelSize(height) < 13 ? 13 : naturalPixelSize(height);
    while (size > 7 && pageTextWidth(label, length, size) + size > width) --size;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    beginPageText(size);
    glColor3ub(255, 255, 255);
    drawPageText(float(size) / 2, float(height - pageFontMetrics(size).ascent - size / 2), label,
                 length);
    endPageText();
    swapPane();
    outsideDrawnAt = glutGet(GLUT_ELAPSED_TIME);
    outsideCostMs = outsideDrawnAt - started;
}

// The next swap of the window is read into captured; false, with why in
// captureProblem, when its memory could not be had.
void drawReading(int window, void (*draw)()) {
    releaseFrame(captured);
    captureProblem.clear();
    readWindow = window;
    draw();
    readWindow = 0;
}

void drawPageNow();
void drawOutsideNow();

// Reads one pane, drawn now, into the window's frame; false with why when it cannot.
bool placeDrawn(int pane, const PaneRect& where, void (*draw)(), Frame& window, std::string& why) {
    glutSetWindow(pane);
    drawReading(pane, draw);
    if (captured.rgba == nullptr) {
        why = captureProblem;
        return false;
    }
    placeFrame(captured, where.x, where.y, window);
    releaseFrame(captured);
    return true;
}

// A PNG of the frame shown in the scene pane, or of the whole window.
bool writeScreenshot(const char* path, bool wholeWindow, std::string& why) {
    glutSetWindow(panes.scene);
    if (!wholeWindow) {
        drawReading(panes.scene, [] { drawSceneFrame(true); });
        if (captured.rgba == nullptr) {
            why = captureProblem;
            return false;
        }
        const bool written = writePng(path, captured.rgba, captured.width, captured.height, why);
        releaseFrame(captured);
        return written;
    }
    Frame window = {nullptr, 0, 0};
    if (!allocateFrame(labWidth, labHeight, window, why)) return false;
    bool drawn = placeDrawn(panes.scene, panes.layout.scene, [] { drawSceneFrame(true); }, window, why);
    if (drawn && panes.layout.page.width > 0)
        drawn = placeDrawn(panes.page, panes.layout.page, drawPageNow, window, why);
    if (drawn && panes.layout.outside.width > 0)
        drawn = placeDrawn(panes.outside, panes.layout.outside, drawOutsideNow, window, why);
    const bool written = drawn && writePng(path, window.rgba, window.width, window.height, why);
    releaseFrame(window);
    glutSetWindow(panes.scene);
    return written;
}

// --screenshot: every frame up to the one asked for, drawn here rather than
// when the toolkit would show them, since it shows no frame of a window it
// thinks covered; then the file, and the end.
void takeScreenshot() {
    glutSetWindow(panes.scene);
    if (!sceneReshaped) onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    for (int k = 0; k < options.frames; ++k) drawSceneFrame(false);
    drawSceneFrame(false);  // frame K
    const bool wholeWindow = !options.windowShot.empty();
    const std::string& path = wholeWindow ? options.windowShot : options.screenshot;
    std::string why;
    if (!writeScreenshot(path.c_str(), wholeWindow, why)) {
        complain(why);
        exitStatus = 2;
    }
    glutLeaveMainLoop();
}

// Waits, a bounded time, for the toolkit to give the scene pane its size,
// so that the screenshot's frames are drawn at the size they will be shown.
void onScreenshotTimer(int /*value*/) {
    if (sceneReshaped || glutGet(GLUT_ELAPSED_TIME) - screenshotStartedAt >= reshapeWaitMs) {
        takeScreenshot();
    } else {
        glutTimerFunc(10, onScreenshotTimer, 0);
    }
}

void saveShownFrame() {
    char base[64];
    std::snprintf(base, sizeof base, "scene%d-%04d", currentScene, shown.frame);
    glutSetWindow(panes.scene);
    drawReading(panes.scene, [] { drawSceneFrame(true); });
    std::string chosen, why;
    if (captured.rgba == nullptr) {
        complain(captureProblem);
    } else if (writePngUnderFreeName(base, captured.rgba, captured.width, captured.height, chosen,
                                     why)) {
        std::printf("%s\n", chosen.c_str());
        std::fflush(stdout);
    } else {
        complain(why);
    }
    releaseFrame(captured);  // a large frame's memory goes back at once
}

void composeForPane() {
    composePage(frameNotes, previousNotes, pageOptions(pageScript()), page);
}

// Scrolls the page, as last laid out, so that the selected call is in view;
// true where it had to.
bool scrollToSelection() {
    for (int b = 0; b < layout.count; ++b) {
        const PageBox& box = layout.boxes[b];
        if (box.fixed || !page.lines[box.line].selected) continue;
        int x = pageView.scrollX, y = pageView.scrollY;
        if (box.y < y) y = box.y;
        if (box.y + box.height > y + layout.viewHeight) y = box.y + box.height - layout.viewHeight;
        if (box.x < x) x = box.x;
        if (box.x + box.width > x + layout.viewWidth) x = box.x + box.width - layout.viewWidth;
        if (x == pageView.scrollX && y == pageView.scrollY) return false;
        pageView.scrollX = x;
        pageView.scrollY = y;
        return true;
    }
    return false;
}

// The page composed and laid out for a pane of that size, scrolled to a
// call just selected.
void layOutPage(int width, int height) {
    composeForPane();
    pageView.width = width;
    pageView.height = height;
    layoutPage(page, pageView, layout);
    if (followSelection) {
        followSelection = false;
        if (scrollToSelection()) layoutPage(page, pageView, layout);
    }
    pageView.scrollX = layout.scrollX;  // as clamped to the page
    pageView.scrollY = layout.scrollY;
}

void drawPageNow() {
    const int started = glutGet(GLUT_ELAPSED_TIME);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    layOutPage(width, height);
    drawPage(page, layout, width, height, expanded);
    swapPane();
    pageDrawnAt = glutGet(GLUT_ELAPSED_TIME);
    pageCostMs = pageDrawnAt - started;
}

// Scrolls by so many pixels, within what the last layout can show.
void scrollPage(int dx, int dy) {
    auto within = [](int value, int most) { return value < 0 ? 0 : value > most ? most : value; };
    pageView.scrollX = within(pageView.scrollX + dx, layout.maxScrollX);
    pageView.scrollY = within(pageView.scrollY + dy, layout.maxScrollY);
    postPage();
}

// Tab's order: no selection, each noted object (its first call's first
// argument selected), the projection's call, no selection again.
void selectObject(int step) {
    const int count = frameNotes.count;
    int position = projectionSelected ? count : expanded;  // -1 for none
    if (step > 0) {
        position = position + 1 > count ? -1 : position + 1;
    } else {
        position = position < 0 ? count : position - 1;
    }
    projectionSelected = position == count;
    expanded = projectionSelected ? -1 : position;
    selectedCall = expanded >= 0 ? 0 : -1;
    selectedArgument = 0;
    entering = false;
    refusal = EditRefusal::none;
    followSelection = true;
    postPage();
}

// The note of the expanded object in the frame shown, or null.
const ObjectNote* expandedNote() {
    return expanded >= 0 && expanded < frameNotes.count ? &frameNotes.objects[expanded] : nullptr;
}

int projectionArgumentCount() {
    ProjectionCall applied, lesson;
    if (!projectionApplied(currentScene, applied, lesson)) return 0;
    return argumentCount(applied.kind);
}

// An argument selected that an edit can change.
bool argumentSelected() {
    if (projectionSelected) return selectedArgument < projectionArgumentCount();
    const ObjectNote* note = expandedNote();
    return note != nullptr && selectedCall >= 0 && selectedCall < note->stepCount &&
           selectedArgument < argumentCount(note->steps[selectedCall].call);
}

// An index kept among count places: 0 where there are none.
int withinCount(int index, int count) {
    return index >= count ? (count > 0 ? count - 1 : 0) : index < 0 ? 0 : index;
}

// Up and down choose a call of the expanded chain, left and right an argument.
void moveSelection(int calls, int arguments) {
    if (projectionSelected) {
        selectedArgument = withinCount(selectedArgument + arguments, projectionArgumentCount());
    } else if (const ObjectNote* note = expandedNote()) {
        selectedCall = withinCount(selectedCall + calls, note->stepCount);
        selectedArgument = withinCount(selectedArgument + arguments,
                                       argumentCount(note->steps[selectedCall].call));
    }
    entering = false;
    followSelection = true;
    postPage();
}

// The size of one step of [ and ] for a value of the given magnitude: a
// tenth of its power of ten, so 300 steps by 10 and 2.5 by 0.1.
double stepFor(double magnitude) {
    if (!(magnitude > 1e-6)) return 0.1;
    return std::pow(10.0, std::floor(std::log10(magnitude))) / 10.0;
}

constexpr double angleStep = 5.0;                          // degrees per [ or ]
constexpr double axisStep = 0.1;
constexpr double fineStep = 0.1;  // { and }, and a drag with Shift, as a share of a step

// One step of the selected argument: a degree angle by 5, an axis by 0.1, a
// distance by a tenth of the chain's largest distance's power of ten.
double selectedStep() {
    if (!argumentSelected()) return 0.0;
    if (projectionSelected) {
        ProjectionCall applied, lesson;
        if (!projectionApplied(currentScene, applied, lesson)) return 0.0;
        if (applied.kind == ProjectionCall::perspective) {
            if (selectedArgument == 0) return angleStep;
            if (selectedArgument == 1) return 0.1;
            return stepFor(std::fabs(lesson.arguments[selectedArgument]));
        }
        double largest = 0.0;
        for (int k = 0; k < 6; ++k) largest = std::fmax(largest, std::fabs(lesson.arguments[k]));
        return stepFor(largest);
    }
    const ObjectNote* note = expandedNote();
    const ChainStep& step = note->steps[selectedCall];
    if (step.call == ChainCall::rotate || step.call == ChainCall::ownRotation) {
        if (selectedArgument > 0) return axisStep;
        return step.call == ChainCall::rotate ? angleStep : angleStep * radiansPerDegree;
    }
    double largest = 0.0;
    for (int s = 0; s < note->stepCount; ++s) {
        const ChainCall call = note->steps[s].call;
        if (call != ChainCall::translate && call != ChainCall::ownTranslate) continue;
        for (int a = 0; a < 3; ++a) largest = std::fmax(largest, std::fabs(note->arguments[s][a]));
    }
    return stepFor(largest);
}

// The scene pane's projection issued again, with the edits as they stand now.
void reissueProjection() {
    const int current = glutGetWindow();
    glutSetWindow(panes.scene);
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    if (current != 0) glutSetWindow(current);
}

// After an edit: the frame shown drawn again with it (the next frame where
// the scene runs), the page and the outside view with it.
void showEdit(EditRefusal why, bool projection) {
    refusal = why;
    entering = false;
    if (projection) reissueProjection();
    postScene();
    postPage();
    postOutside();
}

// The selected argument changed by delta, or set to value.
void editSelected(bool set, double amount) {
    if (!argumentSelected()) return;
    if (projectionSelected) {
        showEdit(set ? setProjectionArgument(currentScene, selectedArgument, amount)
                     : changeProjectionArgument(currentScene, selectedArgument, amount),
                 true);
        return;
    }
    const ObjectNote* note = expandedNote();
    const ChainPart& part = *note->parts[selectedCall];
    const int slot = note->slots[selectedCall];
    const float shownValue = note->arguments[selectedCall][selectedArgument];
    showEdit(set ? setArgument(part, slot, selectedArgument, float(amount), shownValue)
                 : changeArgument(part, slot, selectedArgument, float(amount)),
             false);
}

// x and Delete: the selected call swapped with the next, or switched off and on.
void swapSelected() {
    const ObjectNote* note = projectionSelected ? nullptr : expandedNote();
    if (note == nullptr || selectedCall < 0 || selectedCall >= note->stepCount) return;
    const EditRefusal why = swapWithNext(*note->parts[selectedCall], note->slots[selectedCall]);
    // The selection stays where it is, so that x again swaps the two back.
    showEdit(why, false);
}

void toggleSelected() {
    const ObjectNote* note = projectionSelected ? nullptr : expandedNote();
    if (note == nullptr || selectedCall < 0 || selectedCall >= note->stepCount) return;
    toggleStep(*note->parts[selectedCall], note->slots[selectedCall]);
    showEdit(EditRefusal::none, false);
}

// Backspace: the selected object's chain, or the projection, as the lesson has it.
void resetSelected() {
    if (projectionSelected) {
        resetProjectionEdits(currentScene);
        showEdit(EditRefusal::none, true);
    } else if (const ObjectNote* note = expandedNote()) {
        resetPartEdits(note->chainParts, note->partCount);
        showEdit(EditRefusal::none, false);
    }
}

// A key typed while an argument is selected: true where it went into the value.
bool typeIntoEntry(unsigned char key) {
    if (!argumentSelected()) return false;
    const bool numeric = (key >= '0' && key <= '9') || key == '.' || key == '-';
    if (numeric) {
        if (!entering) {
            entering = true;
            entry[0] = '\0';
        }
        const size_t length = std::strlen(entry);
        if (length + 1 < sizeof entry) {
            entry[length] = char(key);
            entry[length + 1] = '\0';
        }
        postPage();
        return true;
    }
    if (!entering) return false;
    if (key == 8) {  // Backspace, within the value
        const size_t length = std::strlen(entry);
        if (length > 0) entry[length - 1] = '\0';
        if (length <= 1) entering = false;
        postPage();
        return true;
    }
    if (key == 27) {  // Escape: the value left as it was
        entering = false;
        postPage();
        return true;
    }
    if (key == '\r' || key == '\n') {
        char* end = nullptr;
        const double value = std::strtod(entry, &end);
        if (end == entry || *end != '\0') {
            showEdit(EditRefusal::notANumber, false);
        } else {
            editSelected(true, value);
        }
        return true;
    }
    return false;
}

// f: the window fills the screen, and f again puts it back. Where a window
// manager does it, it is asked (and the window left current, since the
// toolkit carries out the request on whichever window is current when it
// gets to it); where none does, the window is placed and sized here, as the
// toolkit alone would size its current window, a pane perhaps, and not put
// the window back in its place.
void toggleFullScreen() {
    glutSetWindow(panes.window);
    const bool byManager = windowManagerRestoresFullScreen();
    if (!panes.fullScreen) {
        restoreX = glutGet(GLUT_WINDOW_X);
        restoreY = glutGet(GLUT_WINDOW_Y);
        restoreWidth = labWidth;
        restoreHeight = labHeight;
        if (byManager) {
            glutFullScreen();
        } else {
            glutPositionWindow(0, 0);
            glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
        }
        panes.fullScreen = true;
    } else {
        if (byManager) {
            glutLeaveFullScreen();
        } else {
            glutPositionWindow(restoreX, restoreY);
            glutReshapeWindow(restoreWidth, restoreHeight);
        }
        panes.fullScreen = false;
    }
}

// m: the page hidden or shown; o: the outside view. Outside full screen the
// window shrinks by the pane's room and grows back, keeping its place, so
// that the picture keeps its size; full screen, the other panes take the room.
void resizeForPanes(int width, int height) {
    glutSetWindow(panes.window);
    glutReshapeWindow(width, height);
    // The size asked for, at once: a second key may come before the window system answers.
    labWidth = width;
    labHeight = height;
}

void togglePage() {
    panes.pageShown = !panes.pageShown;
    const int current = glutGetWindow();
    if (!panes.fullScreen) {
        int width = fullSizeWidth, height = fullSizeHeight;
        if (!panes.pageShown) {
            fullSizeWidth = labWidth;
            fullSizeHeight = labHeight;
            width = panes.layout.scene.width;
            height = labHeight;
        } else if (width == 0) {
            defaultWindowSize(true, panes.outsideShown, width, height);  // started without the page
        }
        resizeForPanes(width, height);
    }
    placePanes();
    glutSetWindow(current);
    if (panes.pageShown) showNotes();
}

void toggleOutside() {
    const bool shown = !panes.outsideShown;
    outsideChoice = shown ? Choice::shown : Choice::hidden;
    const int current = glutGetWindow();
    if (!panes.fullScreen) {
        const int row = shown ? panes.layout.scene.height : -panes.layout.outside.height;
        resizeForPanes(labWidth, labHeight + row);
    }
    placePanes();
    glutSetWindow(current);
}

void onSceneReshape(int width, int height) {
    sceneReshaped = true;
    onReshape(width, height);
}

void onLabWindowDisplay() {
    glClearColor(background[0], background[1], background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    swapPane();
}

// Closing the window ends the lab; its panes go with it.
void onLabWindowClosed() {
    if (glutGetWindow() == panes.window) glutLeaveMainLoop();
}

void createEnglishMenu() {
    glutCreateMenu(onLabMenu);
    for (int number = 1; number <= sceneCount; ++number)
        glutAddMenuEntry(sceneLabel(number, Script::english), number);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

// Whether the current pane's size differs from the one it was drawn at last,
// which last keeps: the GL driver may show the first frame after a resize at
// the old size, so a pane drawn at a new size is drawn once more.
bool resizedSince(int& last) {
    const int size = glutGet(GLUT_WINDOW_WIDTH) * 100000 + glutGet(GLUT_WINDOW_HEIGHT);
    const bool resized = size != last;
    last = size;
    return resized;
}

int pageSizeDrawn = 0, outsideSizeDrawn = 0, sceneSizeDrawn = 0;

void registerKeys() {
    glutKeyboardFunc(onLabKey);
    glutSpecialFunc(onLabSpecialKey);
}

}  // namespace

void startLab(const LabOptions& chosen) {
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const char* title = labText(chosen.english ? Script::english : Script::russian).windowTitle;
    panes.window = glutCreateWindow(title);
    announceWindowTitle(title);
    glutDisplayFunc(onLabWindowDisplay);
    glutReshapeFunc(onLabWindowReshape);
    glutCloseFunc(onLabWindowClosed);
    registerKeys();
    labWidth = glutGet(GLUT_WINDOW_WIDTH);
    labHeight = glutGet(GLUT_WINDOW_HEIGHT);
    panes.pageShown = chosen.matrices;
    outsideChoice = chosen.outside > 0 ? Choice::shown : chosen.outside < 0 ? Choice::hidden
                                                                           : Choice::automatic;
    layoutPanes(labWidth, labHeight, panes.pageShown, outsideWanted(), panes.layout);
    // A pane is made at least a pixel large, and hidden where the layout gives it no room.
    auto makePane = [](const PaneRect& r) {
        return glutCreateSubWindow(panes.window, r.x, r.y, r.width > 0 ? r.width : 1,
                                   r.height > 0 ? r.height : 1);
    };

    panes.scene = makePane(panes.layout.scene);
    initRenderState();
    glutDisplayFunc(onLabDisplay);
    glutReshapeFunc(onSceneReshape);
    registerKeys();
    if (chosen.english) {
        createEnglishMenu();
    } else {
        createSceneMenu(onLabMenu);
    }

    panes.page = makePane(panes.layout.page);
    glutDisplayFunc(onPageDisplay);
    glutMouseFunc(onPageMouse);
    glutMotionFunc(onPageMotion);
    registerKeys();
    glutAttachMenu(GLUT_RIGHT_BUTTON);  // the scene menu, from the page too
    if (panes.layout.page.width == 0) glutHideWindow();

    // The outside view counts faces in a stencil buffer; the scene pane keeps the viewer's buffers.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    panes.outside = makePane(panes.layout.outside);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // The render state the scenes' routines rely on, as the scene pane has it
    // (without the sphere world's layout, which is made once).
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glutDisplayFunc(onOutsideDisplay);
    glutMouseFunc(onOutsideMouse);
    glutMotionFunc(onOutsideMotion);
    registerKeys();
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    panes.outsideShown = panes.layout.outside.width > 0;
    if (!panes.outsideShown) glutHideWindow();

    glutSetWindow(panes.scene);
    resetLab(chosen);
}

void resetLab(const LabOptions& chosen) {
    options = chosen;
    const bool screenshot = !options.screenshot.empty() || !options.windowShot.empty();
    paused = options.paused && !screenshot;
    stepRequested = false;
    saveRequested = false;
    shown = ShownFrame{};
    for (int& frames : framesDrawn) frames = 0;
    releaseFrame(captured);
    readWindow = 0;
    pageView = {0, 0, 0, 0, 0};
    fullPrecision = false;
    expanded = -1;
    projectionSelected = false;
    selectedCall = -1;
    selectedArgument = 0;
    entering = false;
    refusal = EditRefusal::none;
    pageDragging = false;
    ghostShown = false;
    drawingGhost = false;
    pageBehind = false;
    pageDrawnAt = -pageRefreshMs;
    pageCostMs = 0;
    outsideCostMs = 0;
    observer = options.observerGiven
                   ? Observer{options.observer[0], options.observer[1], options.observer[2]}
                   : defaultObserver();
    worldSpace = true;
    dragging = false;
    outsideBehind = false;
    outsideDrawnAt = -1000000;
    drawingOutside = false;
    exitStatus = 0;
    sceneReshaped = false;
    stopNotes();
    startNotes();
    startChainEdits();
    startCallRecorder(beforeClear, beforeSwap);
    glutSetWindow(panes.scene);
    if (options.scene != 1) onMenu(options.scene);
    reissueProjection();  // noted as the scene states it
    if (startEdits != nullptr) {
        refusal = applyChainEdits(*startEdits);
        reissueProjection();
    }
    for (int key : options.keys) onSpecialKey(key, 0, 0);
    if (screenshot) {
        screenshotStartedAt = glutGet(GLUT_ELAPSED_TIME);
        glutTimerFunc(10, onScreenshotTimer, 0);
    } else {
        glutTimerFunc(100, onLabTimer, 1);
    }
}

void setStartEdits(const ChainEditsFile* file) {
    startEdits = file;
}

void useStartEdits(const ChainEditsFile* file) {
    startEdits = file;
    glutSetWindow(panes.scene);
    refusal = applyChainEdits(*startEdits);
    reissueProjection();
    postPage();
}

int labExitStatus() {
    return exitStatus;
}

bool beforeSwap() {
    if (drawingOutside || drawingGhost) return false;
    if (ghostShown && glutGetWindow() == panes.scene) drawGhost();
    if (readWindow == 0 || glutGetWindow() != readWindow) return true;
    if (!readFrame(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), captured,
                   captureProblem))
        captureProblem = "cannot save the frame: " + captureProblem;
    return true;
}

bool beforeClear() {
    return !drawingOutside && !drawingGhost;
}

void onLabDisplay() {
    // A screenshot draws its frames itself: the toolkit's own showing of the
    // window must not add one.
    if (!options.screenshot.empty() || !options.windowShot.empty()) return;
    if (saveRequested) {
        saveRequested = false;
        saveShownFrame();
    } else {
        drawSceneFrame(paused && !stepRequested);
        stepRequested = false;
    }
    // Paused, the frame shown is drawn once more at a new size (running, the next frame comes anyway).
    if (resizedSince(sceneSizeDrawn) && paused) postScene();
    showNotes();
    showOutside();
}

void onPageDisplay() {
    drawPageNow();
    if (resizedSince(pageSizeDrawn)) glutPostRedisplay();
}

void onOutsideDisplay() {
    drawOutsideNow();
    if (resizedSince(outsideSizeDrawn)) glutPostRedisplay();
}

void onLabWindowReshape(int width, int height) {
    labWidth = width;
    labHeight = height;
    if (panes.scene != 0) placePanes();
}

void onLabTimer(int /*value*/) {
    if (!paused) postScene();
    if (pageBehind) showNotes();
    if (outsideBehind) showOutside();
    glutTimerFunc(sceneNumbered(currentScene).timerIntervalMs, onLabTimer, 1);
}

void onLabKey(unsigned char key, int /*x*/, int /*y*/) {
    labKey(key, key == '\t' && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0);
}

namespace {

// Keys go to the pane under the pointer: + and - zoom the observer there,
// the page elsewhere, and Home puts the observer back.
bool overOutside() {
    return glutGetWindow() == panes.outside && panes.outside != 0;
}

}  // namespace

void labKey(unsigned char key, bool shift) {
    const bool pointerInOutside = overOutside();
    // Over the outside view - brings its observer farther, whatever is selected.
    const bool zoomsObserver = key == '-' && pointerInOutside && !entering;
    if (!zoomsObserver && typeIntoEntry(key)) return;
    switch (key) {
        case ' ':
            paused = !paused;
            if (!paused) postScene();
            postPage();
            break;
        case 'n':
            if (paused) {
                stepRequested = true;
                postScene();
            }
            break;
        case 'r':
            rotationX = 0.0f;
            rotationY = 0.0f;
            sceneNumbered(currentScene).reset();
            framesDrawn[currentScene - 1] = 0;
            shown.valid = false;  // the next frame is frame 0 again, paused or not
            postScene();
            break;
        case 'm': togglePage(); break;
        case 'p':
        {
            // Printed as the calls they issue, ready to paste: nothing selected.
            PageOptions printed = pageOptions(printScript());
            printed.projectionSelected = false;
            printed.selectedCall = -1;
            printed.entry = nullptr;
            printed.forPrint = true;
            composePage(frameNotes, previousNotes, printed, page);
            printPage(page, stdout);
        }
            postPage();  // the pane's page again, in its own script
            break;
        case 's':
            saveRequested = true;
            postScene();
            break;
        case 'f': toggleFullScreen(); break;
        case '+':
        case '=':
            if (pointerInOutside) {
                zoomObserver(observer, 1);
                postOutside();
            } else {
                if (pageView.zoom < largestZoom) ++pageView.zoom;
                postPage();
            }
            break;
        case '-':
            if (pointerInOutside) {
                zoomObserver(observer, -1);
                postOutside();
            } else {
                if (pageView.zoom > -largestZoom) --pageView.zoom;
                postPage();
            }
            break;
        case 'o': toggleOutside(); break;
        case 'w':
            worldSpace = !worldSpace;
            postOutside();
            break;
        case 'd':
            fullPrecision = !fullPrecision;
            postPage();
            break;
        case '\t': selectObject(shift ? -1 : 1); break;
        case '[': editSelected(false, -selectedStep()); break;
        case ']': editSelected(false, selectedStep()); break;
        case '{': editSelected(false, -fineStep * selectedStep()); break;
        case '}': editSelected(false, fineStep * selectedStep()); break;
        case 'x': swapSelected(); break;
        case 'g':
            ghostShown = !ghostShown;
            postScene();
            break;
        case 127: toggleSelected(); break;  // Delete
        case 8: resetSelected(); break;     // Backspace
        case 'R':
            resetAllEdits();
            showEdit(EditRefusal::none, true);
            break;
        case 27:  // Escape: nothing selected, and a drag in progress ends
            pageDragging = false;
            expanded = -1;
            projectionSelected = false;
            selectedCall = -1;
            refusal = EditRefusal::none;
            postPage();
            break;
        default: break;
    }
}

void onLabSpecialKey(int key, int x, int y) {
    const bool scrolls = key == GLUT_KEY_PAGE_UP || key == GLUT_KEY_PAGE_DOWN;
    labSpecialKey(key, scrolls && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0, x, y);
}

void labSpecialKey(int key, bool across, int x, int y) {
    const int page = layout.viewHeight > layout.metrics.lineHeight
                         ? layout.viewHeight - layout.metrics.lineHeight
                         : layout.metrics.lineHeight;
    switch (key) {
        case GLUT_KEY_PAGE_UP: across ? scrollPage(-layout.viewWidth, 0) : scrollPage(0, -page); return;
        case GLUT_KEY_PAGE_DOWN: across ? scrollPage(layout.viewWidth, 0) : scrollPage(0, page); return;
        case GLUT_KEY_HOME:
            if (!overOutside()) break;  // elsewhere it is the viewer's, as any other key
            observer = defaultObserver();
            postOutside();
            return;
        default: break;
    }
    // On the page, with a chain or the projection selected, the arrow keys choose what to edit.
    const int current = glutGetWindow();
    const bool arrow = key == GLUT_KEY_UP || key == GLUT_KEY_DOWN || key == GLUT_KEY_LEFT ||
                       key == GLUT_KEY_RIGHT;
    if (arrow && current == panes.page && (expandedNote() != nullptr || projectionSelected)) {
        moveSelection(key == GLUT_KEY_DOWN ? 1 : key == GLUT_KEY_UP ? -1 : 0,
                      key == GLUT_KEY_RIGHT ? 1 : key == GLUT_KEY_LEFT ? -1 : 0);
        return;
    }
    // Everything else is the viewer's: the arrow keys turn the scene from any pane.
    glutSetWindow(panes.scene);
    onSpecialKey(key, x, y);
    glutSetWindow(current);
}

void onPageMouse(int button, int state, int x, int y) {
    if (state != GLUT_DOWN) {
        if (button == GLUT_LEFT_BUTTON) pageDragging = false;
        return;
    }
    pageClick(button, (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0, x, y);
}

namespace {

// Which argument of a call's text a byte falls in: the commas before it
// after the opening parenthesis (or, for the program's own translation,
// after its " = "); -1 before the arguments.
int argumentAt(const char* text, int byte) {
    const char* assignment = std::strstr(text, " = ");
    const char* open = std::strchr(text, '(');
    const char* start = assignment != nullptr && (open == nullptr || assignment < open)
                            ? assignment + 3 : open != nullptr ? open + 1 : nullptr;
    if (start == nullptr || byte < int(start - text)) return -1;
    int argument = 0;
    for (const char* c = start; c < text + byte && *c != '\0'; ++c)
        if (*c == ',') ++argument;
    return argument;
}

}  // namespace

void pageClick(int button, bool shift, int x, int y) {
    const int step = wheelLines * layout.metrics.lineHeight;
    if (button == wheelUp || button == wheelDown) {
        const int amount = button == wheelUp ? -step : step;
        shift ? scrollPage(amount, 0) : scrollPage(0, amount);
        return;
    }
    if (button != GLUT_LEFT_BUTTON) return;
    int byte = -1;
    const int line = lineAt(layout, page, x, y, byte);
    if (line < 0) return;
    const PageLine& clicked = page.lines[line];
    entering = false;
    refusal = EditRefusal::none;
    if (clicked.projection || (clicked.call >= 0 && clicked.object >= 0)) {
        // An argument of a call: selected, and a drag from here changes it.
        projectionSelected = clicked.projection;
        expanded = clicked.projection ? -1 : clicked.object;
        selectedCall = clicked.projection ? -1 : clicked.call;
        const int argument = argumentAt(clicked.text, byte);
        selectedArgument = argument < 0 ? 0 : argument;
        moveSelection(0, 0);  // kept within the call's arguments
        pageDragging = argument >= 0;
        pageDragX = x;
        pageDragFine = shift;
    } else if (clicked.kind == PageLine::headingLine && clicked.object >= 0) {
        expanded = clicked.object == expanded ? -1 : clicked.object;
        projectionSelected = false;
        selectedCall = expanded >= 0 ? 0 : -1;
        selectedArgument = 0;
    }
    postPage();
}

void onPageMotion(int x, int /*y*/) {
    if (!pageDragging || x == pageDragX) return;
    if (!argumentSelected()) {  // Escape, a click or a scene switch took the selection away
        pageDragging = false;
        return;
    }
    const double perPixel = selectedStep() / pixelsPerStep * (pageDragFine ? fineStep : 1.0);
    editSelected(false, (x - pageDragX) * perPixel);
    pageDragX = x;
}

void onOutsideMouse(int button, int state, int x, int y) {
    if (button == GLUT_LEFT_BUTTON) {
        dragging = state == GLUT_DOWN;
        dragX = x;
        dragY = y;
        return;
    }
    if (state != GLUT_DOWN || (button != wheelUp && button != wheelDown)) return;
    zoomObserver(observer, button == wheelUp ? 1 : -1);
    postOutside();
}

void onOutsideMotion(int x, int y) {
    if (!dragging) return;
    orbitObserver(observer, float(x - dragX), float(y - dragY));
    dragX = x;
    dragY = y;
    postOutside();
}

void onLabMenu(int value) {
    // The menu may be chosen from the page pane: the scene pane's context is the one to set up.
    const int current = glutGetWindow();
    glutSetWindow(panes.scene);
    if (value != currentScene) {  // nothing of another scene stays selected
        expanded = -1;
        projectionSelected = false;
        selectedCall = -1;
        entering = false;
        refusal = EditRefusal::none;
    }
    onMenu(value);
    glutSetWindow(current);
}

const Observer& labObserver() {
    return observer;
}

void setLabObserver(const Observer& chosen) {
    observer = chosen;
}

bool labWorldSpace() {
    return worldSpace;
}

const LabPanes& labPanes() {
    return panes;
}

bool labPaused() {
    return paused;
}

int labFramesDrawn(int scene) {
    return framesDrawn[scene - 1];
}

bool labProjectionSelected() {
    return projectionSelected;
}

int labSelectedArgument() {
    return selectedArgument;
}

int labSelectedObject() {
    return expanded;
}

const Page& labPage() {
    return page;
}

const PageLayout& labPageLayout() {
    return layout;
}

void layOutLabPage(int width, int height) {
    layOutPage(width, height);
}
