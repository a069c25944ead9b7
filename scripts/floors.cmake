# The folders are floors, and the build keeps them one way: each folder is a
# library of its own, compiled against an include tree that holds its own
# folder and those below it, and nothing else. An include that reaches up a
# floor names a file that is not there, and fails to compile. (Where links
# cannot be made, the tree is the source folder itself, and the sources'
# own check, tests/floors/includeFloors.cmake, is what keeps the rule.)
#
#   floorLibrary(TARGET FOLDER BELOW folder... SOURCES file... LINKS target...)
#     an object library of FOLDER's sources (lab/pure: a folder within one),
#     which may include FOLDER and the BELOW folders; it links the libraries
#     of those below it (LINKS).

function(floorIncludeTree folder below result)
  string(REPLACE "/" "-" name ${folder})
  set(tree ${CMAKE_BINARY_DIR}/floors/${name})
  set(linked TRUE)
  foreach(allowed ${folder} ${below})
    if(NOT IS_SYMLINK ${tree}/${allowed})
      get_filename_component(parent ${tree}/${allowed} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${allowed} ${tree}/${allowed} RESULT failed SYMBOLIC)
      if(failed)
        set(linked FALSE)
      endif()
    endif()
  endforeach()
  if(linked)
    set(${result} ${tree} PARENT_SCOPE)
  else()
    message(STATUS "No links for the floor ${folder}: its includes are checked by the sources' check alone")
    set(${result} ${PROJECT_SOURCE_DIR} PARENT_SCOPE)
  endif()
endfunction()

function(floorLibrary target folder)
  cmake_parse_arguments(PARSE_ARGV 2 floor "" "" "BELOW;SOURCES;LINKS")
  floorIncludeTree(${folder} "${floor_BELOW}" tree)
  add_library(${target} OBJECT ${floor_SOURCES})
  target_include_directories(${target} PRIVATE ${tree})
  if(floor_LINKS)
    target_link_libraries(${target} PUBLIC ${floor_LINKS})
  endif()
endfunction()
