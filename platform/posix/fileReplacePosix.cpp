// A file written whole before it takes its place, POSIX variant. The
// temporary is created in the target's folder through a descriptor of that
// folder, under a short name (".mt-" and six letters), so that any legal
// file name, however long, can be written; it is synced to the disk, then
// renamed onto the target, or linked to it where nothing may be replaced. While it exists, SIGINT,
// SIGTERM, SIGHUP and SIGQUIT remove it before they end the program.

#include "platform/fileReplace.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Mode { none, temporary, direct };

constexpr int readerWaitMs = 2000;  // for a named pipe's reader to come
constexpr int readerPollMs = 10;

// The one file being written. The signal handler reads folder, temporary and
// created, which are set before and cleared after the temporary exists.
Mode mode = Mode::none;
int folder = -1;                      // the target's folder, open
std::string targetName;               // the target's name in that folder
char temporary[16] = "";              // the temporary's name there
volatile std::sig_atomic_t created = 0;  // the temporary exists

const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousActions[4];
bool handlersInstalled = false;

void removeTemporaryAndEnd(int signal) {
    if (created) unlinkat(folder, temporary, 0);
    for (int k = 0; k < 4; ++k)
        if (endingSignals[k] == signal) sigaction(signal, &previousActions[k], nullptr);
    raise(signal);
}

void installHandlers() {
    if (handlersInstalled) return;
    handlersInstalled = true;
    for (int k = 0; k < 4; ++k) {
        sigaction(endingSignals[k], nullptr, &previousActions[k]);
        if (previousActions[k].sa_handler == SIG_IGN) continue;  // as under nohup: still ignored
        struct sigaction action = {};
        action.sa_handler = removeTemporaryAndEnd;
        sigemptyset(&action.sa_mask);
        sigaction(endingSignals[k], &action, nullptr);
    }
}

std::string cannotWrite(const char* path, const char* reason) {
    return std::string("cannot write ") + path + ": " + reason;
}

// Where a chain of links ends: the path the last of them names, which need
// not exist yet (a dangling link gets its file, and stays a link).
std::string linkTarget(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat status;
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        char target[4096];
        const ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0) return current;
        target[length] = '\0';
        const size_t slash = current.rfind('/');
        current = target[0] == '/' || slash == std::string::npos
                      ? std::string(target)
                      : current.substr(0, slash + 1) + target;
    }
    return current;
}

// How a target is written: into a temporary beside it (a regular file, or
// nothing yet), directly (a terminal, a pipe), or not at all.
Mode modeFor(const char* path, std::string& resolved, std::string& why) {
    resolved = path;
    struct stat status;
    if (lstat(path, &status) == 0 && S_ISLNK(status.st_mode)) {
        // A link to a file: the file is replaced, and the link stays a link.
        char* real = realpath(path, nullptr);
        if (real != nullptr) {
            resolved = real;
            std::free(real);
        } else {
            resolved = linkTarget(path);
        }
    }
    if (stat(resolved.c_str(), &status) != 0) {
        if (errno == ENOENT) return Mode::temporary;
        why = cannotWrite(path, std::strerror(errno));
        return Mode::none;
    }
    if (S_ISREG(status.st_mode)) return Mode::temporary;
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) return Mode::direct;
    why = cannotWrite(path, S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file");
    return Mode::none;
}

// Opens the target's folder and sets targetName; false with why when it cannot.
bool openFolder(const char* path, const std::string& resolved, std::string& why) {
    const size_t slash = resolved.rfind('/');
    const std::string folderPath =
        slash == std::string::npos ? "." : slash == 0 ? "/" : resolved.substr(0, slash);
    targetName = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
    if (targetName.empty()) {
        why = cannotWrite(path, "it is a folder");
        return false;
    }
    folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        why = cannotWrite(path, std::strerror(errno));
        return false;
    }
    return true;
}

void closeFolder() {
    if (folder >= 0) close(folder);
    folder = -1;
    mode = Mode::none;
}

