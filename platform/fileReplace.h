// A file written whole before it takes its place: created empty beside the
// place under a name of its own, then moved onto the place in one step.
//
// Two variants: fileReplacePosix.cpp (mkstemp and rename) and
// fileReplaceWindows.cpp (an exclusively created file and MoveFileEx, since
// the C library's rename there refuses to replace a file). Known limit: on
// Windows the path is read in the system code page, as the C library reads it.
#pragma once

#include <cstdio>
#include <string>

// Opens a new, empty file for writing in the folder of path and sets name to
// its name; null when none can be created, with why saying so in one line.
std::FILE* createBeside(const char* path, std::string& name, std::string& why);

// Moves the file from onto to, replacing a file that is there at once; when
// it cannot, why says so in one line.
bool replaceFile(const char* from, const char* to, std::string& why);
