// A file written whole before it takes its place, Windows variant.

#include "platform/fileReplace.h"

#include <fcntl.h>
#include <io.h>

#include "platform/windowsApi.h"

#include <cstring>

namespace {

// "cannot write PATH: " and the system's one-line text for the error.
std::string cannotWrite(const char* path, DWORD error) {
    char text[256] = "";
    // Without IGNORE_INSERTS a message holding %1 would ask for arguments that are not passed
    // here.
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                       text, sizeof text, nullptr) == 0)
        std::snprintf(text, sizeof text, "error %lu", static_cast<unsigned long>(error));
    // System messages end in a line break, which would split the one-line reason.
    size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        text[--length] = '\0';
    return std::string("cannot write ") + path + ": " + text;
}

}  // namespace

// For path a.png in process 42 the names tried are a.png.42-0, a.png.42-1 and so on. Only a taken
// name leads to another try; a different error ends the loop and is reported in why. name is
// meaningful only when a file is returned.
std::FILE* createBeside(const char* path, std::string& name, std::string& why) {
    DWORD error = ERROR_FILE_EXISTS;
    // A name of this process's own; CREATE_NEW refuses one that is taken.
    for (unsigned attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        name = std::string(path) + "." + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(attempt);
        const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            continue;
        }
        // Ownership moves from handle to descriptor to stream, so on failure just the last owner
        // is closed.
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
        // The file was opened without sharing, so it can be deleted only after the close above.
        DeleteFileA(name.c_str());
        break;
    }
    why = cannotWrite(path, error);
    return nullptr;
}

bool replaceFile(const char* from, const char* to, std::string& why) {
    // Without MOVEFILE_COPY_ALLOWED the move stays a rename within one volume, so from must be on
    // the same volume as to.
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) return true;
    why = cannotWrite(to, GetLastError());
    return false;
}
