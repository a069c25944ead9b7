// The toolkit's own definition of one of its entry points, for a program that
// puts a routine of its own in front of it and forwards to the toolkit from
// there.
//
// Two variants. toolkitFunctionDl.cpp (dynamic linking with dlsym, on Linux
// and other POSIX systems): the program defines the entry point itself, which
// takes the toolkit's place for every call, and asks toolkitFunction for the
// toolkit's. toolkitFunctionWindows.cpp: a DLL's entry points cannot be
// defined over, so redirectToolkitFunction rewrites the program's own import
// slot for the entry point, through which all its calls go. Known limits:
// with a toolkit linked statically there is no second definition to find, and
// the result is null; calls the toolkit makes to itself are never redirected.
#pragma once

using ToolkitFunction = void (*)();

// POSIX: the toolkit's definition of name; null when it has none.
ToolkitFunction toolkitFunction(const char* name);

// Windows: sends the program's calls of name to replacement and returns the
// toolkit's definition; null, and nothing changed, when the program imports
// no such entry point.
ToolkitFunction redirectToolkitFunction(const char* name, ToolkitFunction replacement);
