// The toolkit's own definition of one of its entry points, for a program that
// puts a routine of its own in front of it and forwards to the toolkit from
// there: on Linux and other POSIX systems, with dynamic linking, the program
// defines the entry point itself, which takes the toolkit's place for every
// call, and asks toolkitFunction for the toolkit's (with dlsym). With a
// toolkit linked statically there is no second definition to find, and the
// result is null; calls the toolkit makes to itself are never redirected.
#pragma once

using ToolkitFunction = void (*)();

// The toolkit's definition of name; null when it has none.
ToolkitFunction toolkitFunction(const char* name);
