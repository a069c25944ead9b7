// A bare toolkit window of the viewer's size that clears and swaps once per
// redisplay: what start-up costs before a program does anything of its own.
// With --menu-and-sphere it also does what the toolkit and the GL driver
// charge any program like the viewer before its first frame: a seven-entry
// pop-up menu (the toolkit makes it a window of its own) and one solid sphere
// in the first frame (the driver compiles its pipeline for it).

#include <GL/freeglut.h>

#include <cstring>

namespace {

bool sphere = false;

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (sphere) glutSolidSphere(0.5, 15, 15);
    glutSwapBuffers();
}

void chosen(int /*value*/) {}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    sphere = argc > 1 && std::strcmp(argv[1], "--menu-and-sphere") == 0;
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutCreateWindow("bare");
    glutDisplayFunc(display);
    if (sphere) {
        glutCreateMenu(chosen);
        for (int entry = 1; entry <= 7; ++entry)
            glutAddMenuEntry("1) Prostaya model' atoma", entry);
        glutAttachMenu(GLUT_RIGHT_BUTTON);
    }
    glutMainLoop();
    return 0;
}
