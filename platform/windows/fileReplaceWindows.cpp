// A file written whole before it takes its place, Windows variant: a
// temporary created exclusively beside the target under a short name of its
// own, moved into place with MoveFileEx (which replaces only when asked).

#include "platform/fileReplace.h"

#include <fcntl.h>
#include <io.h>

#include "platform/windows/windowsApi.h"

#include <cstring>

namespace {

std::string temporary;  // the file being written, while there is one

// "cannot write PATH: " and the system's one-line text for the error.
std::string cannotWrite(const char* path, DWORD error) {
    char text[256] = "";
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                       text, sizeof text, nullptr) == 0)
        std::snprintf(text, sizeof text, "error %lu", static_cast<unsigned long>(error));
    size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        text[--length] = '\0';
    return std::string("cannot write ") + path + ": " + text;
}

// The folder part of path, with its separator ("" for the current folder).
std::string folderOf(const char* path) {
    const char* last = nullptr;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') last = p;
    return last == nullptr ? std::string() : std::string(path, size_t(last - path + 1));
}

bool isFolder(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::FILE* createTemporary(const char* path, std::string& why) {
    if (isFolder(path)) {
        why = std::string("cannot write ") + path + ": it is a folder";
        return nullptr;
    }
    DWORD error = ERROR_FILE_EXISTS;
    const std::string folder = folderOf(path);
    // A name of this process's own; CREATE_NEW refuses one that is taken.
    for (unsigned attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        temporary = folder + ".mt-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(attempt);
        const HANDLE handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            continue;
        }
        const int descriptor =
            _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        std::FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
        if (file != nullptr) return file;
        error = ERROR_NOT_ENOUGH_MEMORY;
        if (descriptor >= 0) {
            _close(descriptor);
        } else {
            CloseHandle(handle);
        }
        DeleteFileA(temporary.c_str());
        break;
    }
    temporary.clear();
    why = cannotWrite(path, error);
    return nullptr;
}

void removeTemporary() {
    if (!temporary.empty()) DeleteFileA(temporary.c_str());
    temporary.clear();
}

}  // namespace

bool canWriteFile(const char* path, std::string& why) {
    std::FILE* file = createTemporary(path, why);
    if (file == nullptr) return false;
    std::fclose(file);
    removeTemporary();
    return true;
}

std::FILE* beginFile(const char* path, std::string& why) {
    return createTemporary(path, why);
}

FileOutcome finishFile(std::FILE* file, const char* path, bool replace, std::string& why) {
    // On the disk before it takes the place.
    const bool synced = std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    if (std::fclose(file) != 0 || !synced) {
        why = std::string("cannot write ") + path;
        removeTemporary();
        return FileOutcome::failed;
    }
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExA(temporary.c_str(), path, flags) != 0) {
        temporary.clear();
        return FileOutcome::written;
    }
    const DWORD error = GetLastError();
    removeTemporary();
    if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS))
        return FileOutcome::taken;
    why = cannotWrite(path, error);
    return FileOutcome::failed;
}

void abandonFile(std::FILE* file) {
    std::fclose(file);
    removeTemporary();
}

void openStandardStreams() {
    // A Windows program without a console has no standard streams to fill:
    // the C library writes nowhere, and no handle the program opens takes their place.
}
