#include "lab/pure/builtinExercises.h"

// Written as a teacher writes a set (lab/pure/exerciseFile.h), and read by the
// same reader. The figures in the questions assume the lab's own window, 800
// x 300, where the scene pane is 300 x 300.
const char* const builtinExerciseText = R"(# The lab's own set: the README's class exercises, checked, and a target in every scene.
title: Матричные преобразования: упражнения лаборатории
title en: Matrix transformations: the lab's exercises

exercise: earth-matrix
scene: 5
frame: 1
ask: matrix Земля
tolerance: 0.01
question: Кадр 1: Земля повернулась вокруг Солнца на 5°. Какова её матрица modelview?
question: Наберите 16 элементов по строкам.
question en: Frame 1: the Earth has turned 5° around the Sun. What is its modelview matrix?
question en: Type its 16 elements row by row.
hint: Цепочка: glTranslatef(0, 0, -300), glRotatef(rotationX = 0, 1, 0, 0), glRotatef(5, 0, 1, 0), glTranslatef(105, 0, 0).
hint en: The chain: glTranslatef(0, 0, -300), glRotatef(rotationX = 0, 1, 0, 0), glRotatef(5, 0, 1, 0), glTranslatef(105, 0, 0).
hint: Последний столбец — место Земли: (105 cos 5°, 0, −300 − 105 sin 5°).
hint en: The last column is the Earth's place: (105 cos 5°, 0, −300 − 105 sin 5°).

exercise: flipped-y
scene: 1
ask: element projection 1 1
tolerance: 0.00001
question: В сцене 1 +Y смотрит вниз. Каков элемент (1, 1) матрицы проекции glOrtho?
question en: In scene 1 +Y points down. What is element (1, 1) of glOrtho's projection matrix?
hint: Элемент (1, 1) матрицы glOrtho равен 2 / (top − bottom).
hint en: Element (1, 1) of glOrtho's matrix is 2 / (top − bottom).

exercise: nucleus-up
scene: 1
keys: up
ask: matrix Ядро
tolerance: 0.001
question: Стрелка вверх нажата один раз. Какова матрица ядра? 16 элементов по строкам.
question en: The up arrow has been pressed once. What is the nucleus's matrix? 16 elements row by row.
hint: Нажатие поворачивает на −5° вокруг X: glRotatef(rotationX, 1, 0, 0) после glTranslatef(0, 0, -100).
hint en: A press turns by −5° about X: glRotatef(rotationX, 1, 0, 0) after glTranslatef(0, 0, -100).

exercise: earth-product
scene: 5
ask: product Земля 4
tolerance: 0.001
question: Кадр 0. Наберите произведение после каждого из четырёх вызовов цепочки Земли
question: (4 матрицы по 16 чисел подряд) или только после четвёртого.
question en: Frame 0. Type the product after each of the four calls of the Earth's chain
question en: (4 matrices of 16 numbers one after another), or only the one after the fourth.
hint: В кадре 0 оба поворота — на 0°: их матрицы единичные.
hint en: At frame 0 both rotations are by 0°: their matrices are the identity.

exercise: earth-swapped
scene: 5
frame: 3
edits:
  5) Система "Солнце-Земля-Луна"
  Земля
    glTranslatef(0, 0, -300)
    glRotatef(0 /* rotationX */, 1, 0, 0)
    glTranslatef(105, 0, 0)
    glRotatef(0 /* earthAngle */, 0, 1, 0)
ask: point Земля eye
tolerance: 0.01
question: Кадр 3. В цепочке Земли перенос на 105 стоит теперь перед поворотом на earthAngle.
question: Где центр Земли в координатах глаза? Наберите x, y и z.
question en: Frame 3. In the Earth's chain the translation by 105 now comes before the turn by earthAngle.
question en: Where is the Earth's centre in eye coordinates? Type x, y and z.
hint: Поворот после переноса поворачивает Землю вокруг её собственной оси.
hint en: A turn after the translation turns the Earth about its own axis.

exercise: earth-window
scene: 5
hide: picture
ask: point Земля pixel
question: Кадр 0. В какой пиксель окна сцены попадает центр Земли? Наберите его столбец и строку (строки снизу).
question en: Frame 0. Which pixel of the scene pane does the Earth's centre fall in? Type its column and row (rows from the bottom).
hint: Центр Земли в координатах глаза — (105, 0, −300); угол обзора 45°, окно 300 × 300.
hint en: The Earth's centre in eye coordinates is (105, 0, −300); the field of view is 45°, the pane 300 x 300.
hint: x_ndc = x / (−z tg 22.5°), x окна = 150 (x_ndc + 1); пиксель — целые части x и y окна.
hint en: x_ndc = x / (−z tan 22.5°), window x = 150 (x_ndc + 1); the pixel is the whole parts of the window's x and y.

