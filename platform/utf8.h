// Reading UTF-8 one code point at a time, for the text routines.
#pragma once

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
