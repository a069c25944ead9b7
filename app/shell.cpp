#include "app/shell.h"

#include <cstdint>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "platform/glHeaders.h"
#include "platform/menuFont.h"
#include "scenes/sphereWorld.h"
#include "scenes/viewAngles.h"

namespace {

constexpr float rotationStep = 5.0f;  // degrees per arrow-key press

}  // namespace

void initRenderState() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    initSphereWorld();
}

void createSceneMenu(void (*handler)(int)) {
    openMenuFontAhead();  // the labels' font loads while the toolkit makes the menu's window
    glutCreateMenu(handler);
    for (int number = 1; number <= sceneCount; ++number)
        glutAddMenuEntry(sceneNumbered(number).menuLabel, number);
    if (!menuFontServesMenu()) {
        // The toolkit's own fonts have no Cyrillic: stay readable in Latin letters.
        for (int number = 1; number <= sceneCount; ++number)
            glutChangeToMenuEntry(number, sceneNumbered(number).latinLabel, number);
    }
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void onDisplay() {
    const Scene& scene = sceneNumbered(currentScene);
    scene.applyLighting(scene.lit);
    scene.render();
}

void onReshape(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    sceneNumbered(currentScene).resize(width, height);
}

void onTimer(int /*value*/) {
    glutPostRedisplay();
    glutTimerFunc(sceneNumbered(currentScene).timerIntervalMs, onTimer, 1);
}

float reduceAngle(float degrees) {
    // Truncate toward zero, then a remainder with the sign of the dividend:
    // -5 stays -5 rather than becoming 355.
    return static_cast<float>(static_cast<std::int32_t>(degrees) % 360);
}

void onSpecialKey(int key, int /*x*/, int /*y*/) {
    if (currentScene == sphereWorldScene) {
        moveCamera(key);
    } else {
        switch (key) {
            case GLUT_KEY_UP: rotationX -= rotationStep; break;
            case GLUT_KEY_DOWN: rotationX += rotationStep; break;
            case GLUT_KEY_LEFT: rotationY -= rotationStep; break;
            case GLUT_KEY_RIGHT: rotationY += rotationStep; break;
            default: break;
        }
    }
    rotationX = reduceAngle(rotationX);
    rotationY = reduceAngle(rotationY);
    glutPostRedisplay();
}

void onMenu(int value) {
    rotationX = 0.0f;
    rotationY = 0.0f;
    currentScene = value;
    // Install the new projection at once, without waiting for a resize.
    sceneNumbered(currentScene).resize(windowWidth, windowHeight);
    glutPostRedisplay();
}
