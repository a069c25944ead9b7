/*
 * Reads the text of a scene's calls back into edits of its chains and projection. readBlocks goes
 * first: it splits the text into lines, settles the scene, gathers the calls under each object's
 * heading and takes in the projection. loadBlock then matches every block against the lesson's
 * chain and turns its calls into applied parts, each step with the lesson's step it came from. Up
 * to there only a ChainEditsFile is written, and the first problem ends the reading with its line
 * and reason in why. applyChainEdits alone changes the lab's ChainEdits, so it belongs after a
 * parse that returned true.
 */
#include "lab/pure/chainFile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/sceneTable.h"
#include "lab/pure/chainCallLine.h"
#include "lab/pure/labText.h"
#include "lab/pure/numberText.h"
#include "platform/textFile.h"
#include "scenes/viewAngles.h"

namespace {

// The room for calls under one heading: readBlocks refuses the ninth before it would write past
// the array, so a lesson chain of more than eight steps could not be loaded.
constexpr int maxBlockCalls = 8;

// One object's heading and the calls read below it, not yet compared with the lesson. Only the
// first count entries of calls are filled; line is the heading's own, used when the number of
// calls or a second heading is reported.
struct Block {
    const NamedObject* object;
    int line;
    int count;
    WrittenCall calls[maxBlockCalls];
};

// The object of the scene whose heading the line is, in any of its labels.
const NamedObject* objectOfHeading(const std::string& line, int scene) {
    // A label counts only when the line ends after it or goes on with a space and a dash. A label
    // that is merely the beginning of a longer name therefore does not match, and the loop goes on
    // to the other labels and objects.
    const ObjectList& list = *sceneNumbered(scene).objects;
    for (int k = 0; k < list.count; ++k) {
        const NamedObject& object = *list.objects[k];
        for (const char* label : {object.label, object.latinLabel, object.englishLabel}) {
            if (!startsWith(line, label)) continue;
            const std::string rest = line.substr(std::strlen(label));
            if (rest.empty() || startsWith(rest, " —") || startsWith(rest, " -")) return &object;
        }
    }
    return nullptr;
}

// The object's chain as the block states it, part by part.
bool loadBlock(const Block& block, ChainOf chainOf, ChainEditsFile& result, std::string& why) {
    // Parts are appended to result as they pass, so after a false result may already hold some of
    // the file's parts and is not to be applied.
    const NamedObject& object = *block.object;
    static const ObjectChain none = {0, {}};
    const ObjectChain* learned = chainOf(object, result.scene);
    // An object without a chain in this scene is treated as having zero calls: its bare heading
    // passes, and any call under it fails the count below.
    const ObjectChain& chain = learned != nullptr ? *learned : none;
    int steps = 0;
    for (int p = 0; p < chain.count; ++p) steps += chain.parts[p]->length;
    // The totals must agree before the parts are walked. This is what keeps next within the calls
    // read, since the loops below take exactly one call for every lesson step. A step is left out
    // by switching it off, not by deleting its line.
    if (block.count != steps) {
        why = lineError(block.line, std::string(object.englishLabel) + "'s chain has " +
                                        std::to_string(steps) + " calls, the file gives " +
                                        std::to_string(block.count));
        return false;
    }
    int next = 0;
    for (int p = 0; p < chain.count; ++p) {
        const ChainPart& lesson = *chain.parts[p];
        // The applied part starts as a copy of the lesson's, so whatever the file cannot state
        // stays as the lesson has it; the steps are then overwritten in the file's order.
        LoadedPart loaded = {&lesson, lesson, {}, block.calls[next].line};
        // Marks lesson steps already claimed, so that two written calls never map to the same one
        // and origin ends as a reordering of the part's steps.
        bool taken[maxPartSteps] = {};
        for (int k = 0; k < lesson.length; ++k) {
            const WrittenCall& call = block.calls[next++];
            // The lesson's step it is: the same call, following the same variable
            // (or, failing that, the same call, whose arguments then say what is wrong).
            int origin = -1;
            // The first argument's variable tells apart two calls of the same name. With lesson
            // steps glRotatef(earthAngle, ...) and glRotatef(23, ...) written in swapped order,
            // the fixed call comes first, passes over step 0 because its variable differs and
            // takes step 1; the other then takes step 0, giving origin 1, 0.
            const float* variable = call.count > 0 ? call.arguments[0].variable : nullptr;
            for (int s = 0; s < lesson.length && origin < 0; ++s)
                if (!taken[s] && lesson.steps[s].call == call.call &&
                    lesson.steps[s].amounts[0].variable == variable)
                    origin = s;
            for (int s = 0; s < lesson.length && origin < 0; ++s)
                if (!taken[s] && lesson.steps[s].call == call.call) origin = s;
            // Only steps of the current part are searched, so calls may change places within a
            // part but not move into another one, unless that part has a free step of the same
            // call to stand for it.
            if (origin < 0) {
                why = lineError(call.line, std::string("not a call of ") + object.englishLabel +
                                               "'s chain at this place");
                return false;
            }
            taken[origin] = true;
            loaded.origin[k] = origin;
            // Starting from the lesson's step keeps its variables and factors; the file supplies
            // only the off switch and the offsets.
            ChainStep step = lesson.steps[origin];
            step.off = call.off;
            for (int a = 0; a < call.count; ++a) {
                const WrittenArgument& written = call.arguments[a];
                ChainAmount& amount = step.amounts[a];
                if (amount.variable != nullptr && written.variable != amount.variable) {
                    why = lineError(call.line, "argument " + std::to_string(a + 1) + " follows " +
                                                   variableName(amount.variable) + ": write /* " +
                                                   variableName(amount.variable) + " */ after it");
                    return false;
                }
                if (amount.variable == nullptr && written.variable != nullptr) {
                    why = lineError(call.line, "argument " + std::to_string(a + 1) +
                                                   " is a fixed value, not " +
                                                   variableName(written.variable));
                    return false;
                }
                // For an argument that follows a variable only the offset is taken over, not the
                // value printed beside it, which held for one frame. The variable and the factor
                // must be the lesson's, because an edit has no place to keep others.
                if (amount.variable != nullptr) {
                    const std::string lessonFactor =
                        amount.factor != 1.0 ? formatCompact(amount.factor) : "";
                    double factor = 1.0;
                    // The factor passes if it is spelled as the lab prints it, even where those
                    // digits do not read back to the exact number, or if it is numerically equal.
                    // For a lesson factor of 0.5, both 0.5 and 0.50 pass and a missing factor
                    // fails; for a factor of 1, leaving it out and writing 1 both pass.
                    const bool sameFactor =
                        written.factor == lessonFactor ||
                        (!written.factor.empty() && numberOf(written.factor, factor) &&
                         factor == amount.factor);
                    if (!sameFactor) {
                        const std::string lessonForm =
                            (amount.factor != 1.0 ? std::string(lessonFactor) + " * " : "") +
                            variableName(amount.variable);
                        why = lineError(call.line, "argument " + std::to_string(a + 1) +
                                                       " follows " + lessonForm + ": write /* " +
                                                       lessonForm + " */ after it");
                        return false;
                    }
                    // Checked before the cast, since converting a double outside float's range is
                    // undefined in C++.
                    if (!fitsFloat(written.offset)) {
                        why = lineError(call.line, "argument " + std::to_string(a + 1) +
                                                       ": an offset beyond a float's range");
                        return false;
                    }
                    amount.offset = float(written.offset);
                    // An offset that fits a float by itself can still give an infinite value once
                    // combined with the variable, so the result is tested as well.
                    if (!std::isfinite(valueOf(amount))) {
                        why = lineError(call.line, "argument " + std::to_string(a + 1) +
                                                       ": a value beyond a float's range");
                        return false;
                    }
                    continue;
                }
                if (!fitsFloat(written.value)) {
                    why = lineError(call.line, "argument " + std::to_string(a + 1) + ": " +
                                                   quotedText(written.number) +
                                                   " lies beyond a float's range");
                    return false;
                }
                // Printing may drop digits. Were a lesson value of one third printed as 0.3333,
                // reading that back would give a slightly different float and show up as an edit
                // nobody made; comparing the text first avoids this.
                const std::string lessonNumber = formatCompact(amount.offset);
                // The lesson's value as printed stays the lesson's exact value.
                if (written.number != lessonNumber && written.value != double(amount.offset))
                    amount.offset = float(written.value);
            }
            // Tested once all four arguments are in, because each zero is fine alone and only the
            // three axis components together leave the rotation without a direction.
            if ((step.call == ChainCall::rotate || step.call == ChainCall::ownRotation) &&
                step.amounts[1].offset == 0.0f && step.amounts[2].offset == 0.0f &&
                step.amounts[3].offset == 0.0f) {
                why = lineError(call.line, "a rotation about (0, 0, 0)");
                return false;
            }
            loaded.applied.steps[k] = step;
        }
        // A part shared with an object before must be stated alike.
        bool seen = false;
        // Edits are kept per part, not per object, so a part placed under two headings can have
        // only one version. Parts loaded earlier from this file are searched by the address of the
        // lesson's part, and the error names both lines.
        for (int k = 0; k < result.partCount; ++k) {
            const LoadedPart& before = result.parts[k];
            if (before.lesson != &lesson) continue;
            seen = true;
            if (!sameApplied(before.applied, before.origin, loaded.applied, loaded.origin)) {
                why = lineError(loaded.line, "the calls it shares with line " +
                                                 std::to_string(before.line) + " are not the same");
                return false;
            }
        }
        // A part met again and found alike is not stored twice, which keeps one entry for each
        // lesson part in result.
        if (!seen && result.partCount < maxLoadedParts) result.parts[result.partCount++] = loaded;
    }
    return true;
}

// The projection's heading: glOrtho or gluPerspective as the scene issues it.
bool loadProjection(const std::string& line, int number, ChainEditsFile& result, std::string& why) {
    // The caller has already found one of the two names with its parenthesis in the line, so the
    // find for name below cannot miss.
    const bool perspective = line.find("gluPerspective(") != std::string::npos;
    const char* name = perspective ? "gluPerspective(" : "glOrtho(";
    if (perspective != sceneNumbered(result.scene).perspective) {
        why = lineError(number, std::string("scene ") + std::to_string(result.scene) +
                                    " projects with " +
                                    (perspective ? "glOrtho" : "gluPerspective"));
        return false;
    }
    const size_t open = line.find(name) + std::strlen(name);
    // The last closing parenthesis is taken, so one inside an argument does not end the list
    // early; whatever follows it must be blank.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close < open) {
        why = lineError(number, std::string(name) + "...: no closing parenthesis");
        return false;
    }
    if (!trimmed(line.substr(close + 1)).empty()) {
        why = lineError(number, quotedText(trimmed(line.substr(close + 1))) + " after the call");
        return false;
    }
    const std::vector<std::string> parts = splitArguments(line.substr(open, close - open));
    const size_t count = size_t(
        argumentCount(perspective ? ProjectionCall::perspective : ProjectionCall::ortho));
    // The count must be right before the loop, which indexes the parts and the fixed arrays of
    // result by k up to count.
    if (parts.size() != count) {
        why = lineError(number, "takes " + std::to_string(count) + " arguments, not " +
                                    std::to_string(parts.size()));
        return false;
    }
    ProjectionCall call = {perspective ? ProjectionCall::perspective : ProjectionCall::ortho, {}};
    for (size_t k = 0; k < count; ++k) {
        WrittenArgument written;
        std::string problem;
        if (!parseArgument(parts[k], written, problem) || written.variable != nullptr) {
            why = lineError(number, problem.empty() ? "a projection's argument follows no variable"
                                                    : problem);
            return false;
        }
        result.projection[k] = written.value;
        // The spelling is kept beside the number so that applyChainEdits can recognise a lesson
        // value that was rounded when printed.
        result.projectionText[k] = written.number;
        call.arguments[k] = written.value;
    }
    // The call is judged whole, since faults such as left = right or near = far lie between
    // arguments. The refusal serves as an index into the text table, so the order of EditRefusal
    // and that of the refusals texts must stay in step.
    const EditRefusal refusal = projectionRefusal(call);
    if (refusal != EditRefusal::none) {
        why = lineError(number, std::string("refused: ") +
                                    labText(Script::english).refusals[int(refusal)]);
        return false;
    }
    result.hasProjection = true;
    return true;
}

