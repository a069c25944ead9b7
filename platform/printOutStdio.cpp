/*
 * Hands the text to stdout and flushes it, even after a short write.
 */
#include "platform/printOut.h"

#include <cstdio>

bool printWithoutWaiting(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}
