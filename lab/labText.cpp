#include "lab/labText.h"

#include "app/sceneTable.h"

namespace {

const LabText russian = {
    "Матричные преобразования",
    "Матрицы",
    "кадр",
    "пауза",
    "Проекция",
    "глубина стека",
    "своя матрица программы",
    "матрица modelview в OpenGL",
    "видовая матрица",
    "Матрица хранится по столбцам: элемент строки r, столбца c — m[c·4 + r]",
    "Пробел — пауза, n — кадр, r — сброс, m — окно матриц, p — печать, s — снимок, f — экран",
};

const LabText transliterated = {
    "Matrichnye preobrazovaniya",
    "Matritsy",
    "kadr",
    "pauza",
    "Proektsiya",
    "glubina steka",
    "svoya matritsa programmy",
    "matritsa modelview v OpenGL",
    "vidovaya matritsa",
    "Matritsa khranitsya po stolbtsam: element stroki r, stolbtsa c - m[c*4 + r]",
    "Probel - pauza, n - kadr, r - sbros, m - okno matrits, p - pechat', s - snimok, f - ekran",
};

const LabText english = {
    "Matrix transformations",
    "Matrices",
    "frame",
    "paused",
    "Projection",
    "stack depth",
    "the program's own matrix",
    "OpenGL's modelview matrix",
    "view matrix",
    "Stored by columns: the element of row r, column c is m[c*4 + r]",
    "Space pause, n next frame, r reset, m matrix window, p print, s save PNG, f full screen",
};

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

const LabText& labText(Script script) {
    switch (script) {
        case Script::russian: return russian;
        case Script::transliterated: return transliterated;
        case Script::english: break;
    }
    return english;
}

const char* labelOf(const NamedObject& object, Script script) {
    switch (script) {
        case Script::russian: return object.label;
        case Script::transliterated: return object.latinLabel;
        case Script::english: break;
    }
    return object.englishLabel;
}

const char* sceneLabel(int scene, Script script) {
    switch (script) {
        case Script::russian: return sceneNumbered(scene).menuLabel;
        case Script::transliterated: return sceneNumbered(scene).latinLabel;
        case Script::english: break;
    }
    return englishSceneLabels[scene - 1];
}
