# Read by CPack before it makes each package (CPACK_PROJECT_CONFIG_FILE):
# the version and the file time are taken from git here, when packaging, so
# that a package made after a new commit is named for it without a new
# configure. CPack gives every file in the packages the time in
# SOURCE_DATE_EPOCH; set from the commit unless it is set already, it makes
# two builds of one commit byte-identical.
include(${CMAKE_CURRENT_LIST_DIR}/package-version.cmake)
package_version("${CPACK_VANTOREL_SOURCE_DIR}" "${CPACK_VANTOREL_VERSION}" version time)
set(CPACK_PACKAGE_VERSION "${version}")
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT time STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${time}")
endif()
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME vantorel-${version}-windows-x64)
endif()
