/*
 * Writes chains, projections and edits as text, for the page and for reading back as a chain file.
 * editsText picks what is edited and builds each block from objectHeadingText and chainCallText,
 * or projectionCallText for the projection. Those two hand every argument to formatArgument, which
 * decides its digits, its comment and its brackets. An edited flag travels back up from
 * chainCallText, so that objects without edits are left out.
 */
#include "lab/pure/chainText.h"

#include <cmath>
#include <cstdlib>

#include "app/sceneTable.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/numberText.h"
#include "math/vectorMath.h"

namespace {

// The fewest digits that read back as the same float: what the student set
// loads back exactly from what p prints.
std::string formatExact(float value) {
    const float magnitude = std::fabs(value);
    const bool scientific = magnitude != 0.0f && (magnitude < 1e-4f || magnitude >= 1e7f);
    for (int digits = 1; digits <= 9; ++digits) {
        // With one digit 30 comes out as 3e+01 and is skipped, and with two it comes out as 30.
        const std::string text = formatted("%.*g", digits, double(value));
        // 30, not 3e+01: scientific only where the page writes it so.
        if (!scientific && text.find('e') != std::string::npos) continue;
        if (std::strtof(text.c_str(), nullptr) == value) return text;
    }
    // A NaN equals nothing, itself included, so it passes through the whole loop and is written
    // here.
    return formatted("%.9g", double(value));
}

// What an argument is made of: "earthAngle + 30", "-2 * worldAngle", "105".
std::string formatSource(const ChainAmount& amount) {
    if (amount.variable == nullptr) return formatCompact(amount.offset);
    const std::string factor = amount.factor != 1.0 ? formatCompact(amount.factor) + " * " : "";
    if (amount.offset == 0.0f) return factor + variableName(amount.variable);
    // The sign is written apart from the magnitude: an offset of -30 gives "earthAngle - 30", not
    // "earthAngle + -30".
    return factor + variableName(amount.variable) + (amount.offset < 0 ? " - " : " + ") +
           formatExact(std::fabs(amount.offset));
}

// One argument as the page shows it: its value (with d, every digit); where edited (or named),
// what it is made of, followed by aside, or what it was, as a comment the
// compiler passes over; where selected, in brackets, with the value being
// typed in place of it.
std::string formatArgument(double value, const ChainAmount* amount, const ChainAmount* was,
                           bool edited, bool selected, const char* entry, bool named, bool full,
                           const std::string& aside, const LabText& text) {
    // An edited fixed value needs formatExact even without full, since its number is all that
    // states the edit. Where a variable is followed, the comment states the source and the number
    // can be short.
    const std::string number = full ? formatNumber(value, true)
                               : edited && amount != nullptr && amount->variable == nullptr
                                   ? formatExact(float(value))
                                   : formatCompact(value);
    std::string comment;
    // A variable's source wins over the old value. The aside goes only into this comment, so an
    // argument with a fixed value never shows it.
    if ((edited || named) && amount != nullptr && amount->variable != nullptr) {
        comment = " /* " + formatSource(*amount) + aside + " */";
    } else if (edited && was != nullptr) {
        comment = std::string(" /* ") + text.was + " " + formatSource(*was) + " */";
    }
    // While a value is being typed, its old number and comment both give way to the entry, with an
    // underscore as the cursor.
    if (selected && entry != nullptr) return std::string("[") + entry + "_]";
    if (selected) return "[" + number + comment + "]";
    return number + comment;
}

}  // namespace

std::string chainCallText(const ChainEdits& edits, const ObjectNote& note, int s, const CallWriting& how, const LabText& text,
                          bool& edited) {
    const ChainStep& step = note.steps[s];
    const float* arguments = note.arguments[s];
    // The note lists the chain as one row of steps, but edits are looked up by part and slot, so
    // both are fetched for step s.
    const ChainPart& part = *note.parts[s];
    const int slot = note.slots[s];
    const bool selected = how.selectedArgument >= 0;
    const int count = argumentCount(step.call);
    const char* name = callName(step.call);
    // A moved step counts as edited even if its arguments are the lesson's. A step switched off is
    // not counted here; editsText checks that itself.
    edited = stepMoved(edits, part, slot);
    std::string list;
    for (int a = 0; a < count; ++a) {
        const bool argumentChanged = argumentEdited(edits, part, slot, a);
        edited = edited || argumentChanged;
        // The program works in radians: the degrees say what the angle is, in
        // print within the comment, where a compiler and the lab pass over them.
        const bool radians = a == 0 && step.call == ChainCall::ownRotation;
        // Empty for every argument but the angle of makeRotation, so it can be passed on or
        // appended without a further test.
        const std::string degrees =
            radians ? " = " + formatNumber(arguments[0] * degreesPerRadian, how.full) + text.degree : "";
        std::string shown = formatArgument(arguments[a], &step.amounts[a],
                                           &lessonAmount(edits, part, slot, a), argumentChanged,
                                           a == how.selectedArgument, how.entry, how.named, how.full,
                                           radians && how.named ? degrees : "", text);
        // Only a plain, unedited angle gets this short form: 1.57079637 shows as 1.5708 followed
        // by its degrees. Edited, named, selected or full ones keep what formatArgument wrote,
        // because their comment, brackets or digits matter.
        if (radians && !how.named && !argumentChanged && a != how.selectedArgument && !how.full) {
            const std::string value = formatted("%.4f", double(arguments[0]));
            // A tiny negative angle such as -0.00001 rounds to -0.0000, and the sign is dropped.
            shown = (value == "-0.0000" ? "0.0000" : value) + degrees;
        }
        if (a > 0) list += ", ";
        list += shown;
    }
    const char* off = step.off ? "// " : "";
    if (selected && how.entry != nullptr && isCallText(how.entry))
        return std::string("  [") + how.entry + "_]";  // a whole call being typed in its place
    // The view transform takes no arguments, so the loop above added nothing and the brackets go
    // round the word camera instead.
    if (step.call == ChainCall::view)
        return formatted("  %s%s(%s)", off, name, selected ? "[camera]" : "camera");
    // The name already ends in an equals sign, so the values follow it without parentheses.
    if (step.call == ChainCall::ownTranslate) return formatted("  %s%s ", off, name) + list;
    if (step.call == ChainCall::ownRotation) return formatted("  %s%s(", off, name) + list + ", m)";
    return formatted("  %s%s(", off, name) + list + ")";
}

