# Libraries that a cross-build compiles itself, from Debian's source package
# (scripts/debian-source.sh, apt's own client), since the mingw-w64 toolchain
# has no build of them. The source is fetched once, at configure time, into
# the build folder; a second configure reuses it.
function(vantorel_debian_source package out_var)
  set(folder ${CMAKE_BINARY_DIR}/debian-source)
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-source.sh ${package} ${folder}
    OUTPUT_VARIABLE unpacked
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
  if(failed OR NOT IS_DIRECTORY "${unpacked}")
    message(FATAL_ERROR "Could not fetch Debian's source package ${package} into ${folder}")
  endif()
  set(${out_var} ${unpacked} PARENT_SCOPE)
endfunction()
