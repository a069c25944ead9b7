// The state folder, Windows variant: matrix-transforms\ in %LOCALAPPDATA%.

#include <direct.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/stateStore.h"
#include "platform/windows/windowsApi.h"

#include <vector>

namespace {

// The handles held, by the number handed out for each.
std::vector<HANDLE> heldHandles;

}  // namespace

bool stateFolder(std::string& folder, std::string& why) {
    const char* local = std::getenv("LOCALAPPDATA");
    if (local == nullptr || local[0] == '\0') {
        why = "LOCALAPPDATA names no folder to keep progress in";
        return false;
    }
    folder = std::string(local) + "/matrix-transforms";
    // _mkdir makes only the last folder of the path, so the one LOCALAPPDATA names must exist
    // already. EEXIST is also what a plain file of that name gives, hence the _stat check below.
    if (_mkdir(folder.c_str()) != 0 && errno != EEXIST) {
        why = folder + ": cannot make the folder: " + std::strerror(errno);
        return false;
    }
    struct _stat status;
    if (_stat(folder.c_str(), &status) != 0 || (status.st_mode & _S_IFDIR) == 0) {
        why = folder + ": not a folder";
        return false;
    }
    return true;
}

// A file of the folder's own, locked whole: a folder cannot be locked itself.
int holdStateFolder(const std::string& folder, std::string& why) {
    const std::string path = folder + "/.held";
    // Sharing is left fully open so that a second holder gets past the open and queues at the lock
    // instead. OPEN_ALWAYS takes up the file an earlier run left.
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        why = path + ": cannot open it";
        return -1;
    }
    // The zeroed offset starts the lock at byte 0, and the length may run past the end, so an
    // empty file locks too. Without LOCKFILE_FAIL_IMMEDIATELY the call waits until the present
    // holder lets go.
    OVERLAPPED whole = {};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        why = path + ": cannot lock it";
        CloseHandle(handle);
        return -1;
    }
    heldHandles.push_back(handle);
    return int(heldHandles.size() - 1);
}

void releaseStateFolder(int held) {
    if (held < 0 || size_t(held) >= heldHandles.size() || heldHandles[size_t(held)] == nullptr) return;
    const HANDLE handle = heldHandles[size_t(held)];
    OVERLAPPED whole = {};
    UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(handle);
    // The slot is emptied, not erased, so the numbers of other holds stay valid; only empty slots
    // at the end go. With 0, 1 and 2 held, releasing 1 keeps three slots; releasing 2 then leaves
    // one, and the next hold is 1 again.
    heldHandles[size_t(held)] = nullptr;
    while (!heldHandles.empty() && heldHandles.back() == nullptr) heldHandles.pop_back();
}
