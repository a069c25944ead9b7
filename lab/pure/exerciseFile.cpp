/*
 * Turns the text of an exercise file into an ExerciseSet, or into one message that names a line.
 * parseExercises feeds the lines one by one to readLine, which updates a Reader holding the set so
 * far, the line number and the keys already given. An indented edits block is checked by
 * finishEdits when an unindented line or the end of the text closes it, and a whole exercise by
 * finishExercise when the next one begins or the text ends. A refusal travels up as false with its
 * reason in the Reader, and the first one ends the reading.
 */
#include "lab/pure/exerciseFile.h"

#include <cmath>
#include <cstring>

#include "app/sceneTable.h"
#include "lab/pure/chainFile.h"
#include "lab/pure/labOptions.h"
#include "lab/pure/labText.h"
#include "lab/pure/numberText.h"
#include "platform/textFile.h"
#include "platform/utf8.h"

namespace {

// Where one of these matches, the subject's object comes out as null, which stands for the
// projection everywhere in an exercise. subjectNamed tries them before the scene's labels, so a
// tie in length goes to the projection.
const char* const projectionNames[] = {"projection", "проекция", "proektsiya"};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && isSpace(text[k])) ++k;
        const size_t begin = k;
        while (k < text.size() && !isSpace(text[k])) ++k;
        if (k > begin) result.push_back(text.substr(begin, k - begin));
    }
    return result;
}

// Reads the set line by line; the first refusal stops it.
struct Reader {
    ExerciseSet set;
    int line = 0;
    std::string why;
    // Indexed by whether the key ended in " en": 0 for the plain title, 1 for the English one.
    bool titleGiven[2] = {false, false};
    // Keys already given in the exercise being read, so that none is given twice.
    std::vector<std::string> given;
    // True from an "edits:" line until finishEdits; while it is true, current() is the exercise
    // that owns the block and is not null.
    bool inEdits = false;
    int editsLine = 0;

    // Returns false so that a caller can end with "return reader.refuse(...)". The message takes
    // the line number held at that moment, which is why finishExercise and finishEdits change line
    // before they refuse.
    bool refuse(const std::string& reason) {
        why = "line " + std::to_string(line) + ": " + reason;
        return false;
    }
    // The pointer reaches into the vector and is void once another exercise is added, so fetch it
    // anew and do not keep it from line to line.
    Exercise* current() {
        return set.exercises.empty() ? nullptr : &set.exercises.back();
    }
};

// Both ends of the range are included. The range is tested before the conversion, so int(value)
// cannot overflow; NaN fails the floor test and an infinity the range test. result is untouched on
// failure.
bool wholeNumberIn(const std::string& text, int low, int high, int& result) {
    double value;
    if (!parseDecimal(text, value) || value != std::floor(value) || value < low || value > high)
        return false;
    result = int(value);
    return true;
}

// The object or projection named at the start of text, the longest label
// that fits; rest receives what follows it.
bool subjectNamed(const std::string& text, int scene, const NamedObject*& object,
                  std::string& rest) {
    // The longest match wins whatever the order of the list. Were there labels "cube" and "cube
    // left", the text "cube left 2" would fit both, and the longer one would leave "2" in rest.
    // Starting from 0 also keeps an empty label from matching.
    size_t best = 0;
    const NamedObject* found = nullptr;
    auto tryName = [&](const char* name, const NamedObject* candidate) {
        const size_t length = std::strlen(name);
        if (length <= best || text.compare(0, length, name) != 0) return;
        // The label has to end at a space or at the end of the text, so that a label "cube" does
        // not match "cubes".
        if (text.size() > length && !isSpace(text[length])) return;
        best = length;
        found = candidate;
    };
    for (const char* name : projectionNames) tryName(name, nullptr);
    const ObjectList& list = *sceneNumbered(scene).objects;
    for (int k = 0; k < list.count; ++k) {
        const NamedObject* candidate = list.objects[k];
        for (const char* name : {candidate->label, candidate->latinLabel, candidate->englishLabel})
            tryName(name, candidate);
    }
    if (best == 0) return false;
    // A null object is a success too, meaning the projection. Callers must go by the returned
    // value and not by the pointer.
    object = found;
    rest = trimmed(text.substr(best));
    return true;
}

