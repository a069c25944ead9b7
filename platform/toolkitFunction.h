// The toolkit's own definition of one of its entry points, for a program that
// defines the same name itself and forwards to the toolkit from there.
//
// Two variants: toolkitFunctionDl.cpp (dynamic linking with dlsym, on Linux
// and other POSIX systems) and toolkitFunctionWindows.cpp (the toolkit's DLL).
// Known limit: with a toolkit linked statically there is no second
// definition to find, and the result is null.
#pragma once

using ToolkitFunction = void (*)();

// Null when the toolkit has no such entry point.
ToolkitFunction toolkitFunction(const char* name);
