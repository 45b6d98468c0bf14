# The browser build's toolchain: Debian's emscripten (package emscripten) with
# its own CMake platform file. Its cache of the C and C++ libraries is frozen
# and complete; nothing is fetched from emscripten's ports.
find_program(VANTOREL_EMCC emcc REQUIRED)
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
# The optimising link runs emscripten's JavaScript tools, which find their
# modules (acorn, terser) only among Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
