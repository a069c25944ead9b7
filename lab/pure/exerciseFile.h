// Exercises a teacher writes in an editor: a plain text, one "key: value"
// a line, # for a comment, blank lines between. A set's title comes first,
// then each exercise from its "exercise:" line on:
//
//   title: Матрицы шаг за шагом
//   title en: Matrices step by step
//
//   exercise: earth-step          a name of its own: letters, digits, - and _
//   scene: 5                      1 to 7, before anything that names an object
//   frame: 1                      the frame it is shown paused at (0)
//   keys: up, left                arrow keys pressed first, as --keys takes them
//   outside: yes                  the outside view shown (yes) or hidden (no)
//   hide: picture                 an ask hides the picture too until answered
//   edits:                        calls as p prints them, each line indented
//     glTranslatef(150 /* было 105 */, 0, 0)
//   ask: matrix Земля             what the student predicts (below), or
//   target: point Луна eye 0 0 -400   where the student's edits must bring it
//   point: 0 0 15                 the point an ask or target follows (its origin)
//   tolerance: 0.001              how near counts as right (0.001; a pixel is exact)
//   allow: Луна 2 1               an edit allowed: of an object's call and
//   allow: projection 4           argument (from 1), or of the projection's;
//                                 none listed: any edit
//   most edits: 1                 how many arguments may change at most
//   question: Что изменилось?     the question, a line each (Russian, then
//   question en: What changed?    optionally English)
//   hint: Смотрите на столбец 3   hints, given one at a time; a hint's
//   hint en: Look at column 3     English follows it
//
// What can be asked: "matrix OBJECT" (its modelview matrix, the program's
// own where the scene moves the vertices itself, or the projection's: 16
// elements typed row by row), "element OBJECT ROW COLUMN"
// (rows and columns from 0), "product OBJECT K" (the product after call K of
// its chain; typed after each of calls 1 to K, where the first of them that
// parts from the right one is named), "point OBJECT STAGE" (eye: x y z;
// clip: x y z w; ndc: x y z; window: x y in pixels, within the tolerance;
// pixel: the pixel's column and row from the bottom left, as the page names
// it, exactly). Targets: "point OBJECT
// STAGE X Y Z [W]", "inside OBJECT" (the point passes every clip test) and
// "element OBJECT ROW COLUMN VALUE". An object is named by its label in any of
// the lab's scripts ("Луна", "Luna", "Moon"); the projection as "projection".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lab/pure/labText.h"
#include "scenes/notes.h"

constexpr size_t maxExerciseFileBytes = 1024 * 1024;
constexpr int maxExercises = 500;
constexpr int mostExerciseFrame = 3600;  // as far as j goes at once

enum class ExerciseKind {
    matrix,        // predict a matrix
    element,       // predict one element of it
    product,       // predict the product after the first calls of a chain
    point,         // predict a point's coordinates at a stage of the pipeline
    reachPoint,    // bring a point to given coordinates
    keepInside,    // bring a point inside the viewing volume
    reachElement,  // bring an element of a matrix to a value
};

// A stage a point passes: its coordinates there, as the page gives them;
// the last, the pixel it falls in, whole numbers checked exactly.
enum class PointStage { eye, clip, ndc, window, pixel };
constexpr int coordinateCount(PointStage stage) {
    return stage == PointStage::clip ? 4 : stage == PointStage::window || stage == PointStage::pixel ? 2 : 3;
}

constexpr bool isTarget(ExerciseKind kind) {
    return kind == ExerciseKind::reachPoint || kind == ExerciseKind::keepInside ||
           kind == ExerciseKind::reachElement;
}

struct AllowedEdit {
    const NamedObject* object;  // null for the projection's call
    int call;                   // from 1; 0 for any call of the chain
    int argument;               // from 1; 0 for any argument of the call
};

struct Exercise {
    std::string id;
    int line = 0;                 // where its "exercise:" line stands
    int scene = 0;
    int frame = 0;
    std::vector<int> keys;        // toolkit key codes
    std::string edits;            // the start's edits, as p prints them; empty for none
    int outside = 0;              // 1 shown, -1 hidden, 0 as the lab has it
    bool hidesPicture = false;    // an ask hides the scene's picture too, until answered
    bool asked = false;           // an ask or a target given
    ExerciseKind kind = ExerciseKind::matrix;
    const NamedObject* object = nullptr;  // null for the projection
    int row = 0, column = 0;      // element
    int calls = 0;                // product: after so many calls
    PointStage stage = PointStage::eye;
    double point[3] = {0, 0, 0};  // in the object's coordinates
    double target[4] = {0, 0, 0, 0};  // reachPoint's coordinates, reachElement's value
    double tolerance = 0.001;
    std::vector<AllowedEdit> allowed;
    int mostEdits = -1;           // -1: as many as the student likes
    std::string question[2];      // Russian, English
    std::vector<std::string> hints[2];
};

struct ExerciseSet {
    std::string title[2];  // Russian, English
    std::vector<Exercise> exercises;
};

// Reads a set strictly: false with why, "line N: reason", for the first
// line refused; nothing is taken from a set that is refused.
bool parseExercises(const std::string& text, ExerciseSet& result, std::string& why);

// The text of an exercise file: a regular file of at most
// maxExerciseFileBytes; false, with why naming the file, where it is not.
bool readExerciseText(const char* path, std::string& text, std::string& why);

// How many numbers the student types for an ask (16 for a matrix, ...).
int answerCount(const Exercise& exercise);

// The object or projection an exercise is about, as named in a script.
const char* subjectLabel(const Exercise& exercise, Script script);