std::string objectHeadingText(const ObjectNote& note, Script script, const LabText& text) {
    const char* label = labelOf(*note.object, script);
    // Tested before the camera's kind: an object with its own matrix gets this heading whatever it
    // is, and no stack depth.
    if (note.hasOwnMatrix) return formatted("%s %s %s", label, text.dash, text.ownMatrix);
    if (note.object->kind == ObjectKind::camera)
        return formatted("%s %s %s, %s %d", label, text.dash, text.viewMatrix, text.stackDepth,
                         note.stackDepth);
    return formatted("%s %s %s %d", label, text.dash, text.stackDepth, note.stackDepth);
}

std::string projectionCallText(bool ortho, const double* arguments, const bool* edited,
                               const double* was, const CallWriting& how, const LabText& text) {
    const ProjectionCall::Kind kind = ortho ? ProjectionCall::ortho : ProjectionCall::perspective;
    if (how.selectedArgument >= 0 && how.entry != nullptr && isCallText(how.entry))
        return std::string("[") + how.entry + "_]";  // a whole call being typed in its place
    std::string list;
    for (int k = 0; k < argumentCount(kind); ++k) {
        // A null variable makes formatSource print the offset alone, so the factor of 0 is never
        // used. The lesson's value is narrowed to float for this comment only.
        const ChainAmount lessonValue = {nullptr, 0.0, float(was[k])};
        if (k > 0) list += ", ";
        // No amount is passed, so an edited argument can only say what it was.
        list += formatArgument(arguments[k], nullptr, &lessonValue, edited[k],
                               how.selectedArgument == k, how.entry, false, how.full, "", text);
    }
    return std::string(callName(kind)) + "(" + list + ")";
}

std::string editsText(const FrameNotes& notes, const ChainEdits& edits, bool full) {
    if (!anyEdits(edits) || notes.scene < 1 || notes.scene > sceneCount) return "";
    const LabText& text = labText(Script::english);
    std::string result;
    ProjectionCall applied, lesson;
    // The order matters: projectionApplied fills applied and lesson, which are read only if it
    // succeeds. With a fallback in force, the projection's edits are not written.
    if (projectionApplied(edits, notes.scene, applied, lesson) &&
        projectionFallback(edits, notes.scene) == EditRefusal::none) {
        double arguments[6], was[6];
        bool edited[6], anyEdited = false;
        for (int k = 0; k < 6; ++k) {
            arguments[k] = applied.arguments[k];
            was[k] = lesson.arguments[k];
            edited[k] = projectionArgumentEdited(edits, notes.scene, k);
            anyEdited = anyEdited || edited[k];
        }
        CallWriting how;
        how.full = full;
        if (anyEdited)
            result += formatted("%s %s ", text.projection, text.dash) +
                      projectionCallText(applied.kind == ProjectionCall::ortho, arguments, edited,
                                         was, how, text) + "\n";
    }
    CallWriting how;
    // Makes unedited arguments name their variables too, so that reading the text back does not
    // take the frame's number for a fixed value.
    how.named = true;
    how.full = full;
    for (int k = 0; k < notes.count; ++k) {
        const ObjectNote& note = notes.objects[k];
        std::string calls;
        bool anyEdited = false;
        for (int s = 0; s < note.stepCount; ++s) {
            bool edited = false;
            // All calls are collected before it is known whether any is edited, since a block
            // states the whole chain in its order.
            calls += chainCallText(edits, note, s, how, text, edited) + "\n";
            anyEdited = anyEdited || edited || note.steps[s].off;
        }
        // An edit in a shared part appears under each noted object whose chain holds that part.
        if (anyEdited) result += objectHeadingText(note, Script::english, text) + "\n" + calls;
    }
    return result;
}
