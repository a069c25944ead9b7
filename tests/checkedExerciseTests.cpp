// Exercises the lab checks: the lab's own set answered right and wrong
// through the lab's keys, its targets reached by the intended edit and
// refused for a near miss; a typed matrix with two wrong elements marks
// exactly those two; exercise files refused with their exact messages; and
// the progress file written, read back, damaged and recovered. The right
// answers are worked out here from the scenes' figures (the Earth 105 from
// the Sun, 300 in front of the eye, 5 degrees a frame; a 45 degree field of
// view; glOrtho's 100 and 200), not read from the lab.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lab/pure/builtinExercises.h"
#include "lab/pure/exerciseFile.h"
#include "lab/pure/exerciseProgress.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labExercises.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/outsidePane.h"
#include "platform/glHeaders.h"
#include "platform/stateStore.h"
#include "tests/labHarness.h"

namespace {

// The exercises' set in use (null where none is), and the answer checked
// (null before one is).
const ExerciseSet* exerciseSetShown() {
    return lab.exercises.hasSet ? &lab.exercises.set : nullptr;
}
const AnswerVerdict* answerVerdict() {
    return lab.exercises.checked ? &lab.exercises.verdict : nullptr;
}

constexpr double degree = 3.14159265358979323846 / 180.0;

// The progress kept in a folder of the test's own, empty at the start.
class StateFolder {
public:
    StateFolder() {
        const char* before = std::getenv("XDG_STATE_HOME");
        if (before != nullptr) before_ = before;
        char name[] = "/tmp/exerciseStateXXXXXX";
        folder_ = mkdtemp(name);
        setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    }
    ~StateFolder() {
        std::system(("rm -rf '" + folder_ + "'").c_str());
        setenv("XDG_STATE_HOME", before_.c_str(), 1);  // the run's own, as the tests' main made it
    }
    std::string path(const char* name) const { return folder_ + "/matrix-transforms/" + name; }

private:
    std::string folder_;
    std::string before_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A matrix as the student types it, row by row.
std::string typedRows(const double m[16]) {
    std::string text;
    for (int k = 0; k < 16; ++k) {
        char number[40];
        std::snprintf(number, sizeof number, "%s%.6f", k > 0 ? " " : "", m[k]);
        text += number;
    }
    return text;
}

std::string typedList(const std::vector<double>& values) {
    std::string text;
    for (size_t k = 0; k < values.size(); ++k) {
        char number[40];
        std::snprintf(number, sizeof number, "%s%.6f", k > 0 ? " " : "", values[k]);
        text += number;
    }
    return text;
}

class CheckedExercise : public harness::LabAtDesignSize {
protected:
    void SetUp() override {
        harness::LabAtDesignSize::SetUp();
        state_ = new StateFolder;
        resetLab(harness::labDefaults());  // the progress read from the test's folder
    }
    void TearDown() override {
        setStartExercises(nullptr);  // a later start shows none
        delete state_;
        harness::LabAtDesignSize::TearDown();
    }
    // The lab's own exercise of that name shown, through e.
    void showExercise(const char* id) {
        for (int k = 0; k < 40; ++k) {
            labKey('e', false);
            if (lab.exercises.shown() != nullptr && lab.exercises.shown()->id == id) return;
        }
        FAIL() << "no exercise " << id;
    }
    // a, the text, Enter.
    void answer(const std::string& text) {
        labKey('a', false);
        for (char c : text) labKey(static_cast<unsigned char>(c), false);
        labKey('\r', false);
    }
    // The frame shown drawn again, as the toolkit does once an edit posts it.
    void redraw() {
        glutSetWindow(lab.panes.scene);
        onLabDisplay();
    }
    // From nothing selected (Escape), Tab so many times, then over the page:
    // down to a call and right to an argument. No Tab: from where the selection is.
    void selectArgument(int tabs, int call, int argument) {
        if (tabs > 0) labKey(27, false);
        for (int k = 0; k < tabs; ++k) labKey('\t', false);
        glutSetWindow(lab.panes.page);
        for (int k = 0; k < call; ++k) labSpecialKey(GLUT_KEY_DOWN, false, 0, 0);
        for (int k = 0; k < argument; ++k) labSpecialKey(GLUT_KEY_RIGHT, false, 0, 0);
        glutSetWindow(lab.panes.scene);
    }
    void typeValue(const std::string& text) {
        for (char c : text) labKey(static_cast<unsigned char>(c), false);
        labKey('\r', false);
        redraw();
    }
    StateFolder* state_ = nullptr;
};

// The right answers of the asks, from the figures.
void earthAtFrame1(double m[16]) {
    const double c = std::cos(5 * degree), s = std::sin(5 * degree);
    const double rows[16] = {c, 0, s, 105 * c, 0, 1, 0, 0, -s, 0, c, -300 - 105 * s, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k) m[k] = rows[k];
}

void translation(double x, double y, double z, double m[16]) {
    const double rows[16] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k) m[k] = rows[k];
}

TEST_F(CheckedExercise, AMatrixWithTwoWrongElementsMarksExactlyThoseTwo) {
    showExercise("earth-matrix");
    double m[16];
    earthAtFrame1(m);
    double wrong[16];
    for (int k = 0; k < 16; ++k) wrong[k] = m[k];
    wrong[2] = -wrong[2];    // row 0, column 2: the sine's sign
    wrong[11] = -300 + 9.15;  // row 2, column 3
    answer(typedRows(wrong));
    ASSERT_NE(nullptr, answerVerdict());
    EXPECT_FALSE(answerVerdict()->right);
    ASSERT_EQ(16u, answerVerdict()->wrong.size());
    for (int k = 0; k < 16; ++k) EXPECT_EQ(k == 2 || k == 11, bool(answerVerdict()->wrong[k])) << k;
    EXPECT_FALSE(lab.exercises.solved);
    EXPECT_TRUE(harness::pageHas(labText(Script::russian).hidden));  // still hidden
    answer(typedRows(m));
    EXPECT_TRUE(answerVerdict()->right);
    EXPECT_TRUE(lab.exercises.solved);
    EXPECT_FALSE(harness::pageHas(labText(Script::russian).hidden));
}

// Each ask of the lab's own set answered wrong (refused, what is wrong
// marked) and then right (accepted).
TEST_F(CheckedExercise, EveryAskOfTheLabsOwnSetRightAndWrong) {
    const double f = 1.0 / std::tan(22.5 * degree);
    double earth[16], nucleus[16], sunPlace[16], earthPlace[16];
    earthAtFrame1(earth);
    // The up arrow turns by -5 degrees about x.
    const double c = std::cos(-5 * degree), s = std::sin(-5 * degree);
    const double nucleusRows[16] = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, -100, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k) nucleus[k] = nucleusRows[k];
    translation(0, 0, -300, sunPlace);
    translation(105, 0, -300, earthPlace);
    // The Moon at frame 21: the Earth 105 degrees round, the Moon 315 round it.
    const double e = 105 * degree, mo = 315 * degree;
    const double local[3] = {30 * std::cos(mo) + 105, 0, -30 * std::sin(mo)};
    const double eye[3] = {local[0] * std::cos(e) + local[2] * std::sin(e), 0,
                           -local[0] * std::sin(e) + local[2] * std::cos(e) - 300};
    const double n = 1, far = 425;
    const std::vector<double> moonClip = {f * eye[0], 0, (far + n) / (n - far) * eye[2] + 2 * far * n / (n - far),
                                          -eye[2]};
    struct Case {
        const char* id;
        std::string right;
        std::string wrong;
        std::vector<int> wrongMarked;
    } cases[] = {
        {"earth-matrix", typedRows(earth), typedRows(sunPlace), {2, 3, 8, 11}},  // cos 5° is within 0.01 of 1
        {"flipped-y", "-0.01", "0.01", {0}},
        {"nucleus-up", typedRows(nucleus), typedRows(sunPlace), {5, 6, 9, 10, 11}},
        {"earth-product", typedRows(earthPlace), typedRows(sunPlace), {3}},
        // The translation before the turn: the Earth spins where it stands (exercise 12).
        {"earth-swapped", typedList({105, 0, -300}),
         typedList({105 * std::cos(15 * degree), 0, -300 - 105 * std::sin(15 * degree)}), {0, 2}},
        // The pixel the Earth's centre falls in, x = 150 (1 + f 105 / 300) = 276.7 and y =
        // 150: column 276, row 150; the pixel after it, 277, is no answer.
        {"earth-window", typedList({std::floor(150 * (1 + f * 105 / 300)), 150}),
         typedList({std::floor(150 * (1 + f * 105 / 300)) + 1, 150}), {0}},
        {"moon-clip", typedList(moonClip), typedList({moonClip[0], 0, moonClip[3], moonClip[3]}), {2}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        showExercise(row.id);
        answer(row.wrong);
        ASSERT_NE(nullptr, answerVerdict());
        EXPECT_FALSE(answerVerdict()->right);
        std::vector<int> marked;
        for (size_t k = 0; k < answerVerdict()->wrong.size(); ++k)
            if (answerVerdict()->wrong[k]) marked.push_back(int(k));
        EXPECT_EQ(row.wrongMarked, marked);
        answer(row.right);
        EXPECT_TRUE(answerVerdict()->right);
        EXPECT_TRUE(lab.exercises.solved);
    }
}

// The page says what to type for each kind of ask, and how many numbers
// were wanted where another count was typed.
TEST_F(CheckedExercise, ThePageSaysWhatToTypeForEachAsk) {
    const struct {
        const char* id;
        const char* how;
    } cases[] = {
        {"earth-matrix", "a — ответить: 16 чисел через пробел (матрица по строкам), Enter"},
        {"flipped-y", "a — ответить: одно число, Enter"},
        {"earth-product", "a — ответить: 16 чисел (произведение после вызова 4 по строкам) или 64, "
                          "после каждого вызова, Enter"},
        {"earth-swapped", "a — ответить: x, y и z через пробел, Enter"},
        {"earth-window", "a — ответить: столбец и строку пикселя (строки снизу) через пробел, Enter"},
        {"moon-clip", "a — ответить: x, y, z и w через пробел, Enter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        showExercise(c.id);
        EXPECT_TRUE(harness::pageHas(c.how));
    }
    showExercise("flipped-y");
    answer("1 2");
    EXPECT_TRUE(harness::pageHas("нужно чисел: 1, набрано: 2"));
}

// What a page shows as numbers a student could read an answer off: each
// block of four matrix rows (row by row), its last column, each cell, and
// each parenthesised list of numbers in a line of text.
std::vector<std::vector<double>> numbersShown(const Page& page) {
    std::vector<std::vector<double>> shown;
    auto number = [](const std::string& text, double& value) {
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        return end != text.c_str() && *end == '\0';
    };
    for (size_t k = 0; k < page.lines.size(); ++k) {
        const PageLine& line = page.lines[k];
        if (line.kind == PageLine::matrixRow) {
            for (const std::string& cell : line.cells) {
                double value;
                if (number(cell, value)) shown.push_back({value});
            }
            if (k + 3 >= page.lines.size() || (k > 0 && page.lines[k - 1].kind == PageLine::matrixRow)) continue;
            std::vector<double> block, column;
            for (size_t r = 0; r < 4 && page.lines[k + r].kind == PageLine::matrixRow; ++r)
                for (int c = 0; c < 4; ++c) {
                    double value;
                    if (!number(page.lines[k + r].cells[c], value)) continue;
                    block.push_back(value);
                    if (c == 3 && r < 3) column.push_back(value);
                }
            shown.push_back(block);
            shown.push_back(column);
            continue;
        }
        for (size_t open = line.text.find('('); open != std::string::npos;
             open = line.text.find('(', open + 1)) {
            const size_t close = line.text.find(')', open);
            if (close == std::string::npos) break;
            std::vector<double> list;
            std::string piece;
            const std::string inside = line.text.substr(open + 1, close - open - 1) + ",";
            for (char c : inside) {
                if (c != ',') {
                    if (c != ' ') piece += c;
                    continue;
                }
                double value;
                if (number(piece, value)) list.push_back(value);
                piece.clear();
            }
            if (!list.empty()) shown.push_back(list);
        }
    }
    return shown;
}

// An open ask shows its answer nowhere the student can look: on the page,
// whichever object or the projection is selected (the object's own matrix,
// any other chain's product that shares its calls, a one-call chain's own
// matrix, a point as a matrix's last column or on another path), nor the
// failing face of a point in the outside view.
TEST_F(CheckedExercise, AnOpenAskShowsItsAnswerNowhere) {
    for (const char* id : {"earth-matrix", "flipped-y", "nucleus-up", "earth-product", "earth-swapped",
                           "earth-window", "moon-clip"}) {
        SCOPED_TRACE(id);
        showExercise(id);
        redraw();
        std::vector<double> answer;
        ASSERT_TRUE(rightValues(*lab.exercises.shown(), lab.notes.shown, lab.exercises.shown()->calls, answer));
        const double tolerance = std::fmax(lab.exercises.shown()->tolerance, 1e-3);
        auto same = [&](const std::vector<double>& shown) {
            if (shown.size() != answer.size()) return false;
            for (size_t k = 0; k < shown.size(); ++k)
                if (std::fabs(shown[k] - answer[k]) > tolerance * std::fmax(1.0, std::fabs(answer[k])))
                    return false;
            return true;
        };
        for (int tabs = 0; tabs <= lab.notes.shown.count + 1; ++tabs) {
            labKey(27, false);
            for (int k = 0; k < tabs; ++k) labKey('\t', false);
            layOutPage(500, 300);
            for (const std::vector<double>& shown : numbersShown(lab.page.page))
                EXPECT_FALSE(same(shown)) << tabs << " Tabs: " << shown.size() << " numbers shown";
        }
    }
    // moon-clip: the Moon's centre fails z <= w; the outside view outlines the far face once answered.
    showExercise("moon-clip");
    redraw();
    const int before = harness::outsidePixelsOf(followedColour);
    revealAnswer();
    redraw();
    EXPECT_GT(harness::outsidePixelsOf(followedColour), before + 50) << "the far face outlined";
}

// A product typed after each call names the first call where it parts.
TEST_F(CheckedExercise, AProductTypedAfterEachCallNamesWhereItParts) {
    showExercise("earth-product");
    double sunPlace[16], earthPlace[16], wrongSecond[16];
    translation(0, 0, -300, sunPlace);
    translation(105, 0, -300, earthPlace);
    translation(105, 0, -300, wrongSecond);  // the translation by 105 put too early
    answer(typedRows(sunPlace) + " " + typedRows(wrongSecond) + " " + typedRows(sunPlace) + " " +
           typedRows(earthPlace));
    ASSERT_NE(nullptr, answerVerdict());
    EXPECT_FALSE(answerVerdict()->right);
    EXPECT_EQ(2, answerVerdict()->partedAfter);
    EXPECT_TRUE(answerVerdict()->wrong[3]);
    answer(typedRows(sunPlace) + " " + typedRows(sunPlace) + " " + typedRows(sunPlace) + " " +
           typedRows(earthPlace));
    EXPECT_TRUE(answerVerdict()->right);
    // Twelve numbers are not an answer: said, and no try counted.
    const int tries = findRecord(lab.exercises.progress, *exerciseSetShown(), *lab.exercises.shown())->tries;
    answer("1 2 3 4 5 6 7 8 9 10 11 12");
    EXPECT_TRUE(answerVerdict()->countWrong);
    EXPECT_EQ(tries, findRecord(lab.exercises.progress, *exerciseSetShown(), *lab.exercises.shown())->tries);
}

// Each target of the lab's own set: a near miss refused, the intended edit reached.
TEST_F(CheckedExercise, EveryTargetReachedByTheIntendedEditAndNotByANearMiss) {
    struct Case {
        const char* id;
        int tabs, call, argument;  // where the edit goes: Tab so often, then down and right
        const char* nearMiss;
        const char* intended;
    } cases[] = {
        {"atom-upright", 5, 0, 0, "(-100, 100, -100, 99, -200, 200)", "(-100, 100, -100, 100, -200, 200)"},
        {"bar-side", 1, 1, 0, "89", "90"},
        {"bar-far-end", 2, 0, 3, "403", "410"},
        {"atom-nearer", 1, 0, 2, "-151", "-150"},
        {"moon-far-side", 3, 5, 0, "-29", "-30"},
        {"torus-farther", 1, 1, 2, "-4.01", "-4"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        showExercise(row.id);
        redraw();
        EXPECT_FALSE(lab.exercises.target.done);
        selectArgument(row.tabs, row.call, row.argument);
        typeValue(row.nearMiss);
        EXPECT_TRUE(lab.exercises.target.measured);
        EXPECT_FALSE(lab.exercises.target.reached);
        EXPECT_FALSE(lab.exercises.solved);
        EXPECT_FALSE(lab.exercises.target.notAllowed);
        selectArgument(0, 0, 0);
        typeValue(row.intended);
        EXPECT_TRUE(lab.exercises.target.reached);
        EXPECT_TRUE(lab.exercises.target.done);
        EXPECT_TRUE(lab.exercises.solved);
        EXPECT_TRUE(harness::pageHas(labText(Script::russian).targetReached));
    }
    // Scene 7: walked to, with the arrows; nine steps are one short.
    showExercise("walk-to-torus");
    for (int k = 0; k < 9; ++k) labSpecialKey(GLUT_KEY_UP, false, 0, 0);
    redraw();
    EXPECT_FALSE(lab.exercises.target.reached);
    EXPECT_NEAR(-1.6, lab.exercises.target.now[2], 0.001);
    EXPECT_NEAR(0.1, lab.exercises.target.off[2], 0.001);
    labSpecialKey(GLUT_KEY_UP, false, 0, 0);
    redraw();
    EXPECT_TRUE(lab.exercises.target.done);
}

// A target's tries are the edits made by hand: a value typed, each step of
// ], the right value at last; putting the chain back (Backspace) is none.
TEST_F(CheckedExercise, ATargetsTriesAreTheEditsMadeByHand) {
    showExercise("moon-far-side");
    redraw();
    selectArgument(3, 5, 0);  // the Moon's glTranslatef(30, 0, 0)
    typeValue("-29");
    labKey(']', false);
    labKey(']', false);
    redraw();
    labKey(8, false);  // Backspace: the chain as in the lesson
    redraw();
    EXPECT_EQ(0, lab.exercises.target.edits);
    selectArgument(0, 0, 0);
    typeValue("-30");
    ASSERT_TRUE(lab.exercises.target.done);
    const ExerciseRecord* record = findRecord(lab.exercises.progress, *exerciseSetShown(), *lab.exercises.shown());
    ASSERT_NE(nullptr, record);
    EXPECT_TRUE(record->done);
    EXPECT_EQ(4, record->tries);
}

// The edits a target allows: another call's edit is named, and more edits than allowed refused.
// In English the page names the object in English.
TEST_F(CheckedExercise, ATargetNamesTheEditItDoesNotAllowInThePagesLanguage) {
    LabOptions options = harness::labDefaults();
    options.english = true;
    resetLab(options);
    showExercise("moon-far-side");
    redraw();
    selectArgument(3, 3, 0);  // the Moon's chain, call 4: the Earth's glTranslatef(105, ...), its call 4
    typeValue("45");
    EXPECT_TRUE(harness::pageHas("Earth, call 4, argument 1: not an edit this exercise allows"));
}

TEST_F(CheckedExercise, ATargetRefusesEditsItDoesNotAllow) {
    showExercise("moon-far-side");
    redraw();
    selectArgument(3, 3, 0);  // the Moon's chain, call 4: the Earth's glTranslatef(105, ...)
    typeValue("45");          // the Moon lands on (75, 0, -300), but by moving the Earth
    EXPECT_TRUE(lab.exercises.target.reached);
    EXPECT_TRUE(lab.exercises.target.notAllowed);
    EXPECT_EQ(4, lab.exercises.target.notAllowedCall);
    EXPECT_FALSE(lab.exercises.target.done);
    labKey(8, false);  // Backspace: the chain as in the lesson
    redraw();
    EXPECT_EQ(0, lab.exercises.target.edits);
    // Two edits where one is allowed.
    selectArgument(3, 4, 0);  // call 5: glRotatef(moonAngle, ...)
    typeValue("90");
    selectArgument(3, 5, 0);  // call 6: glTranslatef(30, 0, 0)
    typeValue("-30");
    EXPECT_EQ(2, lab.exercises.target.edits);
    EXPECT_TRUE(lab.exercises.target.tooMany);
    EXPECT_FALSE(lab.exercises.target.done);
}

// Progress: kept as the exercises are done, read back at the next start, and printed by p.
TEST_F(CheckedExercise, ProgressIsKeptReadBackAndPrinted) {
    showExercise("flipped-y");
    answer("0.01");
    answer("-0.01");
    EXPECT_FALSE(harness::pageHas(labText(Script::russian).doneBefore)) << "done now, not before";
    const std::string kept = readFile(state_->path("progress.txt"));
    EXPECT_NE(std::string::npos, kept.find("\tflipped-y\tdone\t2\n")) << kept;
    resetLab(harness::labDefaults());
    showExercise("flipped-y");
    EXPECT_TRUE(harness::pageHas(labText(Script::russian).doneBefore));
    const std::string printed = harness::printedByP();
    EXPECT_NE(std::string::npos, printed.find("2. flipped-y — сделано, попыток: 2")) << printed;
    EXPECT_NE(std::string::npos, printed.find("1. earth-matrix — не сделано, попыток: 0"));
    EXPECT_NE(std::string::npos, printed.find("сделано 1 из 14"));
}

// Two sets with an exercise of the same name: each keeps its own record and
// tries. Done in the first, it is open in the second, and a wrong answer
// there counts a try of the second's alone.
TEST_F(CheckedExercise, TwoSetsKeepTheirOwnRecordOfAnExerciseOfTheSameName) {
    static ExerciseSet first, second;
    std::string why;
    const std::string body = "exercise: same\nscene: 5\nask: element Земля 0 3\nquestion: Q\n";
    ASSERT_TRUE(parseExercises("title: First\n" + body, first, why)) << why;
    ASSERT_TRUE(parseExercises("title: Second\n" + body, second, why)) << why;
    setStartExercises(&first);
    resetLab(harness::labDefaults());
    answer("105");  // frame 0: the Earth 105 to the right of the Sun
    ASSERT_TRUE(lab.exercises.solved);

    setStartExercises(&second);
    resetLab(harness::labDefaults());
    EXPECT_FALSE(lab.exercises.solved);
    EXPECT_FALSE(harness::pageHas(labText(Script::russian).doneBefore));
    answer("0");
    EXPECT_FALSE(answerVerdict()->right);
    const std::string kept = readFile(state_->path("progress.txt"));
    EXPECT_NE(std::string::npos, kept.find("First\tsame\tdone\t1\n")) << kept;
    EXPECT_NE(std::string::npos, kept.find("Second\tsame\topen\t1\n")) << kept;

    setStartExercises(&first);
    resetLab(harness::labDefaults());
    EXPECT_TRUE(harness::pageHas(labText(Script::russian).doneBefore));
    const ExerciseRecord* record = findRecord(lab.exercises.progress, first, first.exercises[0]);
    ASSERT_NE(nullptr, record);
    EXPECT_TRUE(record->done);
    EXPECT_EQ(1, record->tries);
}

// A damaged progress file: said in one line, set aside beside the new one, never lost.
TEST_F(CheckedExercise, ADamagedProgressFileIsSetAsideAndKept) {
    std::string folder, why;
    ASSERT_TRUE(stateFolder(folder, why)) << why;
    const std::string damaged = "set\tearth-matrix\tdone\tmany\n";
    std::ofstream(state_->path("progress.txt")) << damaged;
    ::testing::internal::CaptureStderr();
    showExercise("flipped-y");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ("matrix-transforms-lab: " + state_->path("progress.txt") +
                  ": line 1: not \"set, exercise, done or open, tries\"; kept as " +
                  state_->path("progress.txt.damaged") + ", progress begins anew\n",
              said);
    EXPECT_EQ(damaged, readFile(state_->path("progress.txt.damaged")));
    answer("-0.01");
    EXPECT_NE(std::string::npos, readFile(state_->path("progress.txt")).find("\tflipped-y\tdone\t1\n"));
    EXPECT_EQ(damaged, readFile(state_->path("progress.txt.damaged")));
}

// What cannot be read is never written over: a progress file the student
// may not read (a user's mode 000; root reads it all the same), a folder in
// its place, one larger than 1 MiB, a link to another file (the link and
// the file it names stay as they are, whatever that file holds). Each is said
// in one line, stays as it was after an answer, and the page says progress is
// not kept.
TEST_F(CheckedExercise, AProgressFileThatCannotBeReadIsNeverWrittenOver) {
    std::string folder, why;
    ASSERT_TRUE(stateFolder(folder, why)) << why;
    const std::string path = state_->path("progress.txt");
    const std::string records = "Set\tone\tdone\t2\nSet\ttwo\topen\t1\n";
    const std::string other = state_->path("elsewhere.txt");
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
        const char* said;
    } cases[] = {
        {"mode 000",
         [&] {
             std::ofstream(path) << records;
             chmod(path.c_str(), 0);
         },
         [&] {
             chmod(path.c_str(), 0600);
             return readFile(path) == records;
         },
         "cannot read it: Permission denied"},
        {"a folder", [&] { mkdir(path.c_str(), 0700); },
         [&] {
             struct stat status;
             return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
         },
         "not a regular file"},
        {"larger than 1 MiB", [&] { std::ofstream(path) << std::string(maxProgressBytes + 1, '#'); },
         [&] { return readFile(path).size() == maxProgressBytes + 1; }, "larger than"},
        {"a link",
         [&] {
             std::ofstream(other) << "# kept elsewhere\n";
             symlink(other.c_str(), path.c_str());
         },
         [&] {
             char target[4096] = {};
             return readlink(path.c_str(), target, sizeof target - 1) > 0 && other == target &&
                    readFile(other) == "# kept elsewhere\n";
         },
         "a link to another file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "mode 000" && geteuid() == 0) continue;  // root reads it all the same
        std::system(("rm -rf '" + path + "' '" + other + "'").c_str());
        c.make();
        resetLab(harness::labDefaults());
        ::testing::internal::CaptureStderr();
        showExercise("flipped-y");
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, said.find(c.said)) << said;
        EXPECT_NE(std::string::npos, said.find("progress is not kept this time")) << said;
        EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
        ::testing::internal::CaptureStderr();
        answer("-0.01");
        EXPECT_EQ("", ::testing::internal::GetCapturedStderr()) << "said once";
        EXPECT_TRUE(lab.exercises.solved);
        EXPECT_TRUE(c.unchanged());
        EXPECT_TRUE(harness::pageHas("прогресс не сохранён: "));
    }
}

// Two labs at once on one state folder: each keeping reads the file again
// and adds its own tries, so that neither loses what the other kept.
TEST_F(CheckedExercise, TwoLabsAnsweringInTurnKeepEveryRecord) {
    std::string folder, why;
    ASSERT_TRUE(stateFolder(folder, why)) << why;
    std::ofstream(state_->path("progress.txt")) << "Earlier\tfirst\tdone\t3\n";
    showExercise("flipped-y");  // this lab reads the file: the earlier record
    // Another lab, started with the same file, answers another exercise.
    const ExerciseSet& set = *exerciseSetShown();
    Progress other;
    std::string message;
    loadProgress(other, message);
    ASSERT_EQ("", message);
    noteTries(other, set, set.exercises[0], 2, true);  // earth-matrix, done at the second try
    ASSERT_TRUE(saveProgress(other, why)) << why;
    // This lab answers after it, then the other once more.
    answer("0.01");
    answer("-0.01");
    noteTries(other, set, set.exercises[0], 1, true);
    ASSERT_TRUE(saveProgress(other, why)) << why;
    const std::string kept = readFile(state_->path("progress.txt"));
    EXPECT_NE(std::string::npos, kept.find("Earlier\tfirst\tdone\t3\n")) << kept;
    EXPECT_NE(std::string::npos, kept.find("\tearth-matrix\tdone\t3\n")) << kept;
    EXPECT_NE(std::string::npos, kept.find("\tflipped-y\tdone\t2\n")) << kept;
    // This lab's page knows the other's record once it keeps again.
    answer("-0.01");
    EXPECT_TRUE(findRecord(lab.exercises.progress, set, set.exercises[0]) != nullptr &&
                findRecord(lab.exercises.progress, set, set.exercises[0])->done);
}

// An answer is numbers read whole: an exponent without its digits is no
// number, said by the piece in quotes, and no try counted.
TEST_F(CheckedExercise, AnAnswerWithAnExponentWithoutDigitsIsNoNumber) {
    showExercise("flipped-y");
    for (const char* typed : {"2e", "1e+", "3E-", "-0.01e"}) {
        SCOPED_TRACE(typed);
        answer(typed);
        EXPECT_EQ(nullptr, findRecord(lab.exercises.progress, *exerciseSetShown(), *lab.exercises.shown()));
        EXPECT_TRUE(harness::pageHas(std::string("\"") + typed + "\" — не число"));
        EXPECT_FALSE(lab.exercises.solved);
    }
}

// An element off the diagonal, row and column from 0: the Earth's modelview
// at frame 1 (its rows in earthAtFrame1) has row 0, column 3 = 105 cos 5°
// and row 3, column 0 = 0; row 2, column 0 = -sin 5° and row 0, column 2 =
// sin 5°. The right element is taken, its transposed one refused.
TEST_F(CheckedExercise, AnElementOffTheDiagonalIsCheckedByRowThenColumn) {
    double earth[16];
    earthAtFrame1(earth);
    const struct {
        const char* ask;
        double right, transposed;
    } cases[] = {
        {"element Земля 0 3", earth[3], earth[12]},
        {"element Земля 2 0", earth[8], earth[2]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ask);
        static ExerciseSet set;
        std::string why;
        ASSERT_TRUE(parseExercises(std::string("title: T\nexercise: off\nscene: 5\nframe: 1\nask: ") + c.ask +
                                       "\nquestion: Q\n",
                                   set, why))
            << why;
        setStartExercises(&set);
        resetLab(harness::labDefaults());
        answer(typedList({c.transposed}));
        ASSERT_NE(nullptr, answerVerdict());
        EXPECT_FALSE(answerVerdict()->right);
        answer(typedList({c.right}));
        EXPECT_TRUE(answerVerdict()->right);
    }
}

// Scene 6 at frame 20: the program's own matrix turns the torus by 20 x 1.5 =
// 30 degrees about y and moves it 2.5 away, OpenGL's modelview the identity.
// An ask of the torus's matrix is of the program's own: row 0, column 2 is
// sin 30° = 0.5, row 2, column 3 is -2.5.
TEST_F(CheckedExercise, SceneSixAsksOfTheProgramsOwnMatrix) {
    const double c = std::cos(30 * degree), s = 0.5;
    const double own[16] = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, -2.5, 0, 0, 0, 1};
    double identity[16];
    translation(0, 0, 0, identity);
    const struct {
        const char* ask;
        std::string right, wrong;
    } cases[] = {
        {"element Тор 0 2", "0.5", "0"},
        {"element Тор 2 3", "-2.5", "0"},
        {"matrix Тор", typedRows(own), typedRows(identity)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.ask);
        static ExerciseSet set;
        std::string why;
        ASSERT_TRUE(parseExercises(std::string("title: T\nexercise: own\nscene: 6\nframe: 20\nask: ") +
                                       row.ask + "\nquestion: Q\n",
                                   set, why))
            << why;
        setStartExercises(&set);
        resetLab(harness::labDefaults());
        answer(row.wrong);
        ASSERT_NE(nullptr, answerVerdict());
        EXPECT_FALSE(answerVerdict()->right);
        answer(row.right);
        EXPECT_TRUE(answerVerdict()->right);
    }
}

// The Earth's centre at frame 0 falls at window x = 150 (1 + f 105 / 300) =
// 276.75, y = 150: a window ask takes the coordinates within its tolerance,
// a pixel ask the whole pixel, column 276 and row 150, and nothing else.
TEST_F(CheckedExercise, AWindowAskTakesCoordinatesNearAPixelAskTheWholePixel) {
    const double f = 1.0 / std::tan(22.5 * degree);
    const double x = 150 * (1 + f * 105 / 300);
    const struct {
        const char* ask;
        std::vector<double> right, wrong;
    } cases[] = {
        {"window\ntolerance: 0.1", {x + 0.09, 150}, {x + 0.2, 150}},
        {"pixel", {276, 150}, {276.5, 150}},
        {"pixel", {276, 150}, {277, 150}},
        {"pixel", {276, 150}, {276, 149}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ask);
        static ExerciseSet set;
        std::string why;
        ASSERT_TRUE(parseExercises(std::string("title: T\nexercise: where\nscene: 5\nask: point Земля ") +
                                       c.ask + "\nquestion: Q\n",
                                   set, why))
            << why;
        setStartExercises(&set);
        resetLab(harness::labDefaults());
        answer(typedList(c.wrong));
        ASSERT_NE(nullptr, answerVerdict());
        EXPECT_FALSE(answerVerdict()->right);
        answer(typedList(c.right));
        EXPECT_TRUE(answerVerdict()->right);
    }
}

// A question as long as a file may be: the page shows its first 4096 bytes
// and marks the cut, the print likewise, and the rest of the page as ever.
TEST_F(CheckedExercise, AQuestionAsLongAsAFileMayBeIsCutWithAMark) {
    std::string question(maxExerciseFileBytes - 200, 'x');
    for (size_t k = 7; k < question.size(); k += 8) question[k] = ' ';
    static ExerciseSet set;
    std::string why;
    ASSERT_TRUE(parseExercises("title: T\nexercise: long\nscene: 5\nask: element Земля 0 3\nquestion: " +
                                   question + "\n", set, why))
        << why;
    setStartExercises(&set);
    resetLab(harness::labDefaults());
    layOutPage(500, 300);
    int cut = 0;
    for (const PageLine& line : lab.page.page.lines) {
        EXPECT_LE(line.text.size(), longestPageLine + std::strlen("…"));
        if (line.text.compare(0, 9, "  xxxxxxx") != 0) continue;
        ++cut;
        EXPECT_EQ(longestPageLine + std::strlen("…"), line.text.size());
        EXPECT_EQ("…", line.text.substr(line.text.size() - std::strlen("…")));
    }
    EXPECT_EQ(1, cut);
    EXPECT_TRUE(harness::pageHas("Проекция — gluPerspective(45, 1, 1, 425)"));
}

// The README's example set, shipped as docs/exercises/solar-system.txt: it
// reads, its ask is answered and its target reached as it says.
TEST_F(CheckedExercise, TheReadmesExampleSetReadsAndWorksAsItSays) {
    const std::string readme = readFile(MATRIX_TRANSFORMS_README);
    const std::string opening = "```text\n# A set of two";
    const size_t begin = readme.find(opening);
    ASSERT_NE(std::string::npos, begin);
    const size_t end = readme.find("```\n", begin + 8);
    ASSERT_NE(std::string::npos, end);
    const std::string example = readme.substr(begin + 8, end - begin - 8);
    EXPECT_EQ(example, readFile(MATRIX_TRANSFORMS_SOURCE_DIR "/docs/exercises/solar-system.txt"));
    static ExerciseSet set;
    std::string why;
    ASSERT_TRUE(parseExercises(example, set, why)) << why;
    ASSERT_EQ(2u, set.exercises.size());
    setStartExercises(&set);
    resetLab(harness::labDefaults());
    ASSERT_NE(nullptr, lab.exercises.shown());
    EXPECT_EQ("moon-place", lab.exercises.shown()->id);
    // Frame 2: the Earth 10 degrees round the Sun, the Moon 30 round the Earth.
    const double e = 10 * degree, m = 30 * degree;
    const double local[3] = {30 * std::cos(m) + 105, 0, -30 * std::sin(m)};
    const std::vector<double> eye = {local[0] * std::cos(e) + local[2] * std::sin(e), 0,
                                     -local[0] * std::sin(e) + local[2] * std::cos(e) - 300};
    answer(typedList({eye[0], eye[1], eye[2] + 1}));
    EXPECT_FALSE(answerVerdict()->right);
    answer(typedList(eye));
    EXPECT_TRUE(answerVerdict()->right);
    labKey('e', false);
    EXPECT_EQ("moon-behind", lab.exercises.shown()->id);
    redraw();
    selectArgument(3, 4, 0);  // the Moon's call 5, glRotatef(moonAngle, 0, 1, 0)
    typeValue("90");
    EXPECT_TRUE(lab.exercises.target.done);
}

// How many pixels of the outside view carry the target's green.
int targetGreen() {
    return harness::outsidePixelsOf(targetColour);
}

// A point target is marked in the outside view where the point must go, with no GL error.
TEST_F(CheckedExercise, APointTargetIsMarkedInTheOutsideView) {
    redraw();
    EXPECT_EQ(0, targetGreen());
    showExercise("moon-far-side");
    redraw();
    EXPECT_GT(targetGreen(), 20);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    showExercise("moon-clip");  // an ask: no target
    redraw();
    EXPECT_EQ(0, targetGreen());
}

// How many colours the scene pane shows.
int sceneColours() {
    glutSetWindow(lab.panes.scene);
    onLabDisplay();
    std::vector<int> seen;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 300; x += 3) {
            const harness::Rgb p = harness::framePixel(x, y);
            const int colour = p.r * 65536 + p.g * 256 + p.b;
            bool known = false;
            for (int c : seen) known = known || c == colour;
            if (!known) seen.push_back(colour);
        }
    return int(seen.size());
}

