/*
 * Builds a query string from the lab's shared state and announces it when it differs from the last
 * one. Settings at their defaults add nothing, so an untouched running scene gives just its scene
 * number. The last string announced stays in frames.address, so frames that change nothing
 * announce nothing.
 */
#include "lab/labAddress.h"

#include <cstdio>

#include "app/sceneState.h"
#include "lab/labState.h"
#include "platform/glHeaders.h"
#include "platform/windowSystem.h"

namespace {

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
    if (frames.paused) {
        address += "&paused=1";
        // Right after a scene switch or a reset the noted frame may be another scene's or invalid,
        // so its number is left out, as is frame 0.
        if (frames.shown.valid && frames.shown.scene == currentScene && frames.shown.frame > 0)
            address += "&frames=" + std::to_string(frames.shown.frame);
    }
    // Scenes count from 1, the arrays from 0.
    const std::vector<int>& pressed = frames.keysPressed[currentScene - 1];
    // After an overflow the list is incomplete, and replaying part of it would turn the scene
    // differently, so no keys are written.
    if (!pressed.empty() && !frames.keysOverflow[currentScene - 1]) {
        std::string keys;
        for (int key : pressed)
            if (const char* name = keyName(key)) keys += std::string(keys.empty() ? "" : ",") + name;
        if (!keys.empty()) address += "&keys=" + keys;
    }
    if (!panes.pageShown) address += "&no-matrices=1";
    if (windowState.outsideChoice == Choice::shown) address += "&outside=1";
    if (windowState.outsideChoice == Choice::hidden) address += "&no-outside=1";
    if (!sameObserver(outside.observer, defaultObserver())) {
        char observer[120];
        std::snprintf(observer, sizeof observer, "&observer=%g,%g,%g", outside.observer.azimuth,
                      outside.observer.elevation, outside.observer.distance);
        address += observer;
    }
    if (labStart.options.english) address += "&lang=en";
    return address;
}

void followAddress() {
    const std::string address = labAddress();
    if (address == frames.address) return;
    frames.address = address;
    announceAddress(address.c_str());
}
