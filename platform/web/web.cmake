# The web build: the viewer's and the lab's sources as they are, with the web
# variants of the platform layer (a fixed-function layer over WebGL, a
# toolkit on the page's canvas, the page's fonts, PNGs and downloads).
# Built by scripts/web into dist/web/, optimised for size (CMakeLists.txt).
floorLibrary(matrixTransformsPlatform platform SOURCES ${platformSources}
  platform/web/fixedFunctionWeb.cpp
  platform/web/fixedFunctionMatrices.cpp
  platform/web/fixedFunctionDrawing.cpp
  platform/web/fixedFunctionPrograms.cpp
  platform/web/fixedFunctionBatches.cpp
  platform/web/fixedFunctionPrimitives.cpp
  platform/web/pageFontWeb.cpp
  platform/pageGlyphs.cpp
  platform/web/pngEncodeWeb.cpp
  platform/web/fileReplaceWeb.cpp
  platform/web/stateStoreWeb.cpp
  platform/printOutStdio.cpp
  platform/web/toolkitWeb.cpp
  platform/web/windowSystemWeb.cpp
  platform/web/randomWeb.cpp
)
add_library(matrixTransforms STATIC ${floorObjects})
target_link_libraries(matrixTransforms PUBLIC matrixTransformsParts)
# The toolkit's page side is JavaScript of its own, linked into every program
# that links the toolkit.
set(toolkitPageSide ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/toolkitWeb.js)
target_link_options(matrixTransforms INTERFACE "SHELL:--js-library ${toolkitPageSide}")

# The pages (platform/web/webPage.html, platform/web/webLabPage.html) load the
# programs; nothing is fetched at run time but each one's .wasm beside it.
set(webExports _main,_malloc,_free,_pageMenuChosen,_pageGlError,_toolkitButton,_toolkitMotion,_toolkitKey,_toolkitFullScreenLeft,_toolkitTakesDrags,_toolkitRoomResized,_toolkitRedisplay,_toolkitPageFullScreen)
add_executable(matrix-transforms app/main.cpp)
add_executable(matrix-transforms-lab lab/labMain.cpp)
foreach(program matrix-transforms matrix-transforms-lab)
  target_link_libraries(${program} PRIVATE matrixTransforms)
  # The heap grows with what a window of the screen's pixels needs (a frame
  # read back is four bytes a pixel: 53 MB for a 4K screen at twice its
  # pixels), up to what a browser gives a page; a frame that cannot be had
  # then is said, not the end of the page.
  target_link_options(${program} PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0
                      "-sEXPORTED_FUNCTIONS=[${webExports}]"
                      -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2GB -sABORTING_MALLOC=0
                      # No eval of strings: the pages run under a strict Content Security Policy.
                      -sDYNAMIC_EXECUTION=0)
  # The page as it is served: the programs' .js and .wasm beside the pages.
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
                                             LINK_DEPENDS ${toolkitPageSide})
endforeach()
# Each page is its HTML, its script and the stylesheet both share, with the
# program's icon: nothing inline, as a strict Content Security Policy wants.
foreach(file webPage.html:index.html webPage.js:viewerPage.js webLabPage.html:lab.html
             webLabPage.js:labPage.js webPageStart.js:pageStart.js webPages.css:pages.css
             webOffline.js:offline.js)
  string(REPLACE ":" ";" file "${file}")
  list(GET file 0 source)
  list(GET file 1 served)
  configure_file(platform/web/${source} ${CMAKE_BINARY_DIR}/site/${served} COPYONLY)
endforeach()
configure_file(app/icons/matrix-transforms-32.png ${CMAKE_BINARY_DIR}/site/matrix-transforms.png COPYONLY)
configure_file(lab/icons/matrix-transforms-lab-32.png ${CMAKE_BINARY_DIR}/site/matrix-transforms-lab.png COPYONLY)

# Beside each file a browser fetches compressed, its gzip copy, made once
# (the best compression, no name or time in it), which a server sends where
# the browser takes gzip (tests/support/webServer.mjs does).
set(pageFiles index.html viewerPage.js lab.html labPage.js pageStart.js pages.css offline.js)
foreach(program matrix-transforms matrix-transforms-lab)
  add_custom_command(TARGET ${program} POST_BUILD
                     COMMAND gzip -9 -n -k -f ${program}.js ${program}.wasm
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/site VERBATIM)
endforeach()
foreach(file ${pageFiles})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/${file}.gz
                     COMMAND gzip -9 -n -k -f ${file}
                     DEPENDS ${CMAKE_BINARY_DIR}/site/${file}
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/site VERBATIM)
  list(APPEND compressedPages ${CMAKE_BINARY_DIR}/site/${file}.gz)
endforeach()
add_custom_target(compressedPages ALL DEPENDS ${compressedPages})

# The fixed-function layer's own cases (tests/layerCases.cpp), for the browser
# tests to compare with the same cases on the desktop; not part of the page.
if(MATRIX_TRANSFORMS_TESTS)
  add_executable(layerCases tests/layerCases.cpp)
  target_link_libraries(layerCases PRIVATE matrixTransforms)
  target_link_options(layerCases PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0)
  set_target_properties(layerCases PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layerCases)
  configure_file(tests/web/layerCases.html ${CMAKE_BINARY_DIR}/layerCases/index.html COPYONLY)
endif()
