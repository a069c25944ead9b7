// The toolkit, web variant: what the web toolchain's own toolkit lacks and
// the viewer calls. The menu is the page's (HTML, in the page's fonts, so its
// Cyrillic labels show as they are); the solid sphere is the desktop
// toolkit's, vertex for vertex and strip for strip, so that spheres cover the
// same pixels in both.

#include <cmath>
#include <vector>

#include <emscripten.h>

#include "platform/glHeaders.h"
#include "platform/menuFont.h"

namespace {

void (*menuHandler)(int) = nullptr;  // what a chosen entry calls

// The page's menu: entries kept on the module, shown at the pointer on a
// right click, chosen by a click, dismissed by Escape or a click elsewhere.
EM_JS(void, setPageMenuEntry, (int item, const char* label, int value), {
    var menu = Module.sceneMenu || (Module.sceneMenu = {entries: []});
    menu.entries[item - 1] = {label: UTF8ToString(label), value: value};
});

EM_JS(void, attachPageMenu, (), {
    var canvas = Module.canvas;
    var menu = Module.sceneMenu || (Module.sceneMenu = {entries: []});
    if (menu.attached) return;
    menu.attached = true;
    var list = document.createElement("ul");
    list.id = "scene-menu";
    list.setAttribute("role", "menu");
    list.hidden = true;
    document.body.appendChild(list);
    var close = function() { list.hidden = true; };
    canvas.addEventListener("contextmenu", function(event) {
        event.preventDefault();
        list.textContent = "";
        menu.entries.forEach(function(entry) {
            var item = document.createElement("li");
            item.setAttribute("role", "menuitem");
            item.textContent = entry.label;
            item.addEventListener("click", function(click) {
                click.stopPropagation();
                close();
                Module._pageMenuChosen(entry.value);
            });
            list.appendChild(item);
        });
        list.style.left = event.pageX + "px";
        list.style.top = event.pageY + "px";
        list.hidden = false;
    });
    document.addEventListener("click", close);
    document.addEventListener("keydown", function(event) { if (event.key === "Escape") close(); });
});

// The toolkit's circle table: n samples of a whole turn (the sign of n turns
// it the other way) or, for halfCircle, of half a turn, with the first sample
// repeated (or the half turn's end) at the end.
void circleTable(int n, bool halfCircle, std::vector<float>& sines, std::vector<float>& cosines) {
    const int size = std::abs(n);
    const float angle = (halfCircle ? 1 : 2) * static_cast<float>(M_PI) / static_cast<float>(n == 0 ? 1 : n);
    sines.assign(size_t(size + 1), 0.0f);
    cosines.assign(size_t(size + 1), 0.0f);
    sines[0] = 0.0f;
    cosines[0] = 1.0f;
    for (int i = 1; i < size; ++i) {
        sines[size_t(i)] = static_cast<float>(std::sin(angle * i));
        cosines[size_t(i)] = static_cast<float>(std::cos(angle * i));
    }
    sines[size_t(size)] = halfCircle ? 0.0f : sines[0];
    cosines[size_t(size)] = halfCircle ? -1.0f : cosines[0];
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pageMenuChosen(int value) {
    if (menuHandler) menuHandler(value);
}

// GL's error as the program sees it, for the page's tests: under a name of
// its own, since the toolchain's JavaScript has a glGetError too.
EMSCRIPTEN_KEEPALIVE GLenum pageGlError() {
    return glGetError();
}

int glutCreateMenu(void (*handler)(int)) {
    menuHandler = handler;
    return 1;
}

void glutAddMenuEntry(const char* label, int value) {
    static int entries = 0;
    setPageMenuEntry(++entries, label, value);
}

void glutChangeToMenuEntry(int item, const char* label, int value) {
    setPageMenuEntry(item, label, value);
}

void glutAttachMenu(int /*button*/) {
    attachPageMenu();
}

// A sphere about the z axis: the top point, slices x (stacks - 1) points on
// the stacks' circles, the bottom point; drawn as one triangle strip per
// stack, each closed by repeating its first pair.
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks) {
    if (slices == 0 || stacks < 2) return;
    const float r = static_cast<float>(radius);
    std::vector<float> sines1, cosines1, sines2, cosines2;
    circleTable(-slices, false, sines1, cosines1);
    circleTable(stacks, true, sines2, cosines2);
    struct Point {
        float x, y, z;
    };
    std::vector<Point> normals;
    normals.push_back({0.0f, 0.0f, 1.0f});
    for (int i = 1; i < stacks; ++i)
        for (int j = 0; j < slices; ++j)
            normals.push_back({cosines1[size_t(j)] * sines2[size_t(i)],
                               sines1[size_t(j)] * sines2[size_t(i)], cosines2[size_t(i)]});
    normals.push_back({0.0f, 0.0f, -1.0f});
    const int last = int(normals.size()) - 1;

    GLfloat normalBefore[3];  // an array draw leaves the current normal as it was
    glGetFloatv(GL_CURRENT_NORMAL, normalBefore);
    const auto emit = [&](int index) {
        const Point& n = normals[size_t(index)];
        glNormal3f(n.x, n.y, n.z);
        if (index == 0) glVertex3f(0.0f, 0.0f, r);
        else if (index == last) glVertex3f(0.0f, 0.0f, -r);
        else glVertex3f(n.x * r, n.y * r, n.z * r);
    };
    glBegin(GL_TRIANGLE_STRIP);  // the top stack
        for (int j = 0; j < slices; ++j) {
            emit(j + 1);
            emit(0);
        }
        emit(1);
        emit(0);
    glEnd();
    for (int i = 0; i < stacks - 2; ++i) {  // the middle stacks
        const int offset = 1 + i * slices;
        glBegin(GL_TRIANGLE_STRIP);
            for (int j = 0; j < slices; ++j) {
                emit(offset + j + slices);
                emit(offset + j);
            }
            emit(offset + slices);
            emit(offset);
        glEnd();
    }
    const int offset = 1 + (stacks - 2) * slices;
    glBegin(GL_TRIANGLE_STRIP);  // the bottom stack
        for (int j = 0; j < slices; ++j) {
            emit(last);
            emit(offset + j);
        }
        emit(last);
        emit(offset);
    glEnd();
    glNormal3fv(normalBefore);
}

}  // extern "C"

bool menuFontServesMenu() {
    return true;  // the page's own fonts have Cyrillic
}