// Creates the temporary in the open folder; its descriptor, or -1.
int createTemporary() {
    static std::minstd_rand random(unsigned(getpid()) * 2654435761u ^ unsigned(std::time(nullptr)));
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    installHandlers();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::strcpy(temporary, ".mt-");
        for (int k = 4; k < 10; ++k) temporary[k] = letters[random() % (sizeof letters - 1)];
        temporary[10] = '\0';
        const int descriptor =
            openat(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            created = 1;
            return descriptor;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Why the file written beside the target, which then takes its place, could
// not be made: the folder's problem, not the target's.
std::string besideProblem(int error) {
    return std::string("no file can be made beside it (") + std::strerror(error) + ")";
}

void removeTemporary() {
    if (created) unlinkat(folder, temporary, 0);
    created = 0;
}

}  // namespace

bool canWriteFile(const char* path, std::string& why) {
    std::string resolved;
    switch (modeFor(path, resolved, why)) {
        case Mode::none: return false;
        case Mode::direct:
            if (access(resolved.c_str(), W_OK) == 0) return true;
            why = cannotWrite(path, std::strerror(errno));
            return false;
        case Mode::temporary: break;
    }
    if (!openFolder(path, resolved, why)) return false;
    const int descriptor = createTemporary();
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    removeTemporary();
    closeFolder();
    if (descriptor < 0) why = cannotWrite(path, besideProblem(error).c_str());
    return descriptor >= 0;
}

std::FILE* beginFile(const char* path, std::string& why) {
    std::string resolved;
    mode = modeFor(path, resolved, why);
    if (mode == Mode::none) return nullptr;
    if (mode == Mode::direct) {
        // A pipe's reader is waited for a bounded time: a pipe nobody reads is refused.
        int descriptor = -1;
        for (int waited = 0;; waited += readerPollMs) {
            descriptor = open(resolved.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
            if (descriptor >= 0 || errno != ENXIO || waited >= readerWaitMs) break;
            usleep(readerPollMs * 1000);
        }
        if (descriptor < 0 && errno == ENXIO) {
            why = cannotWrite(path, "it is a pipe that nobody reads");
            mode = Mode::none;
            return nullptr;
        }
        if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
        if (file == nullptr) {
            why = cannotWrite(path, std::strerror(errno));
            if (descriptor >= 0) close(descriptor);
            mode = Mode::none;
        }
        return file;
    }
    if (!openFolder(path, resolved, why)) {
        closeFolder();
        return nullptr;
    }
    const int descriptor = createTemporary();
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (file == nullptr) {
        why = cannotWrite(path, besideProblem(errno).c_str());
        if (descriptor >= 0) close(descriptor);
        removeTemporary();
        closeFolder();
    }
    return file;
}

FileOutcome finishFile(std::FILE* file, const char* path, bool replace, std::string& why) {
    // On the disk before it takes the place: a crash leaves the old file or the new, whole.
    const bool flushed = std::fflush(file) == 0 && (mode == Mode::direct || fsync(fileno(file)) == 0);
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!flushed || !closed) {
        why = cannotWrite(path, std::strerror(flushed ? errno : flushError));
        removeTemporary();
        closeFolder();
        return FileOutcome::failed;
    }
    if (mode == Mode::direct) {
        mode = Mode::none;
        return FileOutcome::written;
    }
    FileOutcome outcome = FileOutcome::written;
    if (replace) {
        if (renameat(folder, temporary, folder, targetName.c_str()) == 0) {
            created = 0;
            fsync(folder);  // the rename itself on the disk
        } else {
            why = cannotWrite(path, std::strerror(errno));
            outcome = FileOutcome::failed;
        }
    } else if (linkat(folder, temporary, folder, targetName.c_str(), 0) != 0) {
        // A second name is made only where none is: what is there stays. A
        // file system without links (a memory stick's) gets a look first.
        const bool noLinks = errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP ||
                             errno == EMLINK || errno == ENOSYS;
        if (errno == EEXIST ||
            (noLinks && faccessat(folder, targetName.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0)) {
            outcome = FileOutcome::taken;
        } else if (noLinks && renameat(folder, temporary, folder, targetName.c_str()) == 0) {
            created = 0;
        } else {
            why = cannotWrite(path, std::strerror(errno));
            outcome = FileOutcome::failed;
        }
    }
    removeTemporary();
    closeFolder();
    return outcome;
}

void abandonFile(std::FILE* file) {
    std::fclose(file);
    removeTemporary();
    closeFolder();
}

void openStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free descriptor: this one.
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != descriptor) close(opened);
    }
}