std::string objectNames(int scene) {
    const ObjectList& list = *sceneNumbered(scene).objects;
    std::string names;
    for (int k = 0; k < list.count; ++k)
        names += std::string(k > 0 ? ", " : "") + list.objects[k]->label + " (" +
                 list.objects[k]->englishLabel + ")";
    return names + ", projection";
}

bool stageNamed(const std::string& text, PointStage& result) {
    const struct {
        const char* name;
        PointStage stage;
    } stages[] = {{"eye", PointStage::eye},
                  {"clip", PointStage::clip},
                  {"ndc", PointStage::ndc},
                  {"window", PointStage::window},
                  {"pixel", PointStage::pixel}};
    for (const auto& row : stages)
        if (text == row.name) {
            result = row.stage;
            return true;
        }
    return false;
}

// Expects exactly count numbers, from list[from] to the end of the list. from must be at least 1
// and at most the list's size, because list[from - 1] is quoted in the message and the number
// given is an unsigned difference. result may be partly written when a later number is refused.
bool numbersIn(Reader& reader, const std::vector<std::string>& list, size_t from, size_t count,
               double* result) {
    if (list.size() != from + count)
        return reader.refuse(std::to_string(count) + " number" + (count == 1 ? "" : "s") +
                             " expected after \"" + list[from - 1] + "\", " +
                             std::to_string(list.size() - from) + " given");
    for (size_t k = 0; k < count; ++k) {
        if (!parseDecimal(list[from + k], result[k]) || !std::isfinite(result[k]))
            return reader.refuse(quotedText(list[from + k]) +
                                 " is not one decimal number");
    }
    return true;
}

bool rowAndColumn(Reader& reader, const std::vector<std::string>& list, size_t from,
                  Exercise& exercise) {
    if (list.size() < from + 2) return reader.refuse("a row and a column expected, from 0 to 3");
    if (!wholeNumberIn(list[from], 0, 3, exercise.row) ||
        !wholeNumberIn(list[from + 1], 0, 3, exercise.column))
        return reader.refuse("a row and a column go from 0 to 3, not " +
                             quotedText(list[from] + " " + list[from + 1]));
    return true;
}

// "ask: ..." and "target: ...".
bool readAsk(Reader& reader, Exercise& exercise, const std::string& value, bool target) {
    const std::vector<std::string> head = words(value);
    if (head.empty()) return reader.refuse(target ? "a target expected: point, inside or element"
                                                  : "an ask expected: matrix, element, product or point");
    // value must arrive trimmed: the length of the kind is cut off its front to find where the
    // subject begins.
    const std::string kind = head[0];
    std::string rest;
    const NamedObject* object = nullptr;
    // The names are looked up among the objects of the exercise's scene, so the scene has to be
    // known by now; readLine refuses an ask or a target that comes before it.
    if (!subjectNamed(trimmed(value.substr(kind.size())), exercise.scene, object, rest))
        return reader.refuse(quotedText(trimmed(value.substr(kind.size()))) +
                             " names nothing of scene " + std::to_string(exercise.scene) +
                             ": " + objectNames(exercise.scene));
    exercise.object = object;
    std::vector<std::string> list = words(rest);
    list.insert(list.begin(), kind);  // list[0]: the kind, for the messages
    const bool pointKind = kind == "point" || kind == "inside";
    if (pointKind && object == nullptr)
        return reader.refuse("the projection has no point: name an object");
    if (!target && kind == "matrix") {
        exercise.kind = ExerciseKind::matrix;
        if (list.size() != 1) return reader.refuse("nothing expected after the object of a matrix");
    } else if (kind == "element") {
        exercise.kind = target ? ExerciseKind::reachElement : ExerciseKind::element;
        if (!rowAndColumn(reader, list, 1, exercise)) return false;
        if (target) {
            // rowAndColumn has made sure of at least three words, so the erase stays within the
            // list. For "element", "1", "3", "0.5" it leaves the kind and "0.5", and numbersIn
            // then wants exactly one number.
            list.erase(list.begin() + 1, list.begin() + 3);  // the value follows row and column
            list[0] = "element ROW COLUMN";
            if (!numbersIn(reader, list, 1, 1, exercise.target)) return false;
        } else if (list.size() != 3) {
            return reader.refuse("nothing expected after the row and the column");
        }
    } else if (!target && kind == "product") {
        exercise.kind = ExerciseKind::product;
        if (object == nullptr) return reader.refuse("the projection has no chain: name an object");
        if (list.size() != 2 || !wholeNumberIn(list[1], 1, object->calls, exercise.calls))
            return reader.refuse("the number of calls expected after the object: 1 to " +
                                 std::to_string(object->calls) + ", the calls of its chain");
    } else if (kind == "point") {
        exercise.kind = target ? ExerciseKind::reachPoint : ExerciseKind::point;
        if (list.size() < 2 || !stageNamed(list[1], exercise.stage))
            return reader.refuse("a stage expected after the object: eye, clip, ndc, window or pixel");
        if (target) {
            if (!numbersIn(reader, list, 2, size_t(coordinateCount(exercise.stage)),
                           exercise.target))
                return false;
            // Pixels are compared with a tolerance of 0, so a target between two pixels could
            // never be reached.
            if (exercise.stage == PointStage::pixel)
                for (int k = 0; k < 2; ++k)
                    if (exercise.target[k] != std::floor(exercise.target[k]))
                        return reader.refuse("a pixel's column and row are whole numbers, not " +
                                             quotedText(list[2 + size_t(k)]));
        } else if (list.size() != 2) {
            return reader.refuse("nothing expected after the stage");
        }
    } else if (target && kind == "inside") {
        exercise.kind = ExerciseKind::keepInside;
        if (list.size() != 1) return reader.refuse("nothing expected after the object");
    } else {
        return reader.refuse(quotedText(kind) + " is no " +
                             (target ? "target: point, inside or element"
                                     : "ask: matrix, element, product or point"));
    }
    // Set only once the whole line is understood. finishExercise relies on it to find an exercise
    // with neither ask nor target.
    exercise.asked = true;
    return true;
}

