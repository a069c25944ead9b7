/*
 * Checks and reads decimal numbers, and shortens text for messages. parseDecimal has isDecimal
 * check the whole string first, so forms that strtod alone would accept, such as inf, hexadecimal
 * or leading blanks, are refused.
 */
#include "lab/numberText.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

constexpr size_t quotedBytes = 40;  // of a text quoted in a message

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool isDecimal(const std::string& text) {
    size_t k = 0;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    // Counted on both sides of the point: "5." and ".5" pass, "." does not.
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
        if (exponent == 0) return false;
    }
    return k == text.size();
}

bool parseDecimal(const std::string& text, double& result) {
    if (!isDecimal(text)) return false;
    // strtod sets errno on a range error but never clears it.
    errno = 0;
    result = std::strtod(text.c_str(), nullptr);
    return errno != ERANGE && std::isfinite(result);
}

bool fitsFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX);
}

std::string quotedText(const std::string& text) {
    if (text.size() <= quotedBytes) return "\"" + text + "\"";
    // text[end] is the first byte dropped; if it continues a character, the cut moves back to that
    // character's start.
    size_t end = quotedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return "\"" + text.substr(0, end) + "…\"";
}
