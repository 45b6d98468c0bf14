# SDL stays in the layer's display, input, sound, signal and window-manager
# files: the layer's archive is read with nm, and no other object may call
# SDL; the layer's sources are read too, and no other file may include an SDL
# header (or sdlwindow.h, which says what a display handle is). The test
# driver, linked by tests only, queues SDL's own events and may include SDL.
#
# cmake -DNM=nm -DARCHIVE=libvantorel_platform.a "-DSOURCES=platform/layer;platform/linux" -P sdl_confined.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed display displaywait input sdlkeys sound signals wmhints sdlwindow testdriver)

execute_process(COMMAND ${NM} -A --undefined-only ${ARCHIVE}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${ARCHIVE}")
endif()
string(REGEX MATCHALL "[^:\n]+\\.o: +U SDL_[A-Za-z0-9_]+" calls "${symbols}")
set(bad "")
set(seen "")
foreach(call ${calls})
  string(REGEX REPLACE "^([^.:]+)\\..*: +U (SDL_[A-Za-z0-9_]+)$" "\\1;\\2" parts "${call}")
  list(GET parts 0 file)
  list(GET parts 1 symbol)
  list(APPEND seen ${file})
  if(NOT file IN_LIST allowed)
    list(APPEND bad "${file}.o calls ${symbol}")
  endif()
endforeach()
list(REMOVE_DUPLICATES seen)
if(NOT seen)
  message(FATAL_ERROR "no object of ${ARCHIVE} calls SDL: the check reads nothing")
endif()
message(STATUS "objects calling SDL: ${seen}")

set(sources "")
foreach(folder ${SOURCES})
  file(GLOB_RECURSE folder_sources ${folder}/*.cpp ${folder}/*.h)
  list(APPEND sources ${folder_sources})
endforeach()
foreach(source ${sources})
  file(STRINGS ${source} includes REGEX "^#include [<\"](SDL|sdlwindow)")
  get_filename_component(file ${source} NAME_WE)
  if(includes AND NOT file IN_LIST allowed)
    list(APPEND bad "${source} includes ${includes}")
  endif()
endforeach()

if(bad)
  list(JOIN bad "\n  " lines)
  message(FATAL_ERROR "SDL outside the display, input, sound, signal and window-manager files:\n  ${lines}")
endif()
