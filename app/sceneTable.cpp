#include "app/sceneTable.h"

#include "app/lighting.h"
#include "scenes/atomScenes.h"
#include "scenes/barScenes.h"
#include "scenes/solarSystem.h"
#include "scenes/sphereWorld.h"
#include "scenes/torusScene.h"

// The title and labels are UTF-8, as the toolkits on Linux and macOS expect.
const char* const windowTitle = "Матричные преобразования";

const Scene scenes[sceneCount] = {
    {"1) Простая модель атома",
     "1) Prostaya model' atoma",
     configureLighting,      false, renderAtom,            resizeAtom,            100,
     resetAtom,             {&atomAngle, nullptr},            &atomObjectList, false},
    {"2) Брусок в ортогональной проекции",
     "2) Brusok v ortogonal'noy proektsii",
     configureLighting,      true,  renderOrthoBar,        resizeOrthoBar,        100,
     resetBar,              {nullptr, nullptr},              &orthoBarObjectList, false},
    {"3) Брусок в перспективной проекции",
     "3) Brusok v perspektivnoy proektsii",
     configureLighting,      true,  renderPerspectiveBar,  resizePerspectiveBar,  100,
     resetBar,              {nullptr, nullptr},              &perspectiveBarObjectList, true},
    {"4) Модель атома в перспективе",
     "4) Model' atoma v perspektive",
     configureLighting,      false, renderPerspectiveAtom, resizePerspectiveAtom, 100,
     resetPerspectiveAtom,  {&perspectiveAtomAngle, nullptr}, &perspectiveAtomObjectList, true},
    {"5) Система \"Солнце-Земля-Луна\"",
     "5) Sistema \"Solntse-Zemlya-Luna\"",
     configureSolarLighting, true,  renderSolarSystem,     resizeSolarSystem,     100,
     resetSolarSystem,      {&earthAngle, &moonAngle},       &solarSystemObjectList, true},
    {"6) Каркасный тор - своя матрица",
     "6) Karkasnyy tor - svoya matritsa",
     configureLighting,      false, renderTorusScene,      resizeTorusScene,       33,
     resetTorusScene,       {&torusAngle, nullptr},           &torusObjectList, true},
    {"7) Фантастический мир со сферами",
     "7) Fantasticheskiy mir so sferami",
     configureLighting,      false, renderSphereWorld,     resizeSphereWorld,       3,
     resetSphereWorld,      {&worldAngle, nullptr},           &sphereWorldObjectList, true},
};

const Scene& sceneNumbered(int number) {
    return scenes[number - 1];
}
