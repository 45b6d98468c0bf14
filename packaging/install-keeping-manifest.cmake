# Runs a build's install script as `cmake --install BUILD --prefix PREFIX
# --strip` does, but writes the list of installed files to MANIFEST rather
# than into the build folder, which cmake --install always does and which
# fails in a build folder of another user's (a home install from the build
# root made). The rest of the install writes nothing there.
# Usage: cmake -DBUILD_DIR=... -DCMAKE_INSTALL_PREFIX=... -DMANIFEST=... -P install-keeping-manifest.cmake
foreach(var BUILD_DIR CMAKE_INSTALL_PREFIX MANIFEST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "install-keeping-manifest.cmake: ${var} is not set")
  endif()
endforeach()

# The build folder as CMake wrote it into the script.
file(STRINGS "${BUILD_DIR}/CMakeCache.txt" cache_dir REGEX "^CMAKE_CACHEFILE_DIR:INTERNAL=")
string(REGEX REPLACE "^[^=]*=" "" build "${cache_dir}")
file(READ "${build}/cmake_install.cmake" script)
set(manifest_write "file(WRITE \"${build}/\${CMAKE_INSTALL_MANIFEST}\"")
string(FIND "${script}" "${manifest_write}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${build}/cmake_install.cmake does not write its manifest as this script expects")
endif()
string(REPLACE "${manifest_write}" "file(WRITE [[${MANIFEST}]]" script "${script}")

set(CMAKE_INSTALL_DO_STRIP 1)
get_filename_component(manifest_dir "${MANIFEST}" DIRECTORY)
set(edited "${manifest_dir}/.install.cmake")
file(WRITE "${edited}" "${script}")
include("${edited}")
file(REMOVE "${edited}")