exercise: moon-clip
scene: 5
frame: 21
outside: yes
ask: point Луна clip
tolerance: 0.01
question: Кадр 21. Каковы координаты отсечения (x, y, z, w) центра Луны? Какой из шести тестов не выполнен?
question en: Frame 21. What are the clip coordinates (x, y, z, w) of the Moon's centre? Which of the six tests fails?
hint: w = −z глаза; z отсечения = (f + n) / (n − f) · z + 2 f n / (n − f), n = 1, f = 425.
hint en: w = −z in the eye; clip z = (f + n) / (n − f) · z + 2 f n / (n − f), n = 1, f = 425.

exercise: atom-upright
scene: 1
target: element projection 1 1 0.01
tolerance: 0.000001
allow: projection 3
allow: projection 4
most edits: 2
question: Поставьте атом прямо (+Y вверх), изменив только вызов проекции.
question en: Stand the atom upright (+Y up) by changing the projection's call alone.
hint: Выберите проекцию (Tab после последнего объекта) и поменяйте местами bottom и top.
hint en: Select the projection (Tab past the last object) and swap bottom and top.

exercise: bar-side
scene: 2
point: 0 0 100
target: point Брусок eye 100 0 0
tolerance: 0.01
allow: Брусок 2
most edits: 1
question: Поверните брусок одним аргументом так, чтобы центр его переднего торца (0, 0, 100) оказался справа: (100, 0, 0) в координатах глаза.
question en: Turn the bar with one argument so that the centre of its front end (0, 0, 100) comes to the right: (100, 0, 0) in eye coordinates.
hint: Поворот вокруг Y на 90° переводит +Z в +X.
hint en: A turn of 90° about Y takes +Z to +X.

exercise: bar-far-end
scene: 3
keys: up
outside: yes
point: 50 50 -100
target: inside Брусок
allow: projection 4
most edits: 1
question: Брусок наклонён на 5°, и угол (50, 50, −100) его дальнего торца за дальней плоскостью.
question: Одним аргументом gluPerspective верните его в объём видимости.
question en: The bar is tilted by 5°, and the corner (50, 50, −100) of its far end lies beyond the far plane.
question en: Bring it back into the viewing volume with one argument of gluPerspective.
hint: Угол теперь в 404 единицах от глаза.
hint en: The corner is now 404 units from the eye.

exercise: atom-nearer
scene: 4
target: point Ядро eye 0 0 -150
tolerance: 0.01
allow: Ядро 1
most edits: 1
question: Приблизьте атом: ядро должно оказаться в 150 единицах перед глазом. Одно изменение.
question en: Bring the atom nearer: the nucleus must come 150 units in front of the eye. One edit.

exercise: moon-far-side
scene: 5
target: point Луна eye 75 0 -300
tolerance: 0.01
allow: Луна 5
allow: Луна 6
most edits: 1
question: Кадр 0. Переставьте Луну на другую сторону Земли, между Землёй и Солнцем, одним аргументом.
question en: Frame 0. Put the Moon on the other side of the Earth, between it and the Sun, with one argument.
hint: Луна стоит в 30 единицах от Земли по её оси x.
hint en: The Moon stands 30 units from the Earth along its x axis.

exercise: torus-farther
scene: 6
target: point Тор eye 0 0 -4
tolerance: 0.001
allow: Тор
most edits: 1
question: Отодвиньте тор так, чтобы его центр был в 4 единицах перед глазом, изменив собственную матрицу программы.
question en: Move the torus back so that its centre is 4 units in front of the eye, by changing the program's own matrix.
hint: Перенос — элементы 12, 13 и 14 собственной матрицы.
hint en: The translation is elements 12, 13 and 14 of the program's own matrix.

exercise: walk-to-torus
scene: 7
target: point Тор eye 0 0 -1.5
tolerance: 0.01
most edits: 0
question: Подойдите камерой к тору (стрелками, без правок), чтобы он оказался в 1,5 единицы прямо перед глазом.
question en: Walk the camera up to the torus (with the arrows, no edits) until it is 1.5 units straight ahead of the eye.
hint: Шаг камеры — 0,1 единицы; тор стоит в 2,5 единицы впереди.
hint en: The camera's step is 0.1 units; the torus stands 2.5 units ahead.
)";
