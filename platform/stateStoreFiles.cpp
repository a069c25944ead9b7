// Texts kept between runs, desktop variant: files in the state folder.

#include "platform/stateStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/fileReplace.h"
#include "platform/textFile.h"

namespace {

// Asks for the folder on every call, and stateFolder makes it where it is missing, so even a read
// can create it. On failure path is left as it was and why says what went wrong.
bool pathOf(const char* name, std::string& path, std::string& why) {
    std::string folder;
    if (!stateFolder(folder, why)) return false;
    path = folder + "/" + name;
    return true;
}

// A link where the lab keeps a file of its own: never read or written
// through, whatever it names.
bool isLink(const std::string& path) {
#ifdef S_ISLNK
    struct stat status;
    // lstat looks at the name itself, where stat would follow the link and report its target. A
    // name with nothing there gives false, so callers go on as for a file not made yet.
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
#else
    (void)path;
    return false;
#endif
}

std::string linkProblem(const std::string& path) {
    return path + ": a link to another file, which the lab neither reads nor writes: "
                  "remove it, and the lab keeps a file of its own there";
}

}  // namespace

// Without a folder the bare name is returned and the reason dropped, so a message still has
// something to show.
std::string statePlace(const char* name) {
    std::string path, why;
    return pathOf(name, path, why) ? path : name;
}

bool readStateText(const char* name, size_t mostBytes, std::string& text, bool& found,
                   std::string& why) {
    text.clear();
    found = false;
    std::string path;
    if (!pathOf(name, path, why)) return false;
    if (isLink(path)) {
        found = true;
        why = linkProblem(path);
        return false;
    }
    // Nothing kept yet, or something there that cannot be opened, which is said.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    // readTextFile fails alike for a missing file and an unreadable one, so this open tells them
    // apart first: ENOENT is success with found false and text empty, while a refused permission
    // is a failure with found true.
    if (probe == nullptr) {
        if (errno == ENOENT) return true;
        found = true;
        why = path + ": cannot read it: " + std::strerror(errno);
        return false;
    }
    std::fclose(probe);
    // Set before the read, so a file that turns out too large still counts as there.
    found = true;
    return readTextFile(path.c_str(), mostBytes, "file the lab keeps", text, why);
}

bool writeStateText(const char* name, const std::string& text, std::string& why) {
    std::string path;
    if (!pathOf(name, path, why)) return false;
    if (isLink(path)) {
        why = linkProblem(path);
        return false;
    }
    // From here the handle must end in either abandonFile or finishFile.
    std::FILE* file = beginFile(path.c_str(), why);
    if (file == nullptr) return false;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        abandonFile(file);
        why = path + ": cannot write it";
        return false;
    }
    return finishFile(file, path.c_str(), true, why) == FileOutcome::written;
}

bool changeStateText(const char* name, size_t mostBytes, StateChange change, void* data,
                     std::string& why) {
    std::string folder;
    if (!stateFolder(folder, why)) return false;
    const int held = holdStateFolder(folder, why);
    if (held < 0) return false;
    std::string kept, result;
    bool found = false;
    // The read and write take no lock themselves; the one held here spans both. The chain stops at
    // the first failure, so a text that cannot be read or a refused change is never overwritten,
    // and the lock is released either way.
    const bool changed = readStateText(name, mostBytes, kept, found, why) &&
                         change(kept, found, data, result, why) && writeStateText(name, result, why);
    releaseStateFolder(held);
    return changed;
}

bool setStateTextAside(const char* name, const char* kind, std::string& aside, std::string& why) {
    std::string path;
    if (!pathOf(name, path, why)) return false;
    for (int k = 1; k <= 1000; ++k) {
        aside = path + "." + kind + (k == 1 ? "" : "-" + std::to_string(k));
        // Tested first because a POSIX rename silently replaces an existing file. With
        // progress.txt.damaged taken, the next try is progress.txt.damaged-2, up to -1000.
        if (fileExists(aside.c_str())) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return true;
        why = path + ": cannot move it aside: " + std::strerror(errno);
        return false;
    }
    why = path + ": a thousand damaged copies beside it already";
    return false;
}
