// Numbers as a student types them and as the page and a chain file write
// them: read whole and strictly, so that no prefix of a text passes for its
// number; written as short as their digits allow. And a whole call typed at
// once.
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

// printf's formatting into a string as long as its text.
std::string formatted(const char* format, ...);

// A number as the page shows it: 0 for zero; else with at least three
// decimals and at least three significant digits, trailing zeros dropped
// ("45", "-2.5", "0.707", "0.00833"), and in scientific form below 0.0001 or
// from 10^7 ("-4.37e-08").
std::string formatCompact(double value);
// Every digit a float holds, in nine significant digits ("0.00833333377").
std::string formatFull(float value);
// A number worked out in double from floats (a point's path, a margin), as d
// shows it, with the digits a float holds, or compact.
std::string formatNumber(double value, bool full);
