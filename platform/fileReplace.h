// A file written whole before it takes its place: written under a short name
// of its own beside the place, then moved onto the place in one step, so that
// a reader never sees half a file and a failure leaves nothing behind. A
// target that is not a regular file (a terminal, a pipe, /dev/stdout, a FIFO)
// is written directly instead, never replaced.
//
// Three variants: posix/fileReplacePosix.cpp (a temporary created in the
// target's folder, renamed or linked into place; a signal that ends the
// program while a file is written removes the temporary),
// windows/fileReplaceWindows.cpp (an exclusively created file and MoveFileEx,
// since the C library's rename there refuses to replace a file) and
// web/fileReplaceWeb.cpp (the file handed to the browser as a download). Known limits: one file is written at a time;
// on Windows the path is read in the system code page, as the C library reads
// it, and device names are not told apart from files.
#pragma once

#include <cstdio>
#include <string>

// Whether something that can be opened for reading stands at path.
inline bool fileExists(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

// Whether a file could be written at path, found out without leaving
// anything there; why says what is wrong in one line.
bool canWriteFile(const char* path, std::string& why);

// Opens the file that is to take path's place, for writing; null when it
// cannot, with why saying so in one line.
std::FILE* beginFile(const char* path, std::string& why);

enum class FileOutcome { written, taken, failed };

// Closes the file begun for path and puts it in place: replacing what is
// there, or, with replace false, only where nothing is (taken, and nothing
// changed, when something is). failed leaves nothing behind.
FileOutcome finishFile(std::FILE* file, const char* path, bool replace, std::string& why);

// Closes the file begun and removes it.
void abandonFile(std::FILE* file);

// Opens the null device on any of the standard input, output and error that
// the program was started without, so that no file the program opens later
// (the window system's connection, a PNG file) takes their place and receives
// what is printed.
void openStandardStreams();