// Reads a subject, then at most a call and an argument. Numbers left out stay 0, which allowedEdit
// takes as any: after an object, "2 1" allows argument 1 of call 2, "2" allows all of call 2, and
// nothing allows its whole chain. Each line adds an entry, so further lines widen the choice.
bool readAllowed(Reader& reader, Exercise& exercise, const std::string& value) {
    AllowedEdit allowed = {nullptr, 0, 0};
    std::string rest;
    if (!subjectNamed(value, exercise.scene, allowed.object, rest))
        return reader.refuse(quotedText(value) + " names nothing of scene " +
                             std::to_string(exercise.scene) + ": " + objectNames(exercise.scene));
    const std::vector<std::string> list = words(rest);
    // A single number after the projection is its argument, not a call. call stays 0, the value
    // checkTarget asks with for the projection.
    if (allowed.object == nullptr) {
        // The projection's call: an argument of it, or any.
        if (list.size() > 1 || (list.size() == 1 && !wholeNumberIn(list[0], 1, 6, allowed.argument)))
            return reader.refuse("an argument of the projection's call expected, from 1 to 6");
    } else {
        const int calls = allowed.object->calls;
        if (list.size() > 2 ||
            (!list.empty() && !wholeNumberIn(list[0], 1, calls, allowed.call)) ||
            (list.size() == 2 && !wholeNumberIn(list[1], 1, 4, allowed.argument)))
            return reader.refuse("a call of its chain (1 to " + std::to_string(calls) +
                                 ") and an argument of it (1 to 4) expected");
    }
    exercise.allowed.push_back(allowed);
    return true;
}

// The ASCII ranges are spelled out, so the result does not depend on a locale, and a name in
// Cyrillic letters is refused.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_'))
            return false;
    return true;
}

// An exercise read to its end: what it must have.
bool finishExercise(Reader& reader) {
    // These checks wait for the end because the keys may come in different orders: a tolerance can
    // stand before the ask that rules it out. reader.given must still hold this exercise's keys,
    // so it is cleared only after this has passed.
    Exercise* exercise = reader.current();
    if (exercise == nullptr) return true;
    const int at = reader.line;
    // What is refused here concerns the exercise as a whole, so it is reported at its "exercise:"
    // line. The number of the line being read is put back on success.
    reader.line = exercise->line;
    if (exercise->scene == 0) return reader.refuse("exercise \"" + exercise->id + "\" has no scene");
    if (!exercise->asked)
        return reader.refuse("exercise \"" + exercise->id + "\" has no ask and no target");
    if (exercise->question[0].empty())
        return reader.refuse("exercise \"" + exercise->id + "\" has no question");
    if (isTarget(exercise->kind) && exercise->hidesPicture)
        return reader.refuse("exercise \"" + exercise->id +
                             "\": a target is reached by looking; only an ask hides the picture");
    const bool pointKind = exercise->kind == ExerciseKind::point || exercise->kind == ExerciseKind::reachPoint;
    bool toleranceGiven = false;
    for (const std::string& key : reader.given) toleranceGiven = toleranceGiven || key == "tolerance";
    if (pointKind && exercise->stage == PointStage::pixel && toleranceGiven)
        return reader.refuse("exercise \"" + exercise->id +
                             "\": a pixel is whole and checked exactly: no tolerance");
    // A mostEdits of 0 counts as given, since it is a limit too; only a negative one means that
    // there is none.
    if (!isTarget(exercise->kind) && (!exercise->allowed.empty() || exercise->mostEdits >= 0))
        return reader.refuse("exercise \"" + exercise->id +
                             "\": allowed edits belong to a target, not to an ask");
    reader.line = at;
    return true;
}

