// Reading UTF-8 one code point at a time, for the text routines, and
// telling well-formed UTF-8 from what is not.
#pragma once

#include <string>

// The next code point of a UTF-8 string, moving s past it; a malformed byte
// stands for itself.
inline char32_t nextCodePoint(const unsigned char*& s) {
    const unsigned char lead = *s++;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead < 0x80 || extra == 0) return lead;
    char32_t code = lead & (0x3F >> extra);
    const unsigned char* p = s;
    for (; extra > 0; --extra, ++p) {
        if ((*p & 0xC0) != 0x80) return lead;
        code = (code << 6) | (*p & 0x3F);
    }
    s = p;
    return code;
}

// Whether a line is UTF-8 text: each lead byte followed by as many
// continuation bytes as it says, each character in its shortest form, no
// surrogate (U+D800 to U+DFFF, UTF-16's halves), nothing beyond U+10FFFF.
inline bool isUtf8(const std::string& text) {
    for (size_t k = 0; k < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[k]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1
                          : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
        if (extra < 0 || k + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) return false;
        for (int c = 1; c <= extra; ++c)
            if ((static_cast<unsigned char>(text[k + size_t(c)]) & 0xC0) != 0x80) return false;
        // The second byte's bounds where the lead alone does not rule out a
        // form too long, a surrogate or a code point too large.
        const unsigned char second = extra > 0 ? static_cast<unsigned char>(text[k + 1]) : 0x80;
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return false;
        k += size_t(extra) + 1;
    }
    return true;
}