// The file's calls read as calls, block by block: every line that is
// refused as written, and the scene it names.
// The file's lines: ends of line as LF, CR LF or CR alike, a byte-order mark
// before the first left out; false with why at a NUL byte.
bool splitLines(const std::string& text, std::vector<std::string>& lines, std::string& why) {
    size_t k = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // There is at least one line from the start, so back() is valid even for an empty text, and
    // lines.size() is the number of the line being read.
    lines.assign(1, "");
    for (; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\0') {
            why = lineError(int(lines.size()), "a NUL byte: not a text file");
            return false;
        }
        // The CR of a CR LF pair is dropped and the LF ends the line, so the pair counts once; a
        // CR by itself ends a line below. Line numbers in errors thus agree for all three endings.
        if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return true;
}

// The names a line may call: the chains' calls, the projections and the
// light as p prints it.
bool knownCall(const std::string& name) {
    for (const char* known : {"glTranslatef", "glRotatef", "applyViewTransform", "makeRotation",
                              "glOrtho", "gluPerspective", "glLightfv"})
        if (name == known) return true;
    return false;
}

// The first name in a line written as a call, name(, that none of the
// lab's calls has; empty where there is none.
std::string unknownCall(const std::string& line) {
    for (size_t k = 0; k < line.size();) {
        // The character functions need a non-negative value, and bytes of Cyrillic text in UTF-8
        // can be negative as plain char, hence the cast.
        const unsigned char c = static_cast<unsigned char>(line[k]);
        if (!(std::isalpha(c) || c == '_')) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
            ++end;
        const std::string name = line.substr(k, end - k);
        // The parenthesis must touch the name, so a caption such as "Earth (blue)" passes. In
        // "glRotatef(sin(x), 0, 0, 1)" the first name is known, the scan goes on inside the
        // arguments and returns "sin".
        if (end < line.size() && line[end] == '(' && !knownCall(name)) return name;
        k = end;
    }
    return "";
}

