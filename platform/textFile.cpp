/*
 * Reads a regular file whole into a string, judging its size by the bytes that arrive and not by
 * what stat reports.
 */
#include "platform/textFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

bool readTextFile(const char* path, size_t mostBytes, const char* what, std::string& text,
                  std::string& why) {
    struct stat status;
    if (stat(path, &status) != 0) {
        why = std::string(path) + ": cannot read it: " + std::strerror(errno);
        return false;
    }
    // Checked before the open, since opening a pipe that has no writer would block.
    if (!S_ISREG(status.st_mode)) {
        why = std::string(path) + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::string(path) + ": cannot read it: " + std::strerror(errno);
        return false;
    }
    // One byte more than the bound tells a file that is larger.
    text.assign(mostBytes + 1, '\0');
    in.read(&text[0], std::streamsize(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is normal; only bad means a
    // read error.
    if (in.bad()) {
        why = std::string(path) + ": cannot read it";
        return false;
    }
    text.resize(size_t(in.gcount()));
    // With a bound of 1024, 1025 bytes are asked for, and getting all of them means too large.
    if (text.size() > mostBytes) {
        why = std::string(path) + ": larger than " + std::to_string(mostBytes / 1024) +
              " KiB, more than any " + what;
        return false;
    }
    return true;
}
