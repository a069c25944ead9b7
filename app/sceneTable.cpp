/*
 * Ties each scene number to the data and routines that make up the scene. The handlers in the
 * shell look up the current scene's row and call through its pointers, so they hold almost no
 * knowledge of single scenes. A row's position is its number and the value of its menu entry:
 * moving a row renumbers the scene, and the sphere world has to stay seventh because
 * sphereWorldScene in the shell names it by number. The animation entries point at the scenes' own
 * angle variables, so whoever reads through them sees the value as it stands at that moment.
 */
#include "app/sceneTable.h"

#include "app/lighting.h"
#include "scenes/atomScenes.h"
#include "scenes/barScenes.h"
#include "scenes/solarSystem.h"
#include "scenes/sphereWorld.h"
#include "scenes/torusScene.h"

// The title and labels are UTF-8, as the toolkits on Linux and macOS expect.
const char* const windowTitle = "Матричные преобразования";

// Each row: the labels; the lighting preset and its flag, the routines and the
// timer's interval; the reset, the angles the frames advance, the objects it
// names and whether its projection is a perspective.
const Scene scenes[sceneCount] = {
    {"1) Простая модель атома",
     "1) Prostaya model' atoma",
     "1) A simple atom model",
     configureLighting,      false, renderAtom,            resizeAtom,            100,
     resetAtom,             {{&atomAngle, "atomAngle", "angle"}, {}},
     &atomObjectList, false},
    {"2) Брусок в ортогональной проекции",
     "2) Brusok v ortogonal'noy proektsii",
     "2) The bar in an orthographic projection",
     configureLighting,      true,  renderOrthoBar,        resizeOrthoBar,        100,
     resetBar,              {},
     &orthoBarObjectList, false},
    {"3) Брусок в перспективной проекции",
     "3) Brusok v perspektivnoy proektsii",
     "3) The bar in a perspective projection",
     configureLighting,      true,  renderPerspectiveBar,  resizePerspectiveBar,  100,
     resetBar,              {},
     &perspectiveBarObjectList, true},
    {"4) Модель атома в перспективе",
     "4) Model' atoma v perspektive",
     "4) The atom in perspective",
     configureLighting,      false, renderPerspectiveAtom, resizePerspectiveAtom, 100,
     resetPerspectiveAtom,  {{&perspectiveAtomAngle, "perspectiveAtomAngle", "angle"}, {}},
     &perspectiveAtomObjectList, true},
    {"5) Система \"Солнце-Земля-Луна\"",
     "5) Sistema \"Solntse-Zemlya-Luna\"",
     "5) The \"Sun-Earth-Moon\" system",
     configureSolarLighting, true,  renderSolarSystem,     resizeSolarSystem,     100,
     resetSolarSystem,      {{&earthAngle, "earthAngle", "earthAngle"}, {&moonAngle, "moonAngle", "moonAngle"}},
     &solarSystemObjectList, true},
    {"6) Каркасный тор - своя матрица",
     "6) Karkasnyy tor - svoya matritsa",
     "6) Wireframe torus - its own matrix",
     configureLighting,      false, renderTorusScene,      resizeTorusScene,       33,
     resetTorusScene,       {{&torusAngle, "torusAngle", "torusAngle"}, {}},
     &torusObjectList, true},
    {"7) Фантастический мир со сферами",
     "7) Fantasticheskiy mir so sferami",
     "7) A fantastic world of spheres",
     configureLighting,      false, renderSphereWorld,     resizeSphereWorld,       3,
     resetSphereWorld,      {{&worldAngle, "worldAngle", "worldAngle"}, {}},
     &sphereWorldObjectList, true},
#ifdef MATRIX_TRANSFORMS_EXTRA_SCENE
    extraScene,
#endif
};

// Numbers start at 1 and indexes at 0, so scene 5 is scenes[4]. The number is not checked here:
// the caller keeps it within 1 to sceneCount. The reference is to the table itself, so it stays
// valid for the whole run.
const Scene& sceneNumbered(int number) {
    return scenes[number - 1];
}
