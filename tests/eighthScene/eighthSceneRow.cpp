// The eighth scene's row, which the scene table adds after the seven in a
// build that asks for it (MATRIX_TRANSFORMS_EXTRA_SCENE).
#include "app/lighting.h"
#include "app/sceneTable.h"
#include "tests/eighthScene/turntable.h"

const Scene extraScene = {
    "8) Куб на поворотном столе",
    "8) Kub na povorotnom stole",
    "8) A cube on a turntable",
    configureLighting, false, renderTurntable, resizeTurntable, 100,
    resetTurntable, {{&turntableAngle, "turntableAngle", "turntableAngle"}, {}},
    &turntableObjectList, true};
