/*
 * Holds the one Lab object and the small shared operations on it: selection, typing, refusals,
 * keys kept and redraw requests. The post functions only ask the toolkit for a redraw, which
 * happens later from its loop and shows the state as it is by then.
 */
#include "lab/stateful/labState.h"

#include <cstdio>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "platform/glHeaders.h"
#include "platform/pageFont.h"

Lab lab;

void clearSelection() {
    Selection& selection = lab.selection;
    selection.object = -1;
    selection.projection = false;
    selection.call = -1;
    selection.argument = 0;
    selection.entry.clear();
    selection.refusal = EditRefusal::none;
    selection.dragging = false;
    selection.picked = false;
    stopTyping(Typing::argument);
}

void stopTyping(Typing entry) {
    // Ends only the entry named, so clearing the selection leaves a frame number or an answer half
    // typed.
    if (lab.typing == entry) lab.typing = Typing::none;
}

void noteRefusal(EditRefusal why) {
    lab.selection.refusal = why;
    lab.selection.refusedAt = glutGet(GLUT_ELAPSED_TIME);
}

void forgetRefusal() {
    // With nothing refused the page is not redrawn for nothing.
    if (lab.selection.refusal == EditRefusal::none) return;
    lab.selection.refusal = EditRefusal::none;
    postPage();
}

InPane::InPane(int pane) : previous(glutGetWindow()) {
    // Toolkit windows count from 1, so 0 stands for none.
    if (pane != 0) glutSetWindow(pane);
}

InPane::~InPane() {
    if (previous != 0) glutSetWindow(previous);
}

Script pageScript() {
    if (lab.start.options.english) return Script::english;
    return pageFontHasCyrillic() ? Script::russian : Script::transliterated;
}

Script printScript() {
    return lab.start.options.english ? Script::english : Script::russian;
}

void noteViewKey(int key) {
    std::vector<int>& keys = lab.frames.keysPressed[currentScene - 1];
    bool& overflow = lab.frames.keysOverflow[currentScene - 1];
    // The 201st key sets the flag; the first 200 stay, and the flag tells a cut list from a whole
    // one.
    if (keys.size() >= mostKeysKept) overflow = true;
    if (!overflow) keys.push_back(key);
}

void forgetViewKeys(int scene) {
    lab.frames.keysPressed[scene - 1].clear();
    lab.frames.keysOverflow[scene - 1] = false;
}

void complain(const std::string& why) {
    std::fprintf(stderr, "matrix-transforms-lab: %s\n", why.c_str());
}

void postScene() {
    glutPostWindowRedisplay(lab.panes.scene);
}

void postPage() {
    if (lab.panes.pageShown) glutPostWindowRedisplay(lab.panes.page);
}

void postOutside() {
    if (lab.panes.outsideShown) glutPostWindowRedisplay(lab.panes.outside);
}

bool resizedSince(int& last) {
    // Both sizes in one number: 1280 by 720 gives 128000720. A last of 0, as declared, makes a
    // pane's first drawing count as resized.
    const int size = glutGet(GLUT_WINDOW_WIDTH) * 100000 + glutGet(GLUT_WINDOW_HEIGHT);
    const bool resized = size != last;
    last = size;
    return resized;
}
