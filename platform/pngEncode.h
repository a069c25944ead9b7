// A frame as PNG bytes: width x height RGBA pixels, bottom row first as
// glReadPixels gives them, written to file as an RGB PNG. Two variants:
// pngEncodeLibpng.cpp (libpng) and pngEncodeWeb.cpp (the browser's own
// encoder). False when it cannot be written.
#pragma once

#include <cstdio>

bool encodePng(std::FILE* file, const unsigned char* rgba, int width, int height);