// The edits block, once it ends: its lines read as a chain file of the scene.
bool finishEdits(Reader& reader) {
    // Called for each unindented line that is not blank, so outside a block it has to do nothing.
    if (!reader.inEdits) return true;
    reader.inEdits = false;
    Exercise& exercise = *reader.current();
    const int at = reader.line;
    // Refusals should point at the block and not at the line that closed it, so the number is
    // swapped here and restored at the end.
    reader.line = reader.editsLine;
    if (trimmed(exercise.edits).empty()) return reader.refuse("\"edits:\" with no call under it");
    // The block's own indent, its least, taken off every line: p's text as p prints it.
    size_t indent = std::string::npos;
    std::vector<std::string> lines;
    // readLine ended every stored line with a newline, so find succeeds each time and no last
    // piece is left over.
    for (size_t begin = 0; begin < exercise.edits.size();) {
        const size_t end = exercise.edits.find('\n', begin);
        lines.push_back(exercise.edits.substr(begin, end - begin));
        begin = end + 1;
    }
    for (const std::string& line : lines) {
        if (trimmed(line).empty()) continue;
        size_t k = 0;
        while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
        // A tab counts as one character, like a space. With lines indented by 4 and 6, 4 come off
        // both and the second keeps 2. Blank lines are skipped above, as an empty one would bring
        // the indent down to 0; the block has some other line, so indent does get a value.
        if (k < indent) indent = k;
    }
    exercise.edits.clear();
    // Blank lines stay in as empty ones, so that counting lines within the block still agrees with
    // the file.
    for (const std::string& line : lines)
        exercise.edits += (trimmed(line).empty() ? std::string() : line.substr(indent)) + "\n";
    int scene = 0;
    std::string why;
    if (!chainFileScene(exercise.edits, exercise.scene, scene, why)) {
        // "line K: ..." of the edits is line editsLine + K of the file.
        int k = 0;
        size_t at = 0;
        if (why.compare(0, 5, "line ") == 0) {
            at = 5;
            while (at < why.size() && why[at] >= '0' && why[at] <= '9') k = 10 * k + (why[at++] - '0');
            if (why.compare(at, 2, ": ") == 0) {
                reader.line = reader.editsLine + k;
                return reader.refuse("in the edits: " + why.substr(at + 2));
            }
        }
        return reader.refuse("the edits under it: " + why);
    }
    reader.line = at;
    return true;
}

bool keyOnce(Reader& reader, const std::string& key) {
    for (const std::string& seen : reader.given)
        if (seen == key) return reader.refuse("\"" + key + "\" given twice in one exercise");
    reader.given.push_back(key);
    return true;
}

