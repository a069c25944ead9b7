// A file written whole before it takes its place, POSIX variant.

#include "platform/fileReplace.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

std::FILE* createBeside(const char* path, std::string& name, std::string& why) {
    name = std::string(path) + ".XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int descriptor = mkstemp(buffer.data());
    name = buffer.data();
    if (descriptor >= 0) {
        // mkstemp makes the file private; the finished file gets the usual permissions.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, 0666 & ~mask);
    }
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (file == nullptr && descriptor >= 0) close(descriptor);
    if (file == nullptr) why = std::string("cannot write ") + path + ": " + std::strerror(errno);
    return file;
}

bool replaceFile(const char* from, const char* to, std::string& why) {
    if (std::rename(from, to) == 0) return true;
    why = std::string("cannot write ") + to + ": " + std::strerror(errno);
    return false;
}
