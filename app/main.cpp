// matrix-transforms: seven scenes that show matrix transformations in the
// fixed-function OpenGL pipeline. Right mouse button: choose a scene. Arrow
// keys: turn the scene, or walk the camera in the sphere world.

#include "app/glHeaders.h"
#include "app/menuFont.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "app/windowTitle.h"

int main(int argc, char** argv) {
    glutInit(&argc, argv);  // the toolkit takes its own options; the viewer defines none
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutCreateWindow(windowTitle);
    announceWindowTitle(windowTitle);  // the toolkit hands X the bytes as Latin-1
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutTimerFunc(100, onTimer, 1);  // the first link of the timer chain
    initRenderState();               // needs the window's GL context
    glutSpecialFunc(onSpecialKey);

    glutCreateMenu(onMenu);
    for (int number = 1; number <= sceneCount; ++number)
        glutAddMenuEntry(sceneNumbered(number).menuLabel, number);
    if (!menuFontServesMenu()) {
        // The toolkit's own fonts have no Cyrillic: stay readable in Latin letters.
        for (int number = 1; number <= sceneCount; ++number)
            glutChangeToMenuEntry(number, sceneNumbered(number).latinLabel, number);
    }
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
