# The packages' version and file time, from git, for the commit packaged:
# - the version: VERSION itself for the commit tagged vVERSION (the release);
#   after it VERSION+gitN.HASH, before it (VERSION not released yet)
#   VERSION~gitN.HASH, which dpkg sorts before VERSION itself; N is the
#   number of commits in the commit's history, HASH its abbreviated hash. So
#   every later commit's package is newer to dpkg and apt than the one
#   before, and a release newer than its previews;
# - the time: the commit's, in seconds since 1970, for SOURCE_DATE_EPOCH.
# Without git or outside a repository: VERSION, and no time.
#
# Included by cpack-project.cmake; run alone it prints "VERSION TIME":
#   cmake -DSOURCE_DIR=... -DVERSION=... -P package-version.cmake

# package_version(SOURCE_DIR VERSION OUT_VERSION OUT_TIME)
function(package_version source_dir version out_version out_time)
  set(${out_version} "${version}" PARENT_SCOPE)
  set(${out_time} "" PARENT_SCOPE)
  find_program(git_program git)
  if(NOT git_program)
    return()
  endif()
  # Only reading the history: a checkout of another user's is fine too.
  set(git ${git_program} -C ${source_dir} -c safe.directory=${source_dir})
  execute_process(COMMAND ${git} rev-parse --short=10 HEAD
    OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    return()
  endif()
  execute_process(COMMAND ${git} log -1 --format=%ct HEAD
    OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out_time} "${time}" PARENT_SCOPE)

  execute_process(COMMAND ${git} rev-parse -q --verify v${version}^{commit}
    OUTPUT_VARIABLE release OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${git} rev-parse HEAD
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(release STREQUAL head)
    return()
  endif()
  set(separator ~)
  if(release)
    execute_process(COMMAND ${git} merge-base --is-ancestor ${release} HEAD RESULT_VARIABLE rc)
    if(rc EQUAL 0)
      set(separator +)
    endif()
  endif()
  execute_process(COMMAND ${git} rev-list --count HEAD
    OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out_version} "${version}${separator}git${count}.${hash}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  package_version("${SOURCE_DIR}" "${VERSION}" version time)
  message("${version} ${time}")
endif()
