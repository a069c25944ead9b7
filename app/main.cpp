// matrix-transforms: seven scenes that show matrix transformations in the
// fixed-function OpenGL pipeline. Right mouse button: choose a scene. Arrow
// keys: turn the scene, or walk the camera in the sphere world.

#include "app/sceneTable.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "platform/windowSystem.h"

int main(int argc, char** argv) {
    glutInit(&argc, argv);  // the toolkit takes its own options; the viewer defines none
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutCreateWindow(windowTitle);
    announceWindowTitle(windowTitle);  // the toolkit hands the window system 8-bit bytes
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutTimerFunc(100, onTimer, 1);  // the first link of the timer chain
    initRenderState();               // needs the window's GL context
    glutSpecialFunc(onSpecialKey);
    createSceneMenu();
    glutMainLoop();
    return 0;
}
