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
  platform/fixedFunctionWeb.cpp
  platform/toolkitWeb.cpp
  platform/windowSystemWeb.cpp
  platform/randomWeb.cpp
)
target_include_directories(matrixTransforms PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

add_executable(matrix-transforms app/main.cpp)
target_link_libraries(matrix-transforms PRIVATE matrixTransforms)
# The page (platform/webPage.html) loads the program; nothing is fetched at
# run time but its .wasm beside it.
target_link_options(matrix-transforms PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0
                    "-sEXPORTED_FUNCTIONS=[_main,_pageMenuChosen,_pageGlError,_toolkitButton,_toolkitMotion,_toolkitKey]")
# The page as it is served: the program's .js and .wasm beside index.html.
set_target_properties(matrix-transforms PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
configure_file(platform/webPage.html ${CMAKE_BINARY_DIR}/site/index.html COPYONLY)

# The fixed-function layer's own cases (tests/layerCases.cpp), for the browser
# tests to compare with the same cases on the desktop; not part of the page.
if(MATRIX_TRANSFORMS_TESTS)
  add_executable(layerCases tests/layerCases.cpp)
  target_link_libraries(layerCases PRIVATE matrixTransforms)
  target_link_options(layerCases PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0)
  set_target_properties(layerCases PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layerCases)
  configure_file(tests/web/layerCases.html ${CMAKE_BINARY_DIR}/layerCases/index.html COPYONLY)
endif()
