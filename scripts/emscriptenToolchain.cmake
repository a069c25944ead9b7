# The web build's toolchain: the emscripten on PATH (Debian's package), by its
# own CMake platform file, found beside the compiler.
find_program(MATRIX_TRANSFORMS_EMCC emcc)
if(NOT MATRIX_TRANSFORMS_EMCC)
  message(FATAL_ERROR "emcc not found: the web build needs emscripten (scripts/web installs it)")
endif()
get_filename_component(emscriptenRoot "${MATRIX_TRANSFORMS_EMCC}" REALPATH)
get_filename_component(emscriptenRoot "${emscriptenRoot}" DIRECTORY)
include("${emscriptenRoot}/cmake/Modules/Platform/Emscripten.cmake")

# Debian's emscripten runs its JavaScript optimizer on Debian's Node.js
# modules (acorn), where a Node.js from elsewhere does not look by itself:
# for the configure's own checks, and for every link of the build.
if(IS_DIRECTORY /usr/share/nodejs)
  set(nodePath "$ENV{NODE_PATH}")
  if(NOT nodePath MATCHES "(^|:)/usr/share/nodejs(:|$)")
    if(nodePath STREQUAL "")
      set(nodePath /usr/share/nodejs)
    else()
      set(nodePath "/usr/share/nodejs:${nodePath}")
    endif()
  endif()
  set(ENV{NODE_PATH} "${nodePath}")
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${nodePath}")
endif()
