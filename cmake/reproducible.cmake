# What makes two builds of one commit byte-identical wherever they are built:
# the source and build folders' paths left out of the objects (their debug
# information, and with it the build id that survives stripping), and on
# Windows no link time in the PE header.
#
# Only the optimised builds, which the packages are made from; Debug,
# sanitizer and fuzz builds keep real paths for debuggers and coverage.
if(VANTOREL_SANITIZE OR VANTOREL_FUZZ)
  return()
endif()

# GCC tries the last map first: the build folder, often inside the source
# folder, comes last.
add_compile_options(
  "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.;-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>")
if(WIN32)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
