# Packs the browser build's site as OUT_DIR/vantorel-VERSION-web.zip, named
# and made as CPack makes the other packages: VERSION with git's suffix
# (package-version.cmake), one top folder named as the zip (as the Windows
# zip's), and the same bytes from two builds of one commit (entries in byte
# order of their paths, fixed permissions, the commit's time or
# SOURCE_DATE_EPOCH's, the zip's local times for UTC).
# Run at build time, so that the name follows the commit packaged:
#   cmake -DSOURCE_DIR=... -DVERSION=... -DSITE=... -DWORK_DIR=... -DOUT_DIR=... -P web-zip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/package-version.cmake)
package_version("${SOURCE_DIR}" "${VERSION}" version time)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT time STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${time}")
endif()
set(name vantorel-${version}-web)
set(stage ${WORK_DIR}/${name})
file(REMOVE_RECURSE ${WORK_DIR})
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(entries "")
foreach(f ${files})
  get_filename_component(folder ${stage}/${f} DIRECTORY)
  file(COPY ${SITE}/${f} DESTINATION ${folder}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  string(APPEND entries "${name}/${f}\n")
endforeach()
file(WRITE ${WORK_DIR}/entries.txt "${entries}")

file(GLOB old ${OUT_DIR}/vantorel-*-web.zip)
if(old)
  file(REMOVE ${old})
endif()
file(MAKE_DIRECTORY ${OUT_DIR})
set(zip ${OUT_DIR}/${name}.zip)
# Listed files only: a folder named would be added with its entries in the
# order the file system gives them. With SOURCE_DATE_EPOCH set, `cmake -E tar`
# gives it to every entry's modification, access and change time alike (its
# --mtime would set only the first).
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip --files-from=entries.txt
  WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Packed ${zip}")
