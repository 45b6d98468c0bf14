# SDL stays in the layer's display, input, sound, signal and window-manager
# files: the layer's archive is read with nm, and no other object may call
# SDL; the layer's sources are read too, folders with their subfolders, and
# no other file may include an SDL header (or sdlwindow.h, which says what a
# display handle is). The test driver (platform/linux/testdriver/), linked by
# tests only, queues SDL's own events and may include SDL.
#
# cmake -DNM=nm -DARCHIVE=libvantorel_platform.a -DROOT=<source tree> "-DSOURCES=platform/layer;platform/linux" -P sdl_confined.cmake
cmake_minimum_required(VERSION 3.25)
# The archive's objects that may call SDL, by name.
set(allowed_objects display displaywait input sdlkeys sound signals wmhints)
# The sources that may include it, by their place in the source tree: a file
# moved elsewhere must be moved here too.
set(allowed_sources
  platform/linux/display.cpp platform/linux/displaywait.cpp platform/linux/sdlkeys.cpp
  platform/linux/sound.cpp platform/linux/signals.cpp platform/linux/wmhints.cpp
  platform/linux/sdlwindow.h platform/linux/testdriver/testdriver.cpp)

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
  if(NOT file IN_LIST allowed_objects)
    list(APPEND bad "${file}.o calls ${symbol}")
  endif()
endforeach()
list(REMOVE_DUPLICATES seen)
if(NOT seen)
  message(FATAL_ERROR "no object of ${ARCHIVE} calls SDL: the check reads nothing")
endif()
message(STATUS "objects calling SDL: ${seen}")

foreach(source ${allowed_sources})
  if(NOT EXISTS ${ROOT}/${source})
    list(APPEND bad "${source}, allowed to include SDL, is not there")
  endif()
endforeach()
set(sources "")
foreach(folder ${SOURCES})
  file(GLOB_RECURSE folder_sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  list(APPEND sources ${folder_sources})
endforeach()
set(including "")
foreach(source ${sources})
  file(STRINGS ${ROOT}/${source} includes REGEX "^#include [<\"](SDL|sdlwindow)")
  if(NOT includes)
    continue()
  endif()
  list(APPEND including ${source})
  if(NOT source IN_LIST allowed_sources)
    list(APPEND bad "${source} includes ${includes}")
  endif()
endforeach()
if(NOT including)
  message(FATAL_ERROR "no source of ${SOURCES} includes SDL: the check reads nothing")
endif()
message(STATUS "sources including SDL: ${including}")

if(bad)
  list(JOIN bad "\n  " lines)
  message(FATAL_ERROR "SDL outside the display, input, sound, signal and window-manager files:\n  ${lines}")
endif()
