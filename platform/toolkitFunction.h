// The toolkit's own definition of one of its entry points, for a program that
// defines the same name itself and forwards to the toolkit from there.
//
// Where it works: dynamic linking with dlsym, on Linux and other POSIX
// systems (toolkitFunctionDl.cpp). Known limits: with a toolkit linked
// statically there is no second definition to find, and the result is null;
// on Windows a program cannot take the place of a DLL's entry points at all,
// so nothing there asks for them.
#pragma once

using ToolkitFunction = void (*)();

// Null when the toolkit has no such entry point.
ToolkitFunction toolkitFunction(const char* name);
