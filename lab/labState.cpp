/*
 * Defines the globals that the lab's handlers and drawing code share, with small helpers over
 * them. Handlers change a struct and then post a redisplay, so a pane picks up the change when the
 * toolkit next draws it. The helpers that ask for time or size need the toolkit started.
 */
#include "lab/labState.h"

#include <cstdio>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "platform/glHeaders.h"
#include "platform/pageFont.h"

LabStart labStart = {LabOptions{}, nullptr, nullptr, false};
LabPanes panes;
WindowState windowState = {0, 0, 0, 0, 0, {}, 0, 0, false, 0, 0, Choice::automatic, false, false, 0};
FrameState frames;
// Filled by position, so a field added or moved in the struct must be matched here.
Selection selection = {-1, false, -1, 0, false, "", EditRefusal::none, 0, false, false, 0, false, false, false, {}};
PageState pageState;
OutsideState outside;
ChainPlay play = {false, 0, -1, 0, false, 0, false, {}};
// Static storage zeroes this, so active begins at 0, not -1; hasSet being false is what makes
// shown() return null.
ExerciseState exercises;
CaptureState capture = {0, {nullptr, 0, 0}, "", false, 0, 0};

void Selection::clear() {
    object = -1;
    projection = false;
    call = -1;
    argument = 0;
    entering = false;
    entry.clear();
    refusal = EditRefusal::none;
    dragging = false;
    picked = false;
}

void noteRefusal(EditRefusal why) {
    selection.refusal = why;
    selection.refusedAt = glutGet(GLUT_ELAPSED_TIME);
}

// Pane 0 leaves the current window as it is.
InPane::InPane(int pane) : previous(glutGetWindow()) {
    if (pane != 0) glutSetWindow(pane);
}

InPane::~InPane() {
    if (previous != 0) glutSetWindow(previous);
}

Script pageScript() {
    if (labStart.options.english) return Script::english;
    return pageFontHasCyrillic() ? Script::russian : Script::transliterated;
}

Script printScript() {
    return labStart.options.english ? Script::english : Script::russian;
}

const Exercise* ExerciseState::shown() const {
    if (!hasSet || active < 0 || active >= int(set.exercises.size())) return nullptr;
    return &set.exercises[size_t(active)];
}

bool ExerciseState::askOpen() const {
    const Exercise* exercise = shown();
    return exercise != nullptr && !isTarget(exercise->kind) && !solved && !revealed;
}

bool ExerciseState::pictureHidden() const {
    const Exercise* exercise = shown();
    return exercise != nullptr && exercise->hidesPicture && !solved && !revealed;
}

// Scenes count from 1, the arrays from 0. With 200 keys kept, the next one sets the flag and is
// dropped, as are later ones until forgetViewKeys; the first 200 stay in the list.
void noteViewKey(int key) {
    std::vector<int>& keys = frames.keysPressed[currentScene - 1];
    bool& overflow = frames.keysOverflow[currentScene - 1];
    if (keys.size() >= mostKeysKept) overflow = true;
    if (!overflow) keys.push_back(key);
}

void forgetViewKeys(int scene) {
    frames.keysPressed[scene - 1].clear();
    frames.keysOverflow[scene - 1] = false;
}

void complain(const std::string& why) {
    std::fprintf(stderr, "matrix-transforms-lab: %s\n", why.c_str());
}

void postScene() {
    glutPostWindowRedisplay(panes.scene);
}

void postPage() {
    if (panes.pageShown) glutPostWindowRedisplay(panes.page);
}

void postOutside() {
    if (panes.outsideShown) glutPostWindowRedisplay(panes.outside);
}

// Packs both sizes into one number: 800 by 600 gives 80000600. A last of 0 makes the first draw
// count as resized.
bool resizedSince(int& last) {
    const int size = glutGet(GLUT_WINDOW_WIDTH) * 100000 + glutGet(GLUT_WINDOW_HEIGHT);
    const bool resized = size != last;
    last = size;
    return resized;
}
