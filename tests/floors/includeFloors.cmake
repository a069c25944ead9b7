# The folders' one-way rule, checked on the sources themselves: a file
# includes only its own floor and those below it, platform/ and math/ at the
# bottom, scenes/ on them, app/ (the viewer) above, the lab's pure rooms
# (lab/pure/) above that and its stateful rooms (lab/stateful/) on top;
# math/ holds no GL. Every include that breaks it is
# named, and the check fails. The build keeps the same rule
# (scripts/floors.cmake); this names every fault at once.
#   cmake -DROOT=SOURCE_DIR -P tests/floors/includeFloors.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=SOURCE_DIR -P includeFloors.cmake")
endif()

# The floors from the bottom up, and what each may include, its own among it.
set(floors platform math scenes app lab/pure lab/stateful)
set(platformMay platform)
set(mathMay math)
set(scenesMay platform math scenes)
set(appMay platform math scenes app)
set(lab/pureMay platform math scenes app lab/pure)
set(lab/statefulMay platform math scenes app lab/pure lab/stateful)
set(withoutGl math)

set(faults "")
set(checked 0)
foreach(folder ${floors})
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source ${sources})
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"(lab/[a-z]+|[a-z]+)/")
        list(FIND ${folder}May ${CMAKE_MATCH_1} allowed)
        if(allowed LESS 0)
          string(APPEND faults "\n  ${source}: ${line} (${folder}/ is below ${CMAKE_MATCH_1}/)")
        endif()
      elseif(folder IN_LIST withoutGl AND line MATCHES "<(GL|GLES[0-9]*|OpenGL)/")
        string(APPEND faults "\n  ${source}: ${line} (${folder}/ holds no GL)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no sources under ${ROOT}")
endif()
if(faults)
  message(FATAL_ERROR "includes that run up a floor:${faults}")
endif()
message(STATUS "${checked} files, every include on its own floor or below")
