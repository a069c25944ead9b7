/*
 * Composes the address that describes the lab's present state and announces it when it differs
 * from the last one announced. followAddress runs after a frame, holds back while the animation
 * runs, and asks labAddress for the text. Beyond the scene, labAddress adds an option only where
 * its condition holds, and puts the edits last, escaped by addressValue.
 */
#include "lab/stateful/labAddress.h"

#include <cstdio>
#include <vector>

#include "app/sceneState.h"
#include "lab/pure/chainText.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "platform/windowSystem.h"

namespace {

// Null for a key without a name here; labAddress then leaves that key out.
const char* keyName(int key) {
    switch (key) {
        case GLUT_KEY_UP: return "up";
        case GLUT_KEY_DOWN: return "down";
        case GLUT_KEY_LEFT: return "left";
        case GLUT_KEY_RIGHT: return "right";
        default: return nullptr;
    }
}

bool sameObserver(const Observer& a, const Observer& b) {
    return a.azimuth == b.azimuth && a.elevation == b.elevation && a.distance == b.distance;
}

}  // namespace

std::string labAddress() {
    std::string address = "scene=" + std::to_string(currentScene);
    if (lab.frames.paused) {
        address += "&paused=1";
        // The frame shown may still be another scene's just after a change of scene, and its
        // number would mean nothing in this one. Frame 0 is left unsaid.
        if (lab.frames.shown.valid && lab.frames.shown.scene == currentScene && lab.frames.shown.frame > 0)
            address += "&frames=" + std::to_string(lab.frames.shown.frame);
    }
    const std::vector<int>& pressed = lab.frames.keysPressed[currentScene - 1];
    // A list that overflowed is left out whole, since part of the keys would lead to a different
    // view.
    if (!pressed.empty() && !lab.frames.keysOverflow[currentScene - 1]) {
        std::string keys;
        for (int key : pressed)
            if (const char* name = keyName(key)) keys += std::string(keys.empty() ? "" : ",") + name;
        if (!keys.empty()) address += "&keys=" + keys;
    }
    if (!lab.panes.pageShown) address += "&no-matrices=1";
    if (lab.window.outsideChoice == Choice::shown) address += "&outside=1";
    if (lab.window.outsideChoice == Choice::hidden) address += "&no-outside=1";
    if (!sameObserver(lab.outside.observer, defaultObserver())) {
        // Room enough: a %g takes at most 13 characters, so the text needs at most 10 + 3 * 13 +
        // 2, and the closing null.
        char observer[120];
        std::snprintf(observer, sizeof observer, "&observer=%g,%g,%g", lab.outside.observer.azimuth,
                      lab.outside.observer.elevation, lab.outside.observer.distance);
        address += observer;
    }
    if (lab.start.options.english) address += "&lang=en";
    const std::string edits = addressEdits();
    if (!edits.empty()) address += "&edits=" + addressValue(edits);
    return address;
}

std::string addressEdits() {
    if (lab.notes.shown.scene != currentScene) return "";
    return editsText(lab.notes.shown, lab.edits, lab.page.fullPrecision);
}

std::string addressValue(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string value;
    // Unsigned, so that a byte above 127 gives a table index from 0 to 15 and not a negative one.
    // A space, 32, becomes %20: 32 >> 4 is 2 and 32 & 15 is 0.
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            value += char(c);
        } else {
            value += '%';
            value += digits[c >> 4];
            value += digits[c & 15];
        }
    }
    return value;
}

void followAddress() {
    // Running, it follows a few times a second, no faster than anyone copies
    // a link: the edits' text is a page composed, and each change replaces
    // the browser's history entry. Paused, it follows every frame shown.
    constexpr int runningEveryMs = 250;
    const int now = glutGet(GLUT_ELAPSED_TIME);
    if (!lab.frames.paused && now - lab.frames.addressAt < runningEveryMs) return;
    // Stored before the comparison, so that an unchanged address also waits out the interval
    // before it is composed again.
    lab.frames.addressAt = now;
    const std::string address = labAddress();
    if (address == lab.frames.address) return;
    lab.frames.address = address;
    announceAddress(address.c_str());
}
