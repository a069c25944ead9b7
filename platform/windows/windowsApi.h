// The Windows API header, included the one way the project includes it: its
// lean form, without the min and max macros that would break std::min and
// std::max. Everything that needs the window API includes this file.
#pragma once

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX  // the C++ library may have defined it already
#define NOMINMAX
#endif
#include <windows.h>
#endif
