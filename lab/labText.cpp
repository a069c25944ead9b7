/*
 * Holds the lab's wording as three constant tables, one per script, and selects from them by a
 * Script value. labText hands out a whole table by reference, so a caller can pick the script once
 * and read its fields from then on. An object's labels come from the NamedObject passed in; a
 * scene's come from what sceneNumbered gives, except the English ones, which are kept here.
 * Nothing is formatted at this point: strings with %s and %d go out as patterns for the caller to
 * fill.
 */
#include "lab/labText.h"

#include "app/sceneTable.h"

namespace {

// Entries bind to LabText's members by position, not by name, so an entry added, removed or moved
// here needs the same change in the other two tables. The sentence on matrix storage is two
// literals with no comma between them, joined into one entry; a comma there would shift what
// follows. The plane names are feminine nominative, to agree with "плоскость", while the edge
// names are instrumental, to fit "за %s краем": the two lists cannot share their words.
const LabText russian = {
    "Матричные преобразования — лаборатория",
    "кадр",
    "пауза",
    "Проекция",
    "глубина стека",
    "своя матрица программы",
    "матрица modelview в OpenGL",
    "видовая матрица",
    "Свет 0",
    "направленный (w = 0)",
    "точечный (w = 1)",
    "матрица modelview в этот момент",
    "в координатах глаза (x, y, z, w), как хранит OpenGL",
    "матрица вызова",
    "произведение после вызова",
    "°",
    "—",
    "Матрица хранится по столбцам: элемент строки r, столбца c — m[c·4 + r]. "
    "* — изменилось с прошлого кадра",
    "h, ? или F1 — все клавиши",
    "P — вся страница; Tab — другой объект",
    "Tab или щелчок по заголовку — цепочка объекта по шагам",
    "▲ выше ещё (колесо, PgUp)",
    "▼ ниже ещё (колесо, PgDn)",
    "Вид со стороны",
    " — в мировых координатах (w)",
    " — в координатах глаза (w)",
    "было",
    "Отказано:",
    "Путь точки (0, 0, 0) объекта по конвейеру",
    "Путь точки %s объекта (щелчок в окне сцены) по конвейеру",
    "в объекте",
    "после вызова %d",
    "в глазу",
    "отсечение",
    "да, запас",
    "нет, за пределом на",
    "NDC (после деления на w)",
    "окно (viewport, глубина 0..1)",
    "пиксель (столбец, строка снизу)",
    "w <= 0: точка за глазом, деления нет",
    "внутри объёма видимости",
    "вне объёма; отсекает плоскость:",
    {"левая", "правая", "нижняя", "верхняя", "ближняя", "дальняя"},
    "Что видно в окне сцены",
    "видно %d пикс. из %d, что он покрывает",
    "не покрывает ни одного пикселя окна",
    "заслонено объектом «%s» (тест глубины): %d пикс.",
    "заслонено линиями (орбиты, сетка): %d пикс.",
    "%s плоскость отсекает %d пикс., которые были бы видны",
    "дальняя плоскость отсекает ещё %d пикс., но их и так заслоняет то, что ближе",
    "за %s краем viewport (%s): %d %% его",
    {"левым", "правым", "нижним", "верхним"},
    "грани, обращённые от глаза, отброшены (GL_CULL_FACE): %d пикс.",
    "пауза (пробел) — и страница сочтёт, что видно в окне сцены",
    "видно не всё:",
    "заслонено «%s»",
    "отсекает %s плоскость",
    "за %s краем",
    {"", "не число", "ось поворота (0, 0, 0)", "следующий вызов — из другой части цепочки",
     "left = right или bottom = top", "near = far", "near <= 0 в перспективе",
     "угол обзора вне (0, 180)", "aspect <= 0",
     "матрица не обратима во float: объёма видимости нет",
     "набран другой вызов, не выбранный", "не столько аргументов, сколько у вызова",
     "до этого кадра больше 3600 кадров: n или пробел"},
};

// The same Russian in plain ASCII, so it can be drawn with a font that has nothing else. That goes
// for signs as well as letters: ^ and v stand for the arrows, - for the dash, * for the dot in the
// index, and straight quotes for «». The degree sign becomes " grad" with a leading space, since a
// word, unlike °, must stand apart from the number before it. An apostrophe marks a soft or hard
// sign.
const LabText transliterated = {
    "Matrichnye preobrazovaniya - laboratoriya",
    "kadr",
    "pauza",
    "Proektsiya",
    "glubina steka",
    "svoya matritsa programmy",
    "matritsa modelview v OpenGL",
    "vidovaya matritsa",
    "Svet 0",
    "napravlennyy (w = 0)",
    "tochechnyy (w = 1)",
    "matritsa modelview v etot moment",
    "v koordinatakh glaza (x, y, z, w), kak khranit OpenGL",
    "matritsa vyzova",
    "proizvedenie posle vyzova",
    " grad",
    "-",
    "Matritsa khranitsya po stolbtsam: element stroki r, stolbtsa c - m[c*4 + r]. "
    "* - izmenilos' s proshlogo kadra",
    "h, ? ili F1 - vse klavishi",
    "P - vsya stranitsa; Tab - drugoy ob'ekt",
    "Tab ili shchelchok po zagolovku - tsepochka ob'ekta po shagam",
    "^ vyshe eshche (koleso, PgUp)",
    "v nizhe eshche (koleso, PgDn)",
    "Vid so storony",
    " - v mirovykh koordinatakh (w)",
    " - v koordinatakh glaza (w)",
    "bylo",
    "Otkazano:",
    "Put' tochki (0, 0, 0) ob'ekta po konveyeru",
    "Put' tochki %s ob'ekta (shchelchok v okne stseny) po konveyeru",
    "v ob'ekte",
    "posle vyzova %d",
    "v glazu",
    "otsechenie",
    "da, zapas",
    "net, za predelom na",
    "NDC (posle deleniya na w)",
    "okno (viewport, glubina 0..1)",
    "piksel' (stolbets, stroka snizu)",
    "w <= 0: tochka za glazom, deleniya net",
    "vnutri ob'yoma vidimosti",
    "vne ob'yoma; otsekaet ploskost':",
    {"levaya", "pravaya", "nizhnyaya", "verkhnyaya", "blizhnyaya", "dal'nyaya"},
    "Chto vidno v okne stseny",
    "vidno %d piks. iz %d, chto on pokryvaet",
    "ne pokryvaet ni odnogo pikselya okna",
    "zasloneno ob'ektom \"%s\" (test glubiny): %d piks.",
    "zasloneno liniyami (orbity, setka): %d piks.",
    "%s ploskost' otsekaet %d piks., kotorye byli by vidny",
    "dal'nyaya ploskost' otsekaet eshchyo %d piks., no ikh i tak zaslonyaet to, chto blizhe",
    "za %s kraem viewport (%s): %d %% ego",
    {"levym", "pravym", "nizhnim", "verkhnim"},
    "grani, obrashchyonnye ot glaza, otbrosheny (GL_CULL_FACE): %d piks.",
    "pauza (probel) - i stranitsa sochtyot, chto vidno v okne stseny",
    "vidno ne vsyo:",
    "zasloneno \"%s\"",
    "otsekaet %s ploskost'",
    "za %s kraem",
    {"", "ne chislo", "os' povorota (0, 0, 0)", "sleduyushchiy vyzov - iz drugoy chasti tsepochki",
     "left = right ili bottom = top", "near = far", "near <= 0 v perspektive",
     "ugol obzora vne (0, 180)", "aspect <= 0",
     "matritsa ne obratima vo float: ob'yoma vidimosti net",
     "nabran drugoy vyzov, ne vybrannyy", "ne stol'ko argumentov, skol'ko u vyzova",
     "do etogo kadra bol'she 3600 kadrov: n ili probel"},
};

// The patterns take the same %s and %d in the same order as the Russian ones, so one formatting
// call serves whichever table is in use; a reworded sentence must keep that order. %% prints a
// single percent sign: "%d %%" with 40 gives "40 %". In the storage rule m[c*4 + r], row 0 of
// column 3 is m[12] and row 1 of it is m[13]. English is not pure ASCII either: the dash, °, ▲ and
// ▼ need their glyphs.
const LabText english = {
    "Matrix transformations — lab",
    "frame",
    "paused",
    "Projection",
    "stack depth",
    "the program's own matrix",
    "OpenGL's modelview matrix",
    "view matrix",
    "Light 0",
    "directional (w = 0)",
    "a point light (w = 1)",
    "the modelview matrix at that moment",
    "in eye coordinates (x, y, z, w), as OpenGL keeps it",
    "this call's matrix",
    "the product after this call",
    "°",
    "—",
    "Stored by columns: the element of row r, column c is m[c*4 + r]. "
    "* changed since the frame before",
    "h, ? or F1: every key",
    "P: the whole page; Tab: another object",
    "Tab or a click on a heading: the object's chain step by step",
    "▲ more above (wheel, PgUp)",
    "▼ more below (wheel, PgDn)",
    "Outside view",
    " — in world space (w)",
    " — in the camera's eye space (w)",
    "was",
    "Refused:",
    "The path of the object's point (0, 0, 0) through the pipeline",
    "The path of the object's point %s (clicked in the scene pane) through the pipeline",
    "object",
    "after call %d",
    "eye",
    "clip",
    "held, by",
    "failed, by",
    "NDC (after the division by w)",
    "window (viewport, depth 0..1)",
    "pixel (column, row from the bottom)",
    "w <= 0: the point is behind the eye, no division",
    "inside the viewing volume",
    "outside the volume; clipped by the plane:",
    {"left", "right", "bottom", "top", "near", "far"},
    "What the scene pane shows of it",
    "shown: %d of the %d px it covers",
    "it covers no pixel of the pane",
    "hidden behind %s (the depth test): %d px",
    "hidden behind lines (orbits, the grid): %d px",
    "the %s plane cuts off %d px that would show",
    "the far plane cuts off %d px more, hidden anyway behind what is nearer",
    "beyond the %s edge of the viewport (%s): %d %% of it",
    {"left", "right", "bottom", "top"},
    "faces turned away from the eye, culled (GL_CULL_FACE): %d px",
    "Space (pause): the page counts what the scene pane shows of it",
    "not all shown:",
    "behind %s",
    "cut by the %s plane",
    "beyond the %s edge",
    {"", "not a number", "a rotation about (0, 0, 0)", "the next call belongs to another part of the chain",
     "left = right or bottom = top", "near = far", "near <= 0 in a perspective",
     "a field of view outside (0, 180)", "aspect <= 0",
     "no inverse in float: the matrix has no viewing volume",
     "another call typed than the one selected", "not as many arguments as the call takes",
     "more than 3600 frames to that frame: n or Space"},
};

// In scene order, scene 1 first, with the number written into each label: reordering the scenes
// means renumbering the text too. The array's size is sceneCount, so a label too many does not
// compile, but one too few leaves a null pointer at the end.
const char* const englishSceneLabels[sceneCount] = {
    "1) A simple atom model",
    "2) The bar in an orthographic projection",
    "3) The bar in a perspective projection",
    "4) The atom in perspective",
    "5) The \"Sun-Earth-Moon\" system",
    "6) Wireframe torus - its own matrix",
    "7) A fantastic world of spheres",
};

}  // namespace

