# The web build's toolchain: the emscripten on PATH (Debian's package), by its
# own CMake platform file, found beside the compiler.
find_program(MATRIX_TRANSFORMS_EMCC emcc)
if(NOT MATRIX_TRANSFORMS_EMCC)
  message(FATAL_ERROR "emcc not found: the web build needs emscripten (scripts/web installs it)")
endif()
get_filename_component(emscriptenRoot "${MATRIX_TRANSFORMS_EMCC}" REALPATH)
get_filename_component(emscriptenRoot "${emscriptenRoot}" DIRECTORY)
include("${emscriptenRoot}/cmake/Modules/Platform/Emscripten.cmake")
