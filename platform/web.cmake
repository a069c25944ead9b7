# The web build: the viewer's sources as they are, with the web variants of
# the platform layer (a fixed-function layer over WebGL, the page's menu and
# title); the web toolchain's own toolkit does windows, timers and keys.
# Built by scripts/web into dist/web/.
add_library(matrixTransforms STATIC
  math/vectorMath.cpp
  math/referenceFrame.cpp
  scenes/viewAngles.cpp
  scenes/projection.cpp
  scenes/drawing.cpp
  scenes/chains.cpp
  scenes/notes.cpp
  scenes/atomScenes.cpp
  scenes/barScenes.cpp
  scenes/solarSystem.cpp
  scenes/torusScene.cpp
  scenes/litTorus.cpp
  scenes/sphereWorld.cpp
  app/lighting.cpp
  app/sceneState.cpp
  app/sceneTable.cpp
  app/shell.cpp
  lab/labOptions.cpp
  lab/labText.cpp
  lab/matrixNotes.cpp
  lab/chainEdits.cpp
  lab/chainFile.cpp
  lab/chainMatrices.cpp
  lab/viewingVolume.cpp
  lab/outsidePane.cpp
  lab/matrixPage.cpp
  lab/pageLayout.cpp
  lab/pagePane.cpp
  lab/panes.cpp
  lab/frames.cpp
  lab/pngFile.cpp
  lab/lab.cpp
  platform/fixedFunctionWeb.cpp
  platform/toolkitFunctionWeb.cpp
  platform/pageFontWeb.cpp
  platform/pngEncodeWeb.cpp
  platform/fileReplaceWeb.cpp
  platform/toolkitWeb.cpp
  platform/windowSystemWeb.cpp
  platform/randomWeb.cpp
)
target_include_directories(matrixTransforms PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

# The pages (platform/webPage.html, platform/webLabPage.html) load the
# programs; nothing is fetched at run time but each one's .wasm beside it.
set(webExports _main,_malloc,_free,_pageMenuChosen,_pageGlError,_toolkitButton,_toolkitMotion,_toolkitKey)
add_executable(matrix-transforms app/main.cpp)
add_executable(matrix-transforms-lab lab/labMain.cpp)
foreach(program matrix-transforms matrix-transforms-lab)
  target_link_libraries(${program} PRIVATE matrixTransforms)
  target_link_options(${program} PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0
                      "-sEXPORTED_FUNCTIONS=[${webExports}]")
  # The page as it is served: the programs' .js and .wasm beside the pages.
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
endforeach()
configure_file(platform/webPage.html ${CMAKE_BINARY_DIR}/site/index.html COPYONLY)
configure_file(platform/webLabPage.html ${CMAKE_BINARY_DIR}/site/lab.html COPYONLY)

# The fixed-function layer's own cases (tests/layerCases.cpp), for the browser
# tests to compare with the same cases on the desktop; not part of the page.
if(MATRIX_TRANSFORMS_TESTS)
  add_executable(layerCases tests/layerCases.cpp)
  target_link_libraries(layerCases PRIVATE matrixTransforms)
  target_link_options(layerCases PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0)
  set_target_properties(layerCases PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layerCases)
  configure_file(tests/web/layerCases.html ${CMAKE_BINARY_DIR}/layerCases/index.html COPYONLY)
endif()
