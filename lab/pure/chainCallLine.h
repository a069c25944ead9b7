// One call line of a chain file, read: the call, whether it is switched off
// (//), and each argument's number as written with the variable its comment
// says it follows ("glRotatef(80 /* earthAngle + 30 */, 0, 1, 0)").
#pragma once

#include <string>
#include <vector>

#include "lab/pure/chainEdits.h"

// One argument as written: its number, and what its comment says it is made of.
struct WrittenArgument {
    double value;
    std::string number;     // as written, to tell the lesson's value as printed
    const float* variable;  // the animated variable it follows, or null
    std::string factor;     // what the variable is multiplied by, as written ("" for none)
    double offset;          // added to it
};

// A call line as written: its call, whether // switches it off, its arguments.
struct WrittenCall {
    int line;  // where the file has it
    ChainCall call;
    bool off;
    int count;
    WrittenArgument arguments[4];
};

bool startsWith(const std::string& text, const char* prefix);
// "line 12: why".
std::string lineError(int line, const std::string& why);
// A whole number as written, or false.
bool numberOf(const std::string& text, double& result);

// One argument, its comment among it; false with why where it is wrong.
bool parseArgument(const std::string& text, WrittenArgument& result, std::string& why);
// Splits at the commas outside comments.
std::vector<std::string> splitArguments(const std::string& text);
// A call line of a chain: glTranslatef, glRotatef, applyViewTransform,
// makeRotation or the program's own translation. False where the line is
// none; where it is one but wrong, false with why set.
bool parseCall(const std::string& line, int number, WrittenCall& result, std::string& why);