// The tables have static storage, so the reference stays valid for the whole run, and changing
// script only means asking again; text fetched earlier keeps its old script.
const LabText& labText(Script script) {
    switch (script) {
        case Script::russian: return russian;
        case Script::transliterated: return transliterated;
        // English leaves the switch for the return below it. With no default, a compiler that
        // checks switches over enums can point out a Script added without a case, and a value
        // outside the enum still gets a table.
        case Script::english: break;
    }
    return english;
}

// Returns the object's own pointer without copying the text, so the label lasts only as long as
// what the object points to or holds. No script falls back to another when a label is missing.
const char* labelOf(const NamedObject& object, Script script) {
    switch (script) {
        case Script::russian: return object.label;
        case Script::transliterated: return object.latinLabel;
        case Script::english: break;
    }
    return object.englishLabel;
}

// Scenes count from 1. The number is not checked here, so the caller must keep it within 1 to
// sceneCount.
const char* sceneLabel(int scene, Script script) {
    switch (script) {
        case Script::russian: return sceneNumbered(scene).menuLabel;
        case Script::transliterated: return sceneNumbered(scene).latinLabel;
        case Script::english: break;
    }
    // The array counts from 0: scene 1 reads element 0 and scene 7 element 6.
    return englishSceneLabels[scene - 1];
}
