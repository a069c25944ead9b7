// Numbers as a student types them and a chain file writes them: read whole
// and strictly, so that no prefix of a text passes for its number. And a
// whole call typed at once.
#pragma once

#include <string>
#include <vector>

// A decimal number: an optional sign, digits with at most one decimal point,
// an optional exponent (150, -2.5, .5, 1e-3), with nothing before or after
// it. No hexadecimal, no inf or nan, no comma for the point. False where the
// text is anything else or the number lies beyond a double's range.
bool parseDecimal(const std::string& text, double& result);

// Whether the text is written as such a number, whatever its size.
bool isDecimal(const std::string& text);

// Whether a value fits a float, as a call's argument goes to OpenGL: it
// rounds to a finite one.
bool fitsFloat(double value);

// A whole call typed: its name, or none, then its arguments in parentheses,
// separated by commas ("glOrtho(-100, 100, -100, 100, -200, 200)", "(1, 2,
// 3)"), an optional ; after it; the program's own translation as its
// assignment ("m[12], m[13], m[14] = 0, 0, -2.5"). Each
// argument is such a number, a float's f after it allowed, as code writes it.
// (makeRotation's last argument, its matrix m, may be written too.)
enum class CallTextProblem { none, otherName, argumentCount, notANumber };
CallTextProblem parseCallText(const std::string& text, const char* name, int count,
                              std::vector<double>& result);
// Whether a typed text is a whole call rather than one value: it has a
// parenthesis (a comma alone is a decimal comma, and no number).
bool isCallText(const std::string& text);

// A piece of someone's text for a message: at most a few dozen characters,
// cut at a whole character, with an ellipsis where it was cut.
std::string quotedText(const std::string& text);

// The text without the spaces, tabs and carriage returns around it.
std::string trimmed(const std::string& text);