// The order of the tests matters. Indented lines go first, because a '#' or a colon inside an
// edits block is for the chain reader to judge. Then an open block is closed, and only then are
// comments and keys looked at.
bool readLine(Reader& reader, const std::string& raw) {
    // An indented line belongs to the edits block above it.
    if (!raw.empty() && (raw[0] == ' ' || raw[0] == '\t') && !trimmed(raw).empty()) {
        if (!reader.inEdits) return reader.refuse("an indented line under no \"edits:\"");
        reader.current()->edits += raw + "\n";  // its indent taken off when the block ends
        return true;
    }
    const std::string text = trimmed(raw);
    if (text.empty()) {
        // A blank line does not close the block: indented lines may go on after it.
        if (reader.inEdits) reader.current()->edits += "\n";
        return true;
    }
    // The block has to be finished while current() is still its exercise, before an "exercise:"
    // line adds a new one. A '#' line at the margin closes it as well.
    if (!finishEdits(reader)) return false;
    if (text[0] == '#') return true;
    // Only the first colon splits the line, so a question or a hint may contain others.
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return reader.refuse(quotedText(text) + ": a line is \"key: value\"");
    const std::string key = trimmed(text.substr(0, colon));
    const std::string value = trimmed(text.substr(colon + 1));
    // "hint en" gives the base "hint" with english true, and english then serves as index 0 or 1
    // into the pairs of texts.
    const bool english = key.size() > 3 && key.compare(key.size() - 3, 3, " en") == 0;
    const std::string base = english ? key.substr(0, key.size() - 3) : key;

    if (key == "title" || key == "title en") {
        if (reader.current() != nullptr) return reader.refuse("the title comes before the exercises");
        if (reader.titleGiven[english]) return reader.refuse("\"" + key + "\" given twice");
        if (value.empty()) return reader.refuse("an empty title");
        reader.titleGiven[english] = true;
        reader.set.title[english] = value;
        return true;
    }
    if (key == "exercise") {
        // The exercise before is judged while it is still the last in the set and its keys are
        // still in given.
        if (!finishExercise(reader)) return false;
        if (!validName(value))
            return reader.refuse("an exercise's name is letters, digits, - and _, not " +
                                 quotedText(value));
        for (const Exercise& other : reader.set.exercises)
            if (other.id == value)
                return reader.refuse("exercise \"" + value + "\" named twice (first at line " +
                                     std::to_string(other.line) + ")");
        if (int(reader.set.exercises.size()) >= maxExercises)
            return reader.refuse("more than " + std::to_string(maxExercises) + " exercises");
        reader.set.exercises.emplace_back();
        reader.set.exercises.back().id = value;
        reader.set.exercises.back().line = reader.line;
        reader.given.clear();
        return true;
    }
    Exercise* exercise = reader.current();
    const char* const known[] = {"scene", "frame", "keys", "outside", "hide", "edits", "ask", "target",
                                 "point", "tolerance", "allow", "most edits", "question", "hint"};
    bool isKnown = false;
    for (const char* name : known) isKnown = isKnown || base == name;
    if (!isKnown || (english && base != "question" && base != "hint"))
        return reader.refuse(quotedText(key) + " is no key of an exercise file");
    if (exercise == nullptr)
        return reader.refuse("\"" + key + "\" before the first \"exercise:\" line");
    // question, hint and allow may be repeated, each line adding to what is there; the other keys
    // would overwrite their value.
    if (base != "question" && base != "hint" && base != "allow" && !keyOnce(reader, key))
        return false;
    const bool needsScene = base == "ask" || base == "target" || base == "allow" ||
                            base == "edits";
    // Scene 0 means that none was given yet. As "scene:" itself is refused a second time, an
    // object looked up from here on cannot end up in an exercise of another scene.
    if (needsScene && exercise->scene == 0)
        return reader.refuse("\"scene:\" comes before \"" + key + ":\"");

    if (key == "scene") {
        if (!wholeNumberIn(value, 1, sceneCount, exercise->scene))
            return reader.refuse("a scene from 1 to 7, not " + quotedText(value));
    } else if (key == "frame") {
        if (!wholeNumberIn(value, 0, mostExerciseFrame, exercise->frame))
            return reader.refuse("a frame from 0 to " + std::to_string(mostExerciseFrame) +
                                 ", not " + quotedText(value));
    } else if (key == "keys") {
        std::string list;
        for (char c : value)
            if (!isSpace(c)) list += c;
        if (!parseArrowKeys(list.c_str(), exercise->keys))
            return reader.refuse("keys are up, down, left and right, comma-separated, not " +
                                 quotedText(value));
    } else if (key == "outside") {
        if (value != "yes" && value != "no")
            return reader.refuse("outside is yes or no, not " + quotedText(value));
        exercise->outside = value == "yes" ? 1 : -1;
    } else if (key == "hide") {
        if (value != "picture")
            return reader.refuse("hide takes picture, not " + quotedText(value));
        exercise->hidesPicture = true;
    } else if (key == "edits") {
        if (!value.empty()) return reader.refuse("the calls go on the lines under \"edits:\", indented");
        reader.inEdits = true;
        reader.editsLine = reader.line;
    } else if (key == "ask" || key == "target") {
        // keyOnce has already added this key to given, so the search passes over it and looks for
        // the other of the two.
        for (const std::string& seen : reader.given)
            if ((seen == "ask" || seen == "target") && seen != key)
                return reader.refuse("an exercise has an ask or a target, not both");
        if (!readAsk(reader, *exercise, value, key == "target")) return false;
    } else if (key == "point") {
        // The word put in front is what numbersIn quotes as list[from - 1] when the count is
        // wrong.
        const std::vector<std::string> list = words("point " + value);
        if (!numbersIn(reader, list, 1, 3, exercise->point)) return false;
    } else if (key == "tolerance") {
        double tolerance;
        if (!parseDecimal(value, tolerance) || !(tolerance > 0) || !std::isfinite(tolerance))
            return reader.refuse("a tolerance is a number above 0, not " + quotedText(value));
        exercise->tolerance = tolerance;
    } else if (key == "allow") {
        if (!readAllowed(reader, *exercise, value)) return false;
    } else if (key == "most edits") {
        if (!wholeNumberIn(value, 0, 100, exercise->mostEdits))
            return reader.refuse("most edits is a number from 0 to 100, not " +
                                 quotedText(value));
    } else if (base == "question") {
        if (value.empty()) return reader.refuse("an empty question");
        std::string& question = exercise->question[english];
        // Several question lines become one text with line breaks between them, without one at the
        // start.
        question += (question.empty() ? "" : "\n") + value;
    } else if (base == "hint") {
        if (value.empty()) return reader.refuse("an empty hint");
        std::vector<std::string>& hints = exercise->hints[english];
        // English hints can never outnumber the plain ones, so each has a counterpart at the same
        // index. After one plain hint, one English hint is taken and a second is refused until
        // another plain one has come.
        if (english && hints.size() >= exercise->hints[0].size())
            return reader.refuse("an English hint comes after its Russian one");
        hints.push_back(value);
    }
    return true;
}

}  // namespace