bool isProjectionLine(const std::string& line) {
    return line.find("glOrtho(") != std::string::npos ||
           line.find("gluPerspective(") != std::string::npos;
}

// The file's calls read as calls, block by block: every line that is
// refused as written, and the scene it names.
bool readBlocks(const std::string& text, int sceneGiven, ChainEditsFile& result,
                std::vector<Block>& blocks, std::string& why) {
    // Must be empty before the first line: further down, parseCall returning false with why still
    // empty means that the line is no call at all, while a filled why means a call written
    // wrongly.
    why.clear();
    // A positive sceneGiven is binding and a title naming another scene is refused. Otherwise the
    // title decides, and a text without one is read as scene 1.
    result.scene = sceneGiven > 0 ? sceneGiven : 1;
    result.printedFrame = 0;
    result.printedRotationX = 0.0;
    result.printedRotationY = 0.0;
    result.partCount = 0;
    result.hasProjection = false;
    // The block that calls are added to, or null between blocks. It points into blocks, whose
    // growth can move the elements, so it is set anew after every push_back.
    Block* current = nullptr;
    std::vector<std::string> lines;
    if (!splitLines(text, lines, why)) return false;
    for (int number = 1; number <= int(lines.size()); ++number) {
        const std::string& raw = lines[size_t(number - 1)];
        const std::string line = trimmed(raw);
        if (line.empty()) continue;
        // Taken from the raw line, as trimming removes the indent. Headings and titles stand at
        // the margin; a line that is not blank has at least one character, so raw[0] exists.
        const bool indented = raw[0] == ' ' || raw[0] == '\t';
        // Comes before every other test, because lines that are not understood are later skipped
        // as context: a misspelled glRotate( would otherwise vanish without a word.
        const std::string unknown = unknownCall(line);
        if (!unknown.empty()) {
            why = lineError(number, unknown + " is not a call of " +
                                        (current != nullptr
                                             ? std::string(current->object->englishLabel) + "'s chain"
                                             : std::string("the lab's")));
            return false;
        }
        // The title, "5) ...": the scene.
        if (!indented && line.size() > 1 && line[0] >= '1' && line[0] <= '7' && line[1] == ')') {
            const int scene = line[0] - '0';
            if (sceneGiven > 0 && scene != sceneGiven) {
                why = lineError(number, "the edits are of scene " + std::to_string(scene) +
                                            ", the lab shows scene " + std::to_string(sceneGiven));
                return false;
            }
            // Headings are looked up among the objects of the scene known so far, and the
            // projection is checked against it, so the scene may not change once either has been
            // read.
            if (!blocks.empty() || result.hasProjection) {
                why = lineError(number, "a scene's title after its edits");
                return false;
            }
            result.scene = scene;
            // "— кадр 5", "— frame 5": the frame it was printed at.
            for (Script script : {Script::russian, Script::transliterated, Script::english}) {
                const std::string word = std::string(" ") + labText(script).frame + " ";
                const size_t at = line.find(word);
                if (at == std::string::npos) continue;
                // Reading starts right behind the word and stops at the first character that is no
                // digit: "frame 12, paused" gives 12, and a word with no number after it gives 0.
                result.printedFrame = std::atoi(line.c_str() + at + word.size());
            }
            current = nullptr;
            continue;
        }
        if (isProjectionLine(line)) {
            if (indented) {
                why = lineError(number, "the projection's call stands on its own heading, "
                                        "not indented under an object's");
                return false;
            }
            if (!loadProjection(line, number, result, why)) return false;
            current = nullptr;
            continue;
        }
        WrittenCall call;
        if (parseCall(line, number, call, why)) {
            if (current == nullptr) {
                why = lineError(number, "a call outside any object's block");
                return false;
            }
            if (current->count == maxBlockCalls) {
                why = lineError(number, std::string("more calls than ") +
                                            current->object->englishLabel + "'s chain has");
                return false;
            }
            current->calls[current->count++] = call;
            for (int a = 0; a < call.count; ++a) {
                const WrittenArgument& argument = call.arguments[a];
                // The view angles are recognised by the variable's address. Their printed values
                // do not become edits; they are kept only for poseNotTaken to report.
                if (argument.variable == &rotationX) result.printedRotationX = argument.value;
                if (argument.variable == &rotationY) result.printedRotationY = argument.value;
            }
            continue;
        }
        if (!why.empty()) return false;
        if (indented) continue;  // a matrix row, a caption, the light: context
        const NamedObject* object = objectOfHeading(line, result.scene);
        // Cleared even when the heading is unknown, so that calls below it are refused as standing
        // outside a block rather than added to the object before.
        current = nullptr;
        if (object == nullptr) continue;  // another heading, a caption or the keys: context
        for (const Block& block : blocks)
            if (block.object == object) {
                why = lineError(number, std::string("a second block for ") + object->englishLabel +
                                            " (the first at line " + std::to_string(block.line) +
                                            ")");
                return false;
            }
        blocks.push_back(Block{object, number, 0, {}});
        current = &blocks.back();
    }
    // A text in which every line passed as context would otherwise count as a successful load that
    // changes nothing.
    if (blocks.empty() && !result.hasProjection) {
        why = "no object's chain and no projection in it: nothing to edit";
        return false;
    }
    return true;
}

}  // namespace

