// PNG files of the frame as drawn. A file appears whole or not at all: it is
// written to a temporary file beside its place, then renamed into it.
#pragma once

#include <string>

// Writes width x height RGBA pixels, bottom row first as glReadPixels gives
// them, as an RGB PNG file. On failure nothing is left at path or beside it
// and why says what went wrong in one line.
bool writePng(const char* path, const unsigned char* rgba, int width, int height, std::string& why);

// Whether a file can be created at path, found out by creating and removing a
// temporary file beside it; why says what is wrong.
bool canCreate(const char* path, std::string& why);
