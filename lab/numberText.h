// Numbers as a student types them and a chain file writes them: read whole
// and strictly, so that no prefix of a text passes for its number.
#pragma once

#include <string>

// A decimal number: an optional sign, digits with at most one decimal point,
// an optional exponent (150, -2.5, .5, 1e-3), with nothing before or after
// it. No hexadecimal, no inf or nan, no comma for the point. False where the
// text is anything else or the number lies beyond a double's range.
bool parseDecimal(const std::string& text, double& result);

// Whether the text is written as such a number, whatever its size.
bool isDecimal(const std::string& text);

// Whether a value fits a float, as a call's argument goes to OpenGL.
bool fitsFloat(double value);

// A piece of someone's text for a message: at most a few dozen characters,
// cut at a whole character, with an ellipsis where it was cut.
std::string quotedText(const std::string& text);