// An ask that hides the picture shows the pane in one grey until it is answered.
TEST_F(CheckedExercise, AnAskThatHidesThePictureShowsItOnceAnswered) {
    showExercise("earth-window");
    EXPECT_EQ(1, sceneColours());
    EXPECT_EQ(0, targetGreen());
    const double f = 1.0 / std::tan(22.5 * degree);
    answer(typedList({std::floor(150 * (1 + f * 105 / 300)), 150}));
    EXPECT_TRUE(lab.exercises.solved);
    EXPECT_GT(sceneColours(), 3);  // the Sun, the Earth, the background, ...
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// --reset-progress: what was kept is set aside, and the exercises show as not done.
TEST_F(CheckedExercise, AResetSetsTheProgressAsideAndBeginsAnew) {
    std::string message;
    ASSERT_TRUE(resetProgress(message));
    EXPECT_EQ("no progress kept yet at " + state_->path("progress.txt"), message);
    showExercise("flipped-y");
    answer("-0.01");
    const std::string kept = readFile(state_->path("progress.txt"));
    ASSERT_TRUE(resetProgress(message));
    EXPECT_EQ("progress begins anew; what was kept is now " + state_->path("progress.txt.reset"),
              message);
    EXPECT_EQ(kept, readFile(state_->path("progress.txt.reset")));
    resetLab(harness::labDefaults());
    showExercise("flipped-y");
    EXPECT_FALSE(harness::pageHas(labText(Script::russian).doneBefore));
}

TEST(ProgressFile, ReadsBackWhatItWrites) {
    Progress progress;
    progress.records.push_back({"Set\tone", "a-1", true, 3});
    progress.records.push_back({"Set two", "b_2", false, 0});
    Progress read;
    std::string why;
    ASSERT_TRUE(parseProgress(progressText(progress), read, why)) << why;
    ASSERT_EQ(2u, read.records.size());
    EXPECT_EQ("Set one", read.records[0].set);  // a tab cannot stand in a field
    EXPECT_TRUE(read.records[0].done);
    EXPECT_EQ(3, read.records[0].tries);
    EXPECT_EQ("b_2", read.records[1].id);
    EXPECT_FALSE(read.records[1].done);
}

TEST(ExerciseFile, TheLabsOwnSetReadsWithATargetInEveryScene) {
    ExerciseSet set;
    std::string why;
    ASSERT_TRUE(parseExercises(builtinExerciseText, set, why)) << why;
    EXPECT_EQ(14u, set.exercises.size());
    bool target[8] = {};
    for (const Exercise& exercise : set.exercises) {
        if (isTarget(exercise.kind)) target[exercise.scene] = true;
        EXPECT_FALSE(exercise.question[1].empty()) << exercise.id;  // in English too
    }
    for (int scene = 1; scene <= 7; ++scene) EXPECT_TRUE(target[scene]) << scene;
}

// Bad exercise files, each refused at its line with why.
// An editor's byte order mark, Windows line ends and Cyrillic text read as written.
TEST(ExerciseFile, ReadsAByteOrderMarkAndWindowsLineEnds) {
    ExerciseSet set;
    std::string why;
    // The edges of UTF-8: U+0800, U+D7FF, U+E000, U+10000 and U+10FFFF are characters.
    ASSERT_TRUE(parseExercises("title: \xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\n"
                               "exercise: a\nscene: 5\nask: matrix Луна\nquestion: Q\n",
                               set, why))
        << why;
    ASSERT_TRUE(parseExercises("\xEF\xBB\xBFtitle: Т\r\nexercise: a\r\nscene: 5\r\nask: matrix Луна\r\n"
                               "question: Где Луна?\r\n",
                               set, why))
        << why;
    EXPECT_EQ("Т", set.title[0]);
    EXPECT_EQ("Где Луна?", set.exercises[0].question[0]);
    EXPECT_STREQ("Moon", set.exercises[0].object->englishLabel);
}

TEST(ExerciseFile, BadFilesAreRefusedWithTheLineAndWhy) {
    using namespace std::string_literals;
    const std::string head = "title: T\nexercise: a\nscene: 5\nquestion: Q\n";
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "line 1: the set has no \"title:\""},
        {"title: T\n", "line 1: the set has no exercise"},
        {"title: T\ncolour: red\n", "line 2: \"colour\" is no key of an exercise file"},
        {"title: T\nscene: 5\n", "line 2: \"scene\" before the first \"exercise:\" line"},
        {"title: T\njust words\n", "line 2: \"just words\": a line is \"key: value\""},
        {"title: T\nexercise: a b\n", "line 2: an exercise's name is letters, digits, - and _, not \"a b\""},
        {head + "ask: matrix Земля\nexercise: a\n", "line 6: exercise \"a\" named twice (first at line 2)"},
        {"title: T\nexercise: a\nscene: 8\n", "line 3: a scene from 1 to 7, not \"8\""},
        {"title: T\nexercise: a\nask: matrix Земля\n", "line 3: \"scene:\" comes before \"ask:\""},
        {head + "ask: matrix Марс\n",
         "line 5: \"Марс\" names nothing of scene 5: Солнце (Sun), Земля (Earth), Луна (Moon), projection"},
        {head + "ask: element Земля 4 0\n", "line 5: a row and a column go from 0 to 3, not \"4 0\""},
        {head + "ask: point Земля sideways\n",
         "line 5: a stage expected after the object: eye, clip, ndc, window or pixel"},
        {head + "ask: point Земля pixel\ntolerance: 1\n",
         "line 2: exercise \"a\": a pixel is whole and checked exactly: no tolerance"},
        {head + "target: point Земля pixel 276.5 150\n",
         "line 5: a pixel's column and row are whole numbers, not \"276.5\""},
        {head + "target: point Луна eye 75 0\n", "line 5: 3 numbers expected after \"eye\", 2 given"},
        {head + "target: point Луна eye 75 0 -3O0\n", "line 5: \"-3O0\" is not one decimal number"},
        {head + "ask: matrix Земля\ntolerance: 0\n", "line 6: a tolerance is a number above 0, not \"0\""},
        {head + "ask: matrix Земля\nask: matrix Луна\n", "line 6: \"ask\" given twice in one exercise"},
        {head + "ask: matrix Земля\ntarget: inside Луна\n", "line 6: an exercise has an ask or a target, not both"},
        {"title: T\nexercise: a\nscene: 5\nask: matrix Земля\n", "line 2: exercise \"a\" has no question"},
        {head, "line 2: exercise \"a\" has no ask and no target"},
        {head + "ask: matrix Земля\nallow: Луна 5\n",
         "line 2: exercise \"a\": allowed edits belong to a target, not to an ask"},
        {head + "target: inside Луна\nedits:\n  glFrobf(1)\n",
         "line 7: in the edits: glFrobf is not a call of the lab's"},
        {head + "frame: 4000\n", "line 5: a frame from 0 to 3600, not \"4000\""},
        {head + "hint en: H\n", "line 5: an English hint comes after its Russian one"},
        {head + "  glTranslatef(1, 2, 3)\n", "line 5: an indented line under no \"edits:\""},
        {head + "hide: the moon\n", "line 5: hide takes picture, not \"the moon\""},
        {"title: T\nexercise: a\nquestion: \xCF\xF0\xE8\n", "line 3: not UTF-8 text: save the file as UTF-8"},
        {"title: T\nexercise: a\nquestion: \xE2\x80\n", "line 3: not UTF-8 text: save the file as UTF-8"},
        // A surrogate, a form too long, a code point beyond U+10FFFF.
        {"title: T\nexercise: a\nquestion: \xED\xA0\x80\n", "line 3: not UTF-8 text: save the file as UTF-8"},
        {"title: T\nexercise: a\nquestion: \xE0\x80\x80\n", "line 3: not UTF-8 text: save the file as UTF-8"},
        {"title: T\nexercise: a\nquestion: \xF0\x80\x80\x80\n", "line 3: not UTF-8 text: save the file as UTF-8"},
        {"title: T\nexercise: a\nquestion: \xF4\x90\x80\x80\n", "line 3: not UTF-8 text: save the file as UTF-8"},
        {"title: T\nexercise: a\nquestion: a\0b\n"s, "line 3: a NUL byte: this is no text"},
        {head + "target: inside Луна\nhide: picture\n",
         "line 2: exercise \"a\": a target is reached by looking; only an ask hides the picture"},
        // A fraction where a whole number is wanted.
        {"title: T\nexercise: a\nscene: 2.5\n", "line 3: a scene from 1 to 7, not \"2.5\""},
        {head + "frame: 1.5\n", "line 5: a frame from 0 to 3600, not \"1.5\""},
        {head + "ask: element Земля 0.5 1\n", "line 5: a row and a column go from 0 to 3, not \"0.5 1\""},
        {head + "ask: product Земля 2.5\n",
         "line 5: the number of calls expected after the object: 1 to 4, the calls of its chain"},
        // An ask or an allowed edit beyond the object's chain: the Moon is placed by 6 calls.
        {head + "ask: product Луна 7\n",
         "line 5: the number of calls expected after the object: 1 to 6, the calls of its chain"},
        {head + "target: inside Луна\nallow: Луна 7\n",
         "line 6: a call of its chain (1 to 6) and an argument of it (1 to 4) expected"},
        {head + "target: inside Луна\nmost edits: 1.5\n",
         "line 6: most edits is a number from 0 to 100, not \"1.5\""},
        {head + "target: inside Луна\nallow: Луна 1.5\n",
         "line 6: a call of its chain (1 to 6) and an argument of it (1 to 4) expected"},
    };
    for (const auto& row : cases) {
        ExerciseSet set;
        std::string why;
        EXPECT_FALSE(parseExercises(row.text, set, why)) << row.text;
        EXPECT_EQ(row.why, why) << row.text;
    }
}

}  // namespace
