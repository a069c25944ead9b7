// The state folder, Windows variant: matrix-transforms\ in %LOCALAPPDATA%.

#include <direct.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/stateStore.h"

// On failure why holds the reason; folder is left untouched only when the variable is unset or
// empty, since later failures come after it is assigned.
bool stateFolder(std::string& folder, std::string& why) {
    const char* local = std::getenv("LOCALAPPDATA");
    if (local == nullptr || local[0] == '\0') {
        why = "LOCALAPPDATA names no folder to keep progress in";
        return false;
    }
    folder = std::string(local) + "/matrix-transforms";
    // Makes one level only, so the parent must exist; EEXIST is the normal case once the folder
    // has been made.
    if (_mkdir(folder.c_str()) != 0 && errno != EEXIST) {
        why = folder + ": cannot make the folder: " + std::strerror(errno);
        return false;
    }
    struct _stat status;
    // EEXIST also arises when a plain file holds the name, so the type is checked here.
    if (_stat(folder.c_str(), &status) != 0 || (status.st_mode & _S_IFDIR) == 0) {
        why = folder + ": not a folder";
        return false;
    }
    return true;
}
