// Text for standard output, written without ever holding the program up: a
// reader that has gone (a closed pipe) or that reads nothing (a full pipe)
// costs the text, never the program or its window.
//
// Two variants: posix/printOutPosix.cpp (SIGPIPE ignored; the text written
// a pipe's buffer at a time, only while the output takes more without
// waiting) and printOutStdio.cpp (the C library's stream, flushed: Windows'
// console and the browser's).
#pragma once

#include <string>

// False where not all of the text went out; what went out stays out.
bool printWithoutWaiting(const std::string& text);