// The whole text is read before any block is compared with its chain, so a badly written call near
// the end is reported ahead of a mismatch near the start.
bool parseChainEdits(const std::string& text, int sceneGiven, ChainOf chainOf, ChainEditsFile& result,
                     std::string& why) {
    std::vector<Block> blocks;
    if (!readBlocks(text, sceneGiven, result, blocks, why)) return false;
    for (const Block& block : blocks)
        if (!loadBlock(block, chainOf, result, why)) return false;
    return true;
}

// Runs only the first pass, to learn the scene without needing its chains. Badly written lines are
// refused here already; calls that do not fit the lesson show up only in parseChainEdits. scene is
// left alone on failure.
bool chainFileScene(const std::string& text, int sceneGiven, int& scene, std::string& why) {
    const std::unique_ptr<ChainEditsFile> read(new ChainEditsFile());  // large: not on the stack
    std::vector<Block> blocks;
    if (!readBlocks(text, sceneGiven, *read, blocks, why)) return false;
    scene = read->scene;
    return true;
}

// Returns an empty string when there is nothing to tell: the start sets the pose itself, or the
// text was printed at frame 0 with both angles zero.
std::string poseNotTaken(const ChainEditsFile& file, bool startGivesPose) {
    if (startGivesPose) return "";
    if (file.printedFrame == 0 && file.printedRotationX == 0.0 && file.printedRotationY == 0.0)
        return "";
    char line[200];
    std::snprintf(line, sizeof line,
                  "printed at frame %d, turned by %g and %g degrees: the lab starts with its "
                  "edits at frame 0, unturned",
                  file.printedFrame, file.printedRotationX, file.printedRotationY);
    return line;
}

