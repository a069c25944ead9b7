// PNG files of frames as drawn. A file appears whole or not at all, and a
// target that is not a regular file is written, never replaced
// (platform/fileReplace.h).
#pragma once

#include <string>

// Writes width x height RGBA pixels, bottom row first as glReadPixels gives
// them, as an RGB PNG file at path, replacing what is there. On failure
// nothing is left behind and why says what went wrong in one line.
bool writePng(const char* path, const unsigned char* rgba, int width, int height, std::string& why);

// The same under the first free name of base.png, base-2.png, base-3.png, ...
// in the current folder: no file is ever replaced. chosen receives the name.
bool writePngUnderFreeName(const char* base, const unsigned char* rgba, int width, int height,
                           std::string& chosen, std::string& why);
