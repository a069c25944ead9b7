/*
 * Reads numbers and whole calls from typed text and writes numbers back as text. Reading is strict
 * because isDecimal checks the full spelling before strtod sees it; parseCallText strips a call
 * down to its arguments and passes them through the same check and fitsFloat. Writing rests on
 * formatted, which the number formatters share.
 */
#include "lab/pure/numberText.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t quotedBytes = 40;  // of a text quoted in a message

// Plain comparison also works for bytes of UTF-8 text, which may be negative as char and which
// std::isdigit does not accept.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Unlike trimmed, leaves carriage returns in place.
std::string withoutSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isNameCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

bool isDecimal(const std::string& text) {
    size_t k = 0;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "+"
    // fail.
    size_t digits = 0;
    while (k < text.size() && isDigit(text[k])) ++k, ++digits;
    if (k < text.size() && text[k] == '.') {
        ++k;
        while (k < text.size() && isDigit(text[k])) ++k, ++digits;
    }
    if (digits == 0) return false;
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        size_t exponent = 0;
        while (k < text.size() && isDigit(text[k])) ++k, ++exponent;
        // An e must be followed by digits: "1e" and "1e+" are refused.
        if (exponent == 0) return false;
    }
    return k == text.size();
}

// The spelling check keeps out forms strtod would take, such as 0x10, inf or a leading space. A
// false return for spelling leaves result alone; one for range, as with 1e999, has already
// overwritten it.
bool parseDecimal(const std::string& text, double& result) {
    if (!isDecimal(text)) return false;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    result = std::strtod(text.c_str(), nullptr);
    return errno != ERANGE && std::isfinite(result);
}

// The gap below the largest float is 2^104, and 0x1p103 is half of it. The comparison is strict
// because the exact midpoint rounds to infinity.
bool fitsFloat(double value) {
    // Up to half a step beyond the largest float, which rounds down to it
    // (3.4028235e38, its shortest spelling, lies there); from there on, infinity.
    return std::isfinite(value) && std::fabs(value) < double(FLT_MAX) + 0x1p103;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string quotedText(const std::string& text) {
    if (text.size() <= quotedBytes) return "\"" + text + "\"";
    size_t end = quotedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return "\"" + text.substr(0, end) + "…\"";
}

bool isCallText(const std::string& text) {
    return text.find_first_of("()") != std::string::npos || text.find(" = ") != std::string::npos;
}

// Strips the text step by step: spaces, one semicolon, assignment or name, parentheses, commas.
// The result holds count values only when none is returned; a bad later argument leaves the
// earlier ones in it.
CallTextProblem parseCallText(const std::string& typed, const char* name, int count,
                              std::vector<double>& result) {
    result.clear();
    std::string text = withoutSpaces(typed);
    if (!text.empty() && text.back() == ';') text = withoutSpaces(text.substr(0, text.size() - 1));
    // The program's own translation is written as an assignment: "m[12], m[13], m[14] = 1, 2, 3".
    const std::string assigned = name;
    const bool assignment = !assigned.empty() && assigned.back() == '=' &&
                            text.compare(0, assigned.size(), assigned) == 0;
    // Rewrites the assignment as a bare argument list, "(1, 2, 3)", so the steps below serve both
    // forms.
    if (assignment) text = "(" + withoutSpaces(text.substr(assigned.size())) + ")";
    size_t nameEnd = 0;
    while (nameEnd < text.size() && isNameCharacter(text[nameEnd])) ++nameEnd;
    // The text is already trimmed, so what follows the name has a character other than a blank and
    // front() has something to read.
    const bool named = nameEnd > 0 && nameEnd < text.size() && !isDigit(text[0]) &&
                       withoutSpaces(text.substr(nameEnd)).front() == '(';
    if (named) {
        if (text.substr(0, nameEnd) != name) return CallTextProblem::otherName;
        text = withoutSpaces(text.substr(nameEnd));
    }
    const bool opens = !text.empty() && text.front() == '(';
    const bool closes = !text.empty() && text.back() == ')';
    if (!opens || !closes) return CallTextProblem::notANumber;
    // Opening and closing characters differ, so at least two are present here.
    text = text.substr(1, text.size() - 2);
    // Starts with one empty part, so "()" yields one empty argument, and "1,,2" keeps its gap and
    // fails as a number.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    for (std::string& part : parts) part = withoutSpaces(part);
    if (int(parts.size()) == count + 1 && std::string(name) == "makeRotation" && parts.back() == "m")
        parts.pop_back();
    if (int(parts.size()) != count) return CallTextProblem::argumentCount;
    // A lone "f" keeps its letter and is refused; only one suffix is taken off, so "1ff" fails
    // too.
    for (std::string& part : parts) {
        // A float's suffix after a number, as code writes it: 1.0f.
        if (part.size() > 1 && (part.back() == 'f' || part.back() == 'F')) part.pop_back();
        double value = 0.0;
        if (!parseDecimal(part, value) || !fitsFloat(value)) return CallTextProblem::notANumber;
        result.push_back(value);
    }
    return CallTextProblem::none;
}

// Runs vsnprintf twice, first to measure, then to write. The first run uses up its argument list,
// hence the copy. A formatting error gives an empty string.
std::string formatted(const char* format, ...) {
    std::va_list arguments, again;
    va_start(arguments, format);
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    return text;
}

namespace {

// "2.500" becomes "2.5" and "45.000" becomes "45"; "100" has no point and keeps its zeros.
void trimZeros(std::string& number) {
    const size_t point = number.find('.');
    if (point == std::string::npos || number.find('e') != std::string::npos) return;
    size_t end = number.size();
    while (end > point + 1 && number[end - 1] == '0') --end;
    if (end == point + 1) end = point;
    number.resize(end);
}

}  // namespace

std::string formatCompact(double value) {
    const double magnitude = std::fabs(value);
    // Covers negative zero too, which would otherwise print with a minus sign.
    if (magnitude == 0.0) return "0";
    if (magnitude < 1e-4 || magnitude >= 1e7) return formatted("%.3g", value);
    int decimals = 3;
    // Below 0.1, enough decimals for three significant digits: 0.00833, not 0.008.
    if (magnitude < 0.1) decimals = 2 - int(std::floor(std::log10(magnitude)));
    // For 0.00833 the logarithm's floor is -3, so decimals is 5 and three significant digits
    // survive.
    std::string number = formatted("%.*f", decimals, value);
    trimZeros(number);
    return number;
}

// Nine significant digits are enough to read back the same float; comparing with zero first drops
// the sign of negative zero.
std::string formatFull(float value) {
    return formatted("%.9g", value == 0.0f ? 0.0 : double(value));
}

std::string formatNumber(double value, bool full) {
    return full ? formatted("%.9g", value == 0.0 ? 0.0 : value) : formatCompact(value);
}
