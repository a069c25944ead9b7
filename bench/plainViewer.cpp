// The viewer as one plain file would be, up to its first frame: the same
// window, title, display mode and seven-entry menu, the same render state, and
// scene 1's first frame (the orthographic atom) drawn by the same calls. It has
// no scene table, no library, and only the toolkit's own menu font, which
// shows the Cyrillic labels as Latin-1 bytes: what start-up costs a program of
// the design written the plain way, for the viewer's start-up to be set beside.

#include <GL/freeglut.h>

#include <cmath>

namespace {

constexpr float orbitEnd = 6.283f;  // radians; the loop stops short of 2 pi
constexpr float orbitStep = 0.1f;   // radians between ring vertices

const char* const labels[] = {
    "1) Простая модель атома",
    "2) Брусок в ортогональной проекции",
    "3) Брусок в перспективной проекции",
    "4) Модель атома в перспективе",
    "5) Система \"Солнце-Земля-Луна\"",
    "6) Каркасный тор - своя матрица",
    "7) Фантастический мир со сферами",
};

float angle = 0.0f;  // the electrons' angle along their rings, degrees

void drawOrbit(float radius) {
    glBegin(GL_LINE_LOOP);
        for (float t = 0.0f; t < orbitEnd; t += orbitStep)
            glVertex3f(std::sin(t) * radius, 0.0f, std::cos(t) * radius);
    glEnd();
}

void reshape(int width, int height) {
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = double(width) / height;
    if (width > height) {
        glOrtho(-100.0 * aspect, 100.0 * aspect, 100.0, -100.0, -200.0, 200.0);
    } else {
        glOrtho(-100.0, 100.0, 100.0 / aspect, -100.0 / aspect, -200.0, 200.0);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -100.0f);
    glColor3ub(255, 0, 0);
    glutSolidSphere(10.0, 15, 15);
    glColor3ub(255, 255, 0);
    glPushMatrix();
        drawOrbit(90.0f);
        glRotatef(angle, 0.0f, 1.0f, 0.0f);
        glTranslatef(90.0f, 0.0f, 0.0f);
        glutSolidSphere(6.0, 15, 15);
    glPopMatrix();
    glPushMatrix();
        glRotatef(120.0f, 0.0f, 0.0f, 1.0f);
        drawOrbit(70.0f);
        glRotatef(angle + 90.0f, 0.0f, 1.0f, 0.0f);
        glTranslatef(-70.0f, 0.0f, 0.0f);
        glutSolidSphere(6.0, 15, 15);
    glPopMatrix();
    glPushMatrix();
        glRotatef(-120.0f, 0.0f, 0.0f, 1.0f);
        drawOrbit(60.0f);
        glRotatef(angle - 90.0f, 0.0f, 1.0f, 0.0f);
        glTranslatef(0.0f, 0.0f, 60.0f);
        glutSolidSphere(6.0, 15, 15);
    glPopMatrix();
    angle += 10.0f;
    if (angle > 360.0f) angle = 0.0f;
    glutSwapBuffers();
    glFlush();
}

void timer(int) {
    glutPostRedisplay();
    glutTimerFunc(100, timer, 1);
}

void chosen(int) {}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutCreateWindow("Матричные преобразования");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutTimerFunc(100, timer, 1);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glutCreateMenu(chosen);
    for (int entry = 1; entry <= 7; ++entry) glutAddMenuEntry(labels[entry - 1], entry);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMainLoop();
    return 0;
}