// result is written only after the whole text has been accepted, so a refused file leaves the
// caller's set as it was. why is set on failure only.
bool parseExercises(const std::string& text, ExerciseSet& result, std::string& why) {
    Reader reader;
    // An editor's byte order mark is no part of the first line.
    size_t begin = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        // The last line may lack its newline. A text that does end in one gives no extra empty
        // line, as begin then equals the size.
        if (end == std::string::npos) end = text.size();
        ++reader.line;
        const std::string line = text.substr(begin, end - begin);
        // NUL is valid in UTF-8, so it needs a test of its own.
        if (line.find('\0') != std::string::npos) {
            why = "line " + std::to_string(reader.line) + ": a NUL byte: this is no text";
            return false;
        }
        if (!isUtf8(line)) {
            why = "line " + std::to_string(reader.line) + ": not UTF-8 text: save the file as UTF-8";
            return false;
        }
        if (!readLine(reader, line)) {
            why = reader.why;
            return false;
        }
        begin = end + 1;
    }
    // The end of the text closes whatever is open, in the same order as an "exercise:" line does:
    // first the edits block, then the exercise that owns it.
    if (!finishEdits(reader) || !finishExercise(reader)) {
        why = reader.why;
        return false;
    }
    // Only the plain title is required; the English one may be left out.
    if (!reader.titleGiven[0]) {
        why = "line 1: the set has no \"title:\"";
        return false;
    }
    if (reader.set.exercises.empty()) {
        why = "line " + std::to_string(reader.line) + ": the set has no exercise";
        return false;
    }
    result = reader.set;
    return true;
}

bool readExerciseText(const char* path, std::string& text, std::string& why) {
    return readTextFile(path, maxExerciseFileBytes, "exercise file", text, why);
}

// How many numbers a typed answer takes. A product counts 16 whatever its number of calls;
// checkAnswer itself admits 16 for each call. Targets give 0, as they are reached by edits and not
// typed.
int answerCount(const Exercise& exercise) {
    switch (exercise.kind) {
        case ExerciseKind::matrix: return 16;
        case ExerciseKind::element: return 1;
        case ExerciseKind::product: return 16;
        case ExerciseKind::point: return coordinateCount(exercise.stage);
        default: return 0;
    }
}

const char* subjectLabel(const Exercise& exercise, Script script) {
    // The null test has to come first, as the object is dereferenced for labelOf.
    if (exercise.object != nullptr) return labelOf(*exercise.object, script);
    return labText(script).projection;
}
