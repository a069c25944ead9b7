// A text file a student or teacher hands the lab: read whole, with a bound.
#pragma once

#include <cstddef>
#include <string>

// The text of a regular file of at most mostBytes; false, with why starting
// with the file's name, where it cannot be read, is no regular file (a
// folder, a pipe or a device, which may never end) or is larger. what names
// such a file in the message: "chain file".
bool readTextFile(const char* path, size_t mostBytes, const char* what, std::string& text,
                  std::string& why);
