// The state folder, POSIX variant: $XDG_STATE_HOME where it is an absolute
// path, else ~/.local/state, and matrix-transforms/ in it.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/stateStore.h"

namespace {

// Makes a folder and those above it that are missing.
bool makeFolders(const std::string& path, std::string& why) {
    // The search starts at 1 to pass over the root slash. For "/a/b" the parts are "/a", then
    // "/a/b": with no slash left, substr takes the whole path, and the loop ends after making it.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST also comes back for a plain file of that name, so stateFolder checks the finished
        // path with stat.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            why = part + ": cannot make the folder: " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

bool stateFolder(std::string& folder, std::string& why) {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // An empty or relative value counts as unset, and HOME is tried next.
    if (state != nullptr && state[0] == '/') {
        folder = state;
    } else if (home != nullptr && home[0] == '/') {
        folder = std::string(home) + "/.local/state";
    } else {
        why = "neither XDG_STATE_HOME nor HOME names a folder to keep progress in";
        return false;
    }
    folder += "/matrix-transforms";
    if (!makeFolders(folder, why)) return false;
    struct stat status;
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        why = folder + ": not a folder";
        return false;
    }
    return true;
}

int holdStateFolder(const std::string& folder, std::string& why) {
    // The lock lives as long as the open descriptor; O_CLOEXEC keeps a program started by exec
    // from inheriting it.
    const int held = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (held < 0) {
        why = folder + ": cannot open the folder: " + std::strerror(errno);
        return -1;
    }
    // Waits for as long as another holder has the lock; a signal only restarts the wait.
    while (flock(held, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        why = folder + ": cannot hold the folder: " + std::strerror(errno);
        close(held);
        return -1;
    }
    return held;
}

void releaseStateFolder(int held) {
    // Takes the -1 of a failed holdStateFolder too.
    if (held < 0) return;
    flock(held, LOCK_UN);
    close(held);
}
