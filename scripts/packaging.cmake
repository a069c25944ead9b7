# What is installed, and the packages CPack makes of it:
#   on Linux, a Debian package (cpack -G DEB; the deb package preset): the
#   programs, their desktop entries, icons and software-centre metadata,
#   their manual pages, and the README with its pictures, the scenes' source
#   and an exercise file under share/doc/matrix-transforms;
#   on Windows, a zip that runs where it is unpacked (the windows package
#   preset): the programs, the toolkit's DLL, a short README and the licences
#   of the code inside, in one folder.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the matrix-transforms maintainers")
set(CPACK_PACKAGE_CONTACT "matrix-transforms maintainers <maintainers@users.noreply.c-seed-fd764db8.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seven scenes that show matrix transformations in OpenGL")
set(CPACK_STRIP_FILES ON)
set(packaging ${PROJECT_SOURCE_DIR}/scripts/packaging)

if(WIN32)
  # Everything in one folder, matrix-transforms, the zip's one entry.
  set(folder matrix-transforms)
  install(TARGETS matrix-transforms matrix-transforms-lab RUNTIME DESTINATION ${folder})
  install(FILES ${MATRIX_TRANSFORMS_WINDOWS_PREFIX}/bin/libfreeglut.dll DESTINATION ${folder})
  # Notepad and the rest read the README as UTF-8 by its byte-order mark.
  string(ASCII 239 187 191 byteOrderMark)
  file(READ ${packaging}/README-windows.txt readme)
  string(REPLACE "\n" "\r\n" readme "${readme}")
  file(WRITE ${CMAKE_BINARY_DIR}/package/README.txt "${byteOrderMark}${readme}")
  install(FILES ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION ${folder})
  # The licences of freeglut, libpng and zlib, and of the mingw-w64 runtime
  # and GCC's libraries linked into the executables: the sources the
  # libraries were built from, and Debian's copyright files of the rest.
  set(MATRIX_TRANSFORMS_FREEGLUT_SOURCE "" CACHE PATH "freeglut's source, for its licence")
  set(MATRIX_TRANSFORMS_LIBPNG_SOURCE "" CACHE PATH "libpng's source, for its licence")
  foreach(licence "${MATRIX_TRANSFORMS_FREEGLUT_SOURCE}/COPYING:freeglut"
                  "${MATRIX_TRANSFORMS_LIBPNG_SOURCE}/LICENSE:libpng"
                  "/usr/share/doc/libz-mingw-w64/copyright:zlib"
                  "/usr/share/doc/mingw-w64-common/copyright:mingw-w64"
                  "/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright:gcc-runtime")
    string(REGEX REPLACE ":[^:]*$" "" file "${licence}")
    string(REGEX REPLACE "^.*:" "" name "${licence}")
    install(FILES ${file} DESTINATION ${folder}/licenses RENAME ${name}.txt)
  endforeach()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME matrix-transforms-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)
install(TARGETS matrix-transforms matrix-transforms-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(APPLE)
  include(CPack)
  return()
endif()

set(docFolder ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
foreach(program matrix-transforms:app:Viewer matrix-transforms-lab:lab:Lab)
  string(REPLACE ":" ";" program "${program}")
  list(GET program 0 name)
  list(GET program 1 folder)
  list(GET program 2 component)
  install(FILES ${folder}/${name}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # A software centre finds the metadata by the component's name.
  install(FILES ${folder}/${name}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          RENAME org.matrix_transforms.${component}.metainfo.xml)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${folder}/icons/${name}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${name}.png)
  endforeach()
  # Manual pages compressed as Debian keeps them: best, without a name or a time.
  set(page ${CMAKE_BINARY_DIR}/man/${name}.1.gz)
  add_custom_command(OUTPUT ${page}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${folder}/${name}.1 > ${page}
                     DEPENDS ${folder}/${name}.1 VERBATIM)
  list(APPEND manualPages ${page})
endforeach()
add_custom_target(manualPages ALL DEPENDS ${manualPages})
install(FILES ${manualPages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The README where its links and pictures find their files.
install(FILES README.md ${packaging}/copyright DESTINATION ${docFolder})
install(DIRECTORY docs/ DESTINATION ${docFolder}/docs)
install(DIRECTORY scenes/ DESTINATION ${docFolder}/scenes FILES_MATCHING PATTERN "*.cpp" PATTERN "*.h")
set(changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
                   COMMAND gzip -9 -n -c ${packaging}/changelog > ${changelog}
                   DEPENDS ${packaging}/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${docFolder})

# matrix-transforms_1.0_amd64.deb. Its dependencies are the libraries the
# programs link, as dpkg-shlibdeps finds them, and what they load when text
# is first drawn: FreeType, fontconfig and the DejaVu fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfreetype6, libfontconfig1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The description's first line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A viewer for a first course in computer graphics: seven scenes drawn with
fixed-function OpenGL, each showing one idea of matrix transformations
(orthographic and perspective projections, a hierarchy of modelview
matrices, a matrix the program builds itself, a camera), and a lab that
shows them beside the matrices behind every picture: the calls that place
each object, a point followed through the pipeline to its pixel, the
viewing volume from outside, and exercises it checks.")
include(CPack)
