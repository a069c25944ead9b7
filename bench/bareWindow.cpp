// A bare toolkit window of the viewer's size that clears and swaps once per
// redisplay: what start-up costs before a program does anything of its own.

#include <GL/freeglut.h>

namespace {

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutCreateWindow("bare");
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
