#include "lab/lab.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/matrixNotes.h"
#include "lab/matrixPage.h"
#include "lab/matrixWindow.h"
#include "lab/pngFile.h"
#include "platform/glHeaders.h"
#include "platform/menuFont.h"
#include "platform/windowTitle.h"
#include "scenes/viewAngles.h"

namespace {

constexpr int windowGap = 16;        // pixels between the two windows
constexpr int matrixRefreshMs = 50;  // the matrix window follows at most 20 frames a second

LabOptions options;
int sceneWindow = 0;
int matrixWindow = 0;  // 0 while closed
bool paused = false;
bool stepRequested = false;         // n: one frame, though paused
bool saveRequested = false;         // s: the next frame goes to a PNG file
bool reading = false;               // this frame is read before its swap
std::vector<unsigned char> pixels;  // the frame read, RGBA, bottom row first
int pixelsWidth = 0, pixelsHeight = 0;
int framesDrawn[sceneCount] = {};  // frames that advanced each scene
int screenshotFramesLeft = 0;      // counting down to --screenshot's frame
int exitStatus = 0;
Page page;                             // composed anew for every matrix window frame
int matrixDrawnAt = -matrixRefreshMs;  // toolkit time of the matrix window's last frame, ms
bool matrixBehind = false;             // a scene frame since then waits to be shown

Script windowScript() {
    if (options.english) return Script::english;
    return menuFontServesMenu() ? Script::russian : Script::transliterated;
}

Script printScript() {
    return options.english ? Script::english : Script::russian;
}

bool saveFrame(const char* path) {
    std::string why;
    if (pixels.empty() || !writePng(path, pixels.data(), pixelsWidth, pixelsHeight, why)) {
        std::fprintf(stderr, "matrix-transforms-lab: %s\n",
                     pixels.empty() ? "no frame to save" : why.c_str());
        return false;
    }
    return true;
}

// The matrix window shows the last scene frame's notes. Faster than a reader
// can follow (the sphere world draws some 200 frames a second) it catches up
// 20 times a second, and always shows the last frame once the scene stops.
void showNotes() {
    if (matrixWindow == 0) return;
    if (glutGet(GLUT_ELAPSED_TIME) - matrixDrawnAt >= matrixRefreshMs) {
        glutPostWindowRedisplay(matrixWindow);
        matrixBehind = false;
    } else {
        matrixBehind = true;  // the lab's timer shows it soon
    }
}

void onMatrixDisplay() {
    matrixDrawnAt = glutGet(GLUT_ELAPSED_TIME);
    composePage(frameNotes, windowScript(), page);
    drawPage(page, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

void onMatrixSpecialKey(int key, int x, int y) {
    glutSetWindow(sceneWindow);  // the arrow keys turn the scene from either window
    onSpecialKey(key, x, y);
    glutSetWindow(matrixWindow);
}

// The toolkit destroys a window later than asked: a matrix window closed with
// m may report its end after m has opened the next one.
void onWindowClosed() {
    const int closing = glutGetWindow();
    if (closing == sceneWindow) {
        glutLeaveMainLoop();
    } else if (closing == matrixWindow) {
        matrixWindow = 0;
    }
}

void openMatrixWindow() {
    glutInitWindowSize(matrixWindowWidth, matrixWindowHeight);
    const int x = glutGet(GLUT_INIT_WINDOW_X), y = glutGet(GLUT_INIT_WINDOW_Y);
    glutSetWindow(sceneWindow);
    glutInitWindowPosition((x < 0 ? 0 : x) + glutGet(GLUT_WINDOW_WIDTH) + windowGap, y < 0 ? 0 : y);
    const char* title =
        labText(options.english ? Script::english : Script::russian).matrixWindowTitle;
    matrixWindow = glutCreateWindow(title);
    announceWindowTitle(title);
    glutDisplayFunc(onMatrixDisplay);
    glutKeyboardFunc(onLabKey);
    glutSpecialFunc(onMatrixSpecialKey);
    glutCloseFunc(onWindowClosed);
    glutSetWindow(sceneWindow);
}

void closeMatrixWindow() {
    const int window = matrixWindow;
    matrixWindow = 0;
    glutDestroyWindow(window);
    glutSetWindow(sceneWindow);
}

void createEnglishMenu() {
    glutCreateMenu(onMenu);
    for (int number = 1; number <= sceneCount; ++number)
        glutAddMenuEntry(sceneLabel(number, Script::english), number);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void redisplayScene() {
    glutPostWindowRedisplay(sceneWindow);
}

}  // namespace

void startLab(const LabOptions& chosen) {
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const char* title =
        labText(chosen.english ? Script::english : Script::russian).sceneWindowTitle;
    glutCreateWindow(title);
    announceWindowTitle(title);
    initRenderState();
    setUpLab(chosen);
}

void setUpLab(const LabOptions& chosen) {
    options = chosen;
    sceneWindow = glutGetWindow();
    matrixWindow = 0;
    matrixBehind = false;
    paused = options.paused;
    stepRequested = false;
    saveRequested = false;
    for (int& frames : framesDrawn) frames = 0;
    screenshotFramesLeft = 0;
    exitStatus = 0;
    startNotes();
    glutDisplayFunc(onLabDisplay);
    glutReshapeFunc(onReshape);
    glutSpecialFunc(onSpecialKey);
    glutKeyboardFunc(onLabKey);
    glutCloseFunc(onWindowClosed);
    if (options.english) {
        createEnglishMenu();
    } else {
        createSceneMenu();
    }
    if (options.scene != 1) onMenu(options.scene);
    for (int key : options.keys) onSpecialKey(key, 0, 0);
    if (!options.screenshot.empty()) {
        screenshotFramesLeft = options.frames;  // each frame drawn asks for the next
    } else {
        glutTimerFunc(100, onLabTimer, 1);
    }
    if (options.matrices) openMatrixWindow();
}

int labExitStatus() {
    return exitStatus;
}

void beforeSwap() {
    if (!reading || glutGetWindow() != sceneWindow) return;
    pixelsWidth = glutGet(GLUT_WINDOW_WIDTH);
    pixelsHeight = glutGet(GLUT_WINDOW_HEIGHT);
    pixels.resize(size_t(pixelsWidth) * size_t(pixelsHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, pixelsWidth, pixelsHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

void onLabDisplay() {
    const int number = currentScene;
    const Scene& scene = sceneNumbered(number);
    const bool advance = !paused || stepRequested;
    stepRequested = false;
    // A frame that must not advance the animation puts its angles back.
    float saved[2] = {};
    for (int k = 0; k < 2; ++k)
        if (scene.animation[k] != nullptr) saved[k] = *scene.animation[k];

    reading = saveRequested || screenshotFramesLeft == 1;
    beginFrameNotes(number, framesDrawn[number - 1] + (advance ? 1 : 0), paused);
    onDisplay();
    endFrameNotes();
    reading = false;

    if (advance) {
        ++framesDrawn[number - 1];
    } else {
        for (int k = 0; k < 2; ++k)
            if (scene.animation[k] != nullptr) *scene.animation[k] = saved[k];
    }
    if (saveRequested) {
        saveRequested = false;
        char name[64];
        std::snprintf(name, sizeof name, "scene%d-%04d.png", number, frameNotes.frame);
        if (saveFrame(name)) std::printf("%s\n", name);
        std::fflush(stdout);
    }
    if (screenshotFramesLeft > 0) {
        if (--screenshotFramesLeft == 0) {
            if (!saveFrame(options.screenshot.c_str())) {
                std::fputs(labUsage, stderr);
                exitStatus = 2;
            }
            glutLeaveMainLoop();
        } else {
            redisplayScene();
        }
    }
    showNotes();
}

void onLabTimer(int /*value*/) {
    if (!paused) redisplayScene();
    if (matrixBehind) showNotes();
    glutTimerFunc(sceneNumbered(currentScene).timerIntervalMs, onLabTimer, 1);
}

void onLabKey(unsigned char key, int /*x*/, int /*y*/) {
    switch (key) {
        case ' ':
            paused = !paused;
            redisplayScene();
            break;
        case 'n':
            if (paused) {
                stepRequested = true;
                redisplayScene();
            }
            break;
        case 'r':
            rotationX = 0.0f;
            rotationY = 0.0f;
            sceneNumbered(currentScene).reset();
            framesDrawn[currentScene - 1] = 0;
            redisplayScene();
            break;
        case 'm':
            if (matrixWindow != 0) {
                closeMatrixWindow();
            } else {
                openMatrixWindow();
            }
            break;
        case 'p':
            composePage(frameNotes, printScript(), page);
            printPage(page, stdout);
            break;
        case 's':
            saveRequested = true;
            redisplayScene();
            break;
        case 'f': {
            const int current = glutGetWindow();
            glutSetWindow(sceneWindow);
            glutFullScreenToggle();
            glutSetWindow(current);
            break;
        }
        default: break;
    }
}

bool labPaused() {
    return paused;
}

int labFramesDrawn(int scene) {
    return framesDrawn[scene - 1];
}

int labMatrixWindow() {
    return matrixWindow;
}
