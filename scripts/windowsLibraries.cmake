# The Windows build's libraries, for the windows preset: Debian's libpng
# (static, against Debian's zlib for mingw-w64) and freeglut (a DLL), built
# with the same toolchain from the source packages scripts/windows fetches,
# and installed into MATRIX_TRANSFORMS_WINDOWS_PREFIX. Someone else's code:
# their configure and compiler output go to logs.
include(ExternalProject)
set(MATRIX_TRANSFORMS_WINDOWS_PREFIX "" CACHE PATH "Where the Windows build's libraries are installed")
set(MATRIX_TRANSFORMS_LIBPNG_SOURCE "" CACHE PATH "Debian's libpng source")
set(MATRIX_TRANSFORMS_FREEGLUT_SOURCE "" CACHE PATH "Debian's freeglut source")
set(mingw /usr/x86_64-w64-mingw32)  # Debian's mingw-w64 system folder, zlib's among it
set(common -Wno-dev -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
           -DCMAKE_INSTALL_PREFIX=${MATRIX_TRANSFORMS_WINDOWS_PREFIX})
set(logs LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
ExternalProject_Add(libpng
  SOURCE_DIR ${MATRIX_TRANSFORMS_LIBPNG_SOURCE}
  CMAKE_ARGS ${common} -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
             -DZLIB_LIBRARY=${mingw}/lib/libz.a -DZLIB_INCLUDE_DIR=${mingw}/include
  ${logs})
ExternalProject_Add(freeglut
  SOURCE_DIR ${MATRIX_TRANSFORMS_FREEGLUT_SOURCE}
  CMAKE_ARGS ${common} -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=OFF
             -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc
  ${logs})
