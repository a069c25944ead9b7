/*
 * Turns one line of a chain file into a WrittenCall, or says why it cannot. parseCall knows the
 * call by its opening text, cuts out what stands between the parentheses, has splitArguments part
 * it at the commas and gives each piece to parseArgument, which reads the number and, from the
 * comment, the variable, factor and offset. The number and its comment are not compared with each
 * other here. The result is filled as the reading goes on, so after a false it may be half
 * written.
 */
#include "lab/pure/chainCallLine.h"

#include <cstring>

#include "lab/pure/labText.h"
#include "lab/pure/numberText.h"

// A text shorter than the prefix gives false: compare takes what there is and finds it unequal.
bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string lineError(int line, const std::string& why) {
    return "line " + std::to_string(line) + ": " + why;
}

// The entire text has to be the number, spaces around it aside: " -2.5 " passes, "5 x" does not.
bool numberOf(const std::string& text, double& result) {
    return parseDecimal(trimmed(text), result);
}

namespace {

// "earthAngle", "earthAngle + 30", "-2 * worldAngle - 5", "0.0175 * torusAngle = 30°";
// a lesson's value "было 105" / "bylo 105" / "was 105" says nothing.
bool parseComment(std::string comment, WrittenArgument& result, std::string& why) {
    comment = trimmed(comment);
    // What follows the = goes before anything else is read: "0.0175 * torusAngle = 30°" becomes
    // "0.0175 * torusAngle", so the ° never reaches the offset's test.
    const size_t equals = comment.find(" = ");
    if (equals != std::string::npos) comment = trimmed(comment.substr(0, equals));
    for (Script script : {Script::russian, Script::transliterated, Script::english})
        if (startsWith(comment, labText(script).was)) return true;
    result.factor.clear();
    // The star counts only with a space on each side: "2*worldAngle" has no factor here, its name
    // is read as "2", and it is refused.
    const size_t times = comment.find(" * ");
    if (times != std::string::npos) {
        result.factor = trimmed(comment.substr(0, times));
        double factor = 0.0;
        if (!numberOf(result.factor, factor)) {
            why = quotedText(result.factor) + " before * is not a number";
            return false;
        }
        comment = trimmed(comment.substr(times + 3));
    }
    size_t nameEnd = 0;
    while (nameEnd < comment.size() &&
           (std::isalnum(static_cast<unsigned char>(comment[nameEnd])) || comment[nameEnd] == '_'))
        ++nameEnd;
    const std::string name = comment.substr(0, nameEnd);
    result.variable = variableNamed(name.c_str());
    if (result.variable == nullptr) {
        why = quotedText(name) + " is none of the scenes' variables";
        return false;
    }
    const std::string rest = trimmed(comment.substr(nameEnd));
    result.offset = 0.0;
    if (rest.empty()) return true;
    // The sign is taken off first because a space may stand after it: "worldAngle - 5" leaves "-
    // 5", numberOf reads 5, and the offset ends as -5.
    if ((rest[0] != '+' && rest[0] != '-') || !numberOf(rest.substr(1), result.offset)) {
        why = quotedText(rest) + " after " + name + " is not + or - a number";
        return false;
    }
    if (rest[0] == '-') result.offset = -result.offset;
    return true;
}

}  // namespace

bool parseArgument(const std::string& text, WrittenArgument& result, std::string& why) {
    result.variable = nullptr;
    result.offset = 0.0;
    std::string number = text;
    const size_t open = text.find("/*");
    if (open != std::string::npos) {
        const size_t close = text.find("*/", open + 2);
        if (close == std::string::npos || !trimmed(text.substr(close + 2)).empty()) {
            why = quotedText(trimmed(text)) + ": a comment that does not end with */";
            return false;
        }
        if (!parseComment(text.substr(open + 2, close - open - 2), result, why)) return false;
        number = text.substr(0, open);
    }
    result.number = trimmed(number);
    if (!numberOf(number, result.value)) {
        why = quotedText(result.number) +
              (isDecimal(result.number) ? " lies beyond a float's range" : " is not a number");
        return false;
    }
    return true;
}

std::vector<std::string> splitArguments(const std::string& text) {
    // One part is there from the start: an empty text gives one empty part, not none.
    std::vector<std::string> parts(1);
    bool inComment = false;
    for (size_t k = 0; k < text.size(); ++k) {
        if (!inComment && text.compare(k, 2, "/*") == 0) inComment = true;
        if (inComment && text.compare(k, 2, "*/") == 0) inComment = false;
        if (!inComment && text[k] == ',') {
            parts.emplace_back();
            continue;
        }
        parts.back() += text[k];
    }
    return parts;
}

// The line must come without leading spaces, as only the text after // is trimmed here. Where the
// line is no call at all, why is left untouched, so a caller that tells the two kinds of false
// apart by it must pass it in empty.
bool parseCall(const std::string& line, int number, WrittenCall& result, std::string& why) {
    std::string text = line;
    result.off = startsWith(text, "//");
    if (result.off) text = trimmed(text.substr(2));
    result.line = number;
    std::string inside;
    if (startsWith(text, "m[12], m[13], m[14] =")) {
        result.call = ChainCall::ownTranslate;
        inside = text.substr(std::strlen("m[12], m[13], m[14] ="));
    } else {
        const struct {
            const char* name;
            ChainCall call;
        } calls[] = {{"glTranslatef(", ChainCall::translate},
                     {"glRotatef(", ChainCall::rotate},
                     {"applyViewTransform(", ChainCall::view},
                     {"makeRotation(", ChainCall::ownRotation}};
        bool known = false;
        for (const auto& c : calls)
            if (startsWith(text, c.name)) {
                known = true;
                result.call = c.call;
                // The last parenthesis is the call's own, so one inside an argument's comment does
                // not end the call early. Anything but spaces after it refuses the line, a
                // semicolon too.
                const size_t close = text.rfind(')');
                if (close == std::string::npos || !trimmed(text.substr(close + 1)).empty()) {
                    why = lineError(number, std::string(c.name) + "...: no closing parenthesis");
                    return false;
                }
                inside = text.substr(std::strlen(c.name), close - std::strlen(c.name));
            }
        if (!known) return false;
    }
    const int expected = argumentCount(result.call);
    result.count = expected;
    if (result.call == ChainCall::view) {
        // The one frame a scene views from, as p names it.
        if (trimmed(inside) != "camera") {
            why = lineError(number, "applyViewTransform views from the scene's camera, not " +
                                        quotedText(trimmed(inside)));
            return false;
        }
        return true;
    }
    std::vector<std::string> parts = splitArguments(inside);
    if (result.call == ChainCall::ownRotation) {
        // The program's matrix, named last: makeRotation(angle, x, y, z, m).
        if (parts.size() == 5 && trimmed(parts.back()) == "m") parts.pop_back();
    }
    if (int(parts.size()) != expected) {
        why = lineError(number, "takes " + std::to_string(expected) + " arguments, not " +
                                    std::to_string(parts.size()));
        return false;
    }
    for (int a = 0; a < expected; ++a) {
        std::string problem;
        if (!parseArgument(parts[size_t(a)], result.arguments[a], problem)) {
            why = lineError(number, problem);
            return false;
        }
    }
    return true;
}