bool readChainText(const char* path, std::string& text, std::string& why) {
    return readTextFile(path, maxChainFileBytes, "chain file", text, why);
}

// Replaces the edits of the parts the file states and leaves those of other parts as they are.
EditRefusal applyChainEdits(const ChainEditsFile& file, ChainEdits& edits) {
    for (int k = 0; k < file.partCount; ++k) {
        const LoadedPart& part = file.parts[k];
        setPartEdit(edits, *part.lesson, part.applied, part.origin);
    }
    if (!file.hasProjection) return EditRefusal::none;
    ProjectionCall applied, lesson;
    // Until the resize routine has run there is no lesson call to compare with, so the projection
    // is left out and none is returned although the parts have been applied.
    if (!projectionApplied(edits, file.scene, applied, lesson)) return EditRefusal::none;
    const int count = argumentCount(lesson.kind);
    EditRefusal refusal = EditRefusal::none;
    for (int k = 0; k < count; ++k) {
        // The text is compared in both printed forms and then by value. An argument that matches
        // is not set, since setting it would pin a number that the scene may compute from the
        // window's size.
        if (file.projectionText[k] == formatCompact(lesson.arguments[k]) ||
            file.projectionText[k] == formatNumber(lesson.arguments[k], true) ||
            file.projection[k] == lesson.arguments[k])
            continue;  // the lesson's, as printed: it follows the window as before
        const EditRefusal why = setProjectionArgument(edits, file.scene, k, file.projection[k]);
        // The first refusal is the one returned, but the remaining arguments are still tried.
        if (refusal == EditRefusal::none) refusal = why;
    }
    return refusal;
}
