#include "platform/textFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool readTextFile(const char* path, size_t mostBytes, const char* what, std::string& text,
                  std::string& why) {
    struct stat status;
    if (stat(path, &status) != 0) {
        why = std::string(path) + ": cannot read it: " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        why = std::string(path) + ": not a regular file";
        return false;
    }
    // C's files, not a stream's: no locale to carry into the web pages.
    std::FILE* in = std::fopen(path, "rb");
    if (in == nullptr) {
        why = std::string(path) + ": cannot read it: " + std::strerror(errno);
        return false;
    }
    // One byte more than the bound tells a file that is larger.
    text.assign(mostBytes + 1, '\0');
    const size_t got = std::fread(&text[0], 1, text.size(), in);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        why = std::string(path) + ": cannot read it";
        return false;
    }
    text.resize(got);
    if (text.size() > mostBytes) {
        why = std::string(path) + ": larger than " + std::to_string(mostBytes / 1024) +
              " KiB, more than any " + what;
        return false;
    }
    return true;
}
